#include "world/MovingPlatformVertical.h"

#include "platform/app/Random.h"

namespace hq {

void MovingPlatformVertical::Init() {
  VerticalVelocity = 6 + 2 * Random::value();
  initY = transform().position().y;
}

void MovingPlatformVertical::StartMovement() { setVelocity({0, VerticalVelocity}); }

void MovingPlatformVertical::PlatformUpdate() {
  const float y = transform().position().y;
  if (goUp ? y >= kTopY : y <= initY) ChangeVerticalVelocity();
}

}  // namespace hq
