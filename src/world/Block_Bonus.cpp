/*
 * Turns a head contact from the trigger below into a single payout. awake() caches the renderer,
 * its animation and the bump path; TriggerEnter2D() filters contacts through isHeadHit(), and
 * Collision() then closes the block, changes its look and releases the reward. The active flag,
 * cleared on the first hit, makes later contacts fail the filter.
 */
#include "world/Block_Bonus.h"

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tmx/TmxMap.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/Rewards.h"
#include "registry/Tags.h"
#include "world/BlockBump.h"

namespace hq {

void Block_Bonus::configure(const tmx::Properties& props) {
  if (const Rewards::Kind* r = Rewards::find(props.value("1"))) type = r->type;
}

void Block_Bonus::awake() {
  if (GameObject* c = child.get()) {
    if (auto* r = c->getComponentInChildren<SpriteRenderer>(true)) {
      render = Ref<SpriteRenderer>(r);
      // The animator is the behaviour that drives the same renderer's frames.
      for (auto& comp : r->gameObject().components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) {
          anim = Ref<Behaviour>(b);
          break;
        }
    }
  }
  path = blockbump::path(transform().position());
}

bool Block_Bonus::isHeadHit(const Collider2D& other, bool mustRise) const {
  if (!active || !other.compareTag(Tags::PlayerHead)) return false;
  const GameManager& gm = GameManager::Instance();
  const PlayerController* pc = gm.playerController.get();
  if (!pc || pc->GetDead()) return false;
  const GameObject* p = gm.player.get();
  const Rigidbody2D* body = p ? p->getComponent<Rigidbody2D>() : nullptr;
  if (!body) return false;
  const float vy = body->velocity().y;
  // At vy 0 the contact counts unless mustRise is set; a falling head, such as one with vy -1, is
  // refused either way.
  return mustRise ? vy > 0 : vy >= 0;
}

void Block_Bonus::TriggerEnter2D(Collider2D& other) {
  if (isHeadHit(other, false)) Collision();
}

void Block_Bonus::bump() { blockbump::play(world(), child.get(), path); }

void Block_Bonus::Collision() {
  GameEvents::Instance().sound(SoundId::HitBlock);
  active = false;
  // Stopped before the sprite is swapped, or its next frame could paint over the used look.
  if (Behaviour* a = anim.get()) a->setEnabled(false);
  if (SpriteRenderer* r = render.get()) r->sprite = emptySprite;
  bump();
  instBonus();
}

void Block_Bonus::instBonus() { rewards.release(world(), type, transform().position()); }

}  // namespace hq
