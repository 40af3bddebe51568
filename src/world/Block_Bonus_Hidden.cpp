/*
 * Variant of the bonus block that reveals itself on a hit by a rising head and then pays out
 * through the inherited instBonus().
 */
#include "world/Block_Bonus_Hidden.h"

#include "platform/render/SpriteRenderer.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"

namespace hq {

void Block_Bonus_Hidden::TriggerEnter2D(Collider2D& other) {
  // Zero vertical speed is refused here, unlike in the base block.
  if (isHeadHit(other, true)) Collision();
}

void Block_Bonus_Hidden::Collision() {
  SpriteRenderer* r = render.get();
  if (r && !r->enabled()) {
    // Still invisible: it just appears where the head met it.
    r->sprite = emptySprite;
    r->setEnabled(true);
  } else {
    if (r) r->sprite = emptySprite;
    bump();
  }
  GameEvents::Instance().sound(SoundId::HitBlock);
  if (GameObject* e = edges.get()) e->setActive(true);
  if (GameObject* n = nearDetectors.get()) n->setActive(true);
  active = false;
  instBonus();
}

}  // namespace hq
