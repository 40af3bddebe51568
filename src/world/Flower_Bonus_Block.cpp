/*
 * Raises the flower out of its block with a tween whose completion step enables the colliders.
 */
#include "world/Flower_Bonus_Block.h"

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"

namespace hq {

void Flower_Bonus_Block::awake() {
  step("Activate", [this] { Activate(); });
  GameEvents::Instance().sound(SoundId::Sprout);
  TweenParams tp;
  tp.ease = Ease::Linear;
  tp.onComplete = "Activate";
  // From y 4 it reaches 6 after one second, then Activate runs.
  world().tweens().moveY(gameObject(), transform().position().y + kRise, 1.0f, tp);
}

void Flower_Bonus_Block::Activate() {
  for (Collider2D* c : gameObject().getComponents<Collider2D>()) c->setEnabled(true);
}

}  // namespace hq
