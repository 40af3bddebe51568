#include "world/MovingPlatformVertical.h"

#include "platform/app/Random.h"

namespace hq {
namespace {

// Each platform gets its own speed: units/s from the base to two more.
constexpr float kBaseSpeed = 6;

}  // namespace

void MovingPlatformVertical::Init() {
  VerticalVelocity = kBaseSpeed + 2 * Random::value();
  initY = transform().position().y;
}

void MovingPlatformVertical::StartMovement() { setVelocity({0, VerticalVelocity}); }

void MovingPlatformVertical::PlatformUpdate() {
  const float y = transform().position().y;
  if (goUp ? y >= kTopY : y <= initY) ChangeVerticalVelocity();
}

}  // namespace hq
