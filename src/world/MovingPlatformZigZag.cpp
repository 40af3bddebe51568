#include "world/MovingPlatformZigZag.h"

namespace hq {
namespace {

constexpr float kSpeed = 6;  // units/s along each axis
constexpr int kLegs = 8;     // legs of one round trip, up and back down

}  // namespace

// Centred on where the map put it.
void MovingPlatformZigZag::Init() {
  const Vec3 p = transform().position();
  placeAt(p.x - distance / 2, p.y);
  initY = p.y;
  initX = p.x - distance / 2;
}

void MovingPlatformZigZag::StartMovement() { setVelocity({kSpeed, kSpeed}); }

void MovingPlatformZigZag::PlatformUpdate() {
  if (!started) return;
  const float D = distance, Y0 = initY;
  const float y = transform().position().y;
  // Leg n ends when y enters the band (Y0 + lo*D, Y0 + (lo+1)*D).
  static constexpr int bandLow[kLegs] = {1, 2, 3, 4, 2, 1, 0, -1};
  const float lo = Y0 + static_cast<float>(bandLow[direction]) * D;
  if (!(y > lo && y < lo + D)) return;
  if (direction == 3) {
    ChangeVerticalVelocity();
    goUp = false;
  } else if (direction == kLegs - 1) {
    const Vec2 v = velocity();
    setVelocity({v.x, -v.y});
    goUp = true;
  }
  ChangeHorizontalVelocity();
  // Even legs end at the right edge, odd ones at the left.
  placeAt(direction % 2 == 0 ? initX + D : initX, y);
  direction = (direction + 1) % kLegs;
}

}  // namespace hq
