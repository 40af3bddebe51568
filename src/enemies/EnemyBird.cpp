#include "enemies/EnemyBird.h"

namespace hq {

void EnemyBird::awake() { baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>()); }

// The loader places the bird after creation, so its patrol is measured from where it stands at start.
void EnemyBird::start() {
  initX = transform().position().x;
  initY = transform().position().y;
}

void EnemyBird::fixedUpdate() {
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (vertical) {
    flyVertically(*base);
    return;
  }
  // Outside the stretch it turns on every step, so an overshoot of less than one step's travel is
  // undone by a single turn.
  const float x = transform().position().x;
  if (x < initX - static_cast<float>(changeDirectionAfterDistance) || x > initX) base->Flip();
}

void EnemyBird::flyVertically(EnemyControllerBase& base) {
  if (!base.started || base.isDead() || !base.rigid) return;
  const float y = transform().position().y;
  const float vy = base.rigid->velocity().y;
  float next = vy == 0 ? verticalSpeed : vy;
  if (y > initY + static_cast<float>(changeDirectionAfterDistance)) next = -verticalSpeed;
  if (y < initY) next = verticalSpeed;
  base.rigid->setVelocity({0, next});
}

void addBirdMotion(GameObject& bird) { bird.addComponent<EnemyBird>(); }

void addVerticalBirdMotion(GameObject& bird) { bird.addComponent<EnemyBird>()->vertical = true; }

}  // namespace hq
