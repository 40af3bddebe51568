/*
 * Shared base for enemies that move up and down: each tween ends by naming the step that starts
 * the next one.
 */
#include "enemies/EnemyOscillator.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "registry/WorldFrame.h"

namespace hq {

// The steps are registered here but run later, so the virtual calls inside reach the derived
// class's moves.
EnemyOscillator::EnemyOscillator() {
  step("moveUp", [this] { moveUp(); });
  step("moveDown", [this] { moveDown(); });
}

void EnemyOscillator::fetchParts() {
  baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>());
  render = Ref<SpriteRenderer>(gameObject().getComponentInChildren<SpriteRenderer>(true));
}

// `seconds` is the whole duration, whatever the distance: 16 units at 0.08 seconds each need 1.28.
// `then` must name a registered step.
void EnemyOscillator::tweenY(float to, float seconds, float delay, const char* then) {
  TweenParams p;
  p.ease = Ease::Linear;
  p.delay = delay;
  p.onComplete = then;
  world().tweens().moveY(gameObject(), to, seconds, p);
}

void EnemyOscillator::stopTweens() { world().tweens().stop(gameObject()); }

float EnemyOscillator::orthographicSize() {
  const Camera* cam = Camera::main();
  return cam ? cam->orthographicSize() : WorldFrame::kOrthographicSize;
}

bool EnemyOscillator::standingStill() { return Time::timeScale() == 0; }

}  // namespace hq
