#include "world/MovingPlatformHorizontal.h"

#include "platform/app/Random.h"
#include "platform/tmx/TmxMap.h"

namespace hq {
namespace {

// Each platform gets its own speed: units/s from the base to two more.
constexpr float kBaseSpeed = 6;

}  // namespace

void MovingPlatformHorizontal::configure(const tmx::Properties& props) {
  distance = static_cast<int>(props.getInt("1", 0));
}

void MovingPlatformHorizontal::Init() {
  initX = transform().position().x;
  maxX = initX + static_cast<float>(distance);
  HorizontalVelocity = kBaseSpeed + 2 * Random::value();
}

void MovingPlatformHorizontal::StartMovement() { setVelocity({HorizontalVelocity, 0}); }

void MovingPlatformHorizontal::PlatformUpdate() {
  const float x = transform().position().x;
  if (goRight ? x >= maxX : x <= initX) ChangeHorizontalVelocity();
}

}  // namespace hq
