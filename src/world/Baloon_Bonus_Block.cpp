/*
 * Tweens a new balloon to its place above the block, then enables its collider through a step run
 * by name when the tween completes.
 */
#include "world/Baloon_Bonus_Block.h"

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"

namespace hq {

void Baloon_Bonus_Block::awake() {
  step("start", [this](const StepArg& a) { start(argFloat(a)); });
  step("activateBaloon", [this] { activateBaloon(); });
  collider = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
}

void Baloon_Bonus_Block::start(float y) {
  GameEvents::Instance().sound(SoundId::Balloon);
  TweenParams tp;
  tp.ease = Ease::Linear;
  tp.onComplete = "activateBaloon";
  // A block at y 3 gives a target of 9, whatever height the balloon starts from.
  world().tweens().moveY(gameObject(), y + kAboveBlock, kSettleSeconds, tp);
}

void Baloon_Bonus_Block::activateBaloon() {
  if (BoxCollider2D* c = collider.get()) c->setEnabled(true);
}

}  // namespace hq
