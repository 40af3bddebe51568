/*
 * Runs a bounce as a timed sequence that the player's feet set off by entering the trigger. The
 * trigger callbacks keep track of whether he is on the pad, and the sequence reads that at each
 * squash step and again at the end to decide on the throw.
 */
#include "world/Trampoline.h"

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/Tags.h"

namespace hq {
namespace {

void sound(SoundId id) { GameEvents::Instance().sound(id); }

}  // namespace

void Trampoline::awake() {
  coll = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  render = Ref<SpriteRenderer>(gameObject().getComponentInChildren<SpriteRenderer>(true));
  if (const BoxCollider2D* c = coll.get()) initOffset = c->offset();
}

void Trampoline::onTriggerEnter2D(Collider2D& other) {
  if (!other.compareTag(Tags::PlayerFeet)) return;
  const PlayerController* pc = GameManager::Instance().playerController.get();
  if (!started && pc && !pc->GetDead()) startSequence(startBounce(), "start");
  // Set even while a bounce runs, so a player who lands midway is carried down and thrown too.
  collides = true;
}

void Trampoline::onTriggerExit2D(Collider2D& other) {
  if (other.compareTag(Tags::PlayerFeet)) collides = false;
}

Sequence Trampoline::startBounce() {
  const size_t n = sprites.size();
  sound(SoundId::TrampolineSquash);
  started = true;
  // With 4 sprites, frames 1 to 3 appear at 0.1, 0.2 and 0.3 s, and a fourth wait holds the last
  // one until 0.4 s. With one sprite or none there is a single wait and no squash.
  for (size_t i = 1;; ++i) {
    co_await wait(time);
    if (i >= n) break;
    if (SpriteRenderer* r = render.get()) r->sprite = sprites[i];
    moveColliders();
  }
  if (SpriteRenderer* r = render.get(); r && n > 0) r->sprite = sprites[0];
  started = false;
  if (collides) {
    if (GameObject* p = GameManager::Instance().player.get())
      if (auto* rb = p->getComponent<Rigidbody2D>()) rb->setVelocity({0, kLaunchSpeed});
    sound(SoundId::TrampolineLaunch);
  }
  // The squash steps add up in the offset, so without this reset each bounce would start lower.
  if (BoxCollider2D* c = coll.get()) c->setOffset(initOffset);
}

void Trampoline::moveColliders() {
  if (!started) return;
  if (BoxCollider2D* c = coll.get()) c->setOffset(c->offset() - Vec2{0, kSquashStep});
  if (!collides) return;
  // The player sinks by the same step as the pad, so the two stay together.
  if (GameObject* p = GameManager::Instance().player.get()) {
    const Vec3 at = p->transform().position();
    p->transform().setPosition({at.x, at.y - kSquashStep, 0});
  }
}

}  // namespace hq
