/*
 * Moves the bubble up to a fixed height, where the tween's named step destroys it.
 */
#include "world/SwimBubble.h"

#include <algorithm>

#include "platform/core/World.h"

namespace hq {

void SwimBubble::awake() {
  step("Destroy", [this] { Destroy(); });
  const float y = transform().position().y;
  TweenParams tp;
  tp.ease = Ease::Linear;
  tp.onComplete = "Destroy";
  // From y = 5 the rise takes (15 - 5) * 0.1 = 1 s; a start above the top would give a negative
  // time, so it becomes 0.
  world().tweens().moveY(gameObject(), kTopY, std::max(0.f, (kTopY - y) * kSecondsPerUnit), tp);
}

void SwimBubble::Destroy() { world().destroy(gameObject()); }

}  // namespace hq
