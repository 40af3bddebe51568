#include "world/Moving_Platform_Big.h"

namespace hq {
namespace {

constexpr float kDefaultDistance = 6.25f;
constexpr float kDefaultVelocity = 7.0f;
constexpr float kA = 1.0f / 3;
constexpr float kB = 2.0f / 3;
constexpr int kCorners = 8;
constexpr int kQuarters = 4;

/// A corner of the octagon and what happens there, all in units of the distance (corner) and the speed.
struct Corner {
  Vec2 at;      // the corner, which is also the line it must be past on both axes
  Vec2 onward;  // the velocity of the next leg
  bool sync;    // a standing player takes the new vertical speed
};

// Clockwise from the upper left; leg k runs to corner k. The player keeps his own speed at the bottom and
// left corners, where the platform starts climbing under him anyway.
constexpr Corner kOctagon[kCorners] = {
    {{-kB, kB}, {kB, kA}, true},   {{0, 1}, {kB, -kA}, true},     {{kB, kB}, {kA, -kB}, true},
    {{1, 0}, {-kA, -kB}, true},    {{kB, -kB}, {-kB, -kA}, true}, {{0, -1}, {-kB, kA}, false},
    {{-kB, -kB}, {-kA, kB}, true}, {{-1, 0}, {kA, kB}, false},
};

// Past a coordinate in the sense the leg travels along that axis.
bool past(float p, float edge, float legSpeed) { return legSpeed > 0 ? p > edge : p < edge; }

}  // namespace

Moving_Platform_Big::Moving_Platform_Big() : distance(kDefaultDistance), velocity(kDefaultVelocity) {}

void Moving_Platform_Big::Init() {
  x_init = y_init = 0;
  direction = 2 * index;
  const float v = velocity;
  velX = {kA * v, kB * v, -kA * v, -kB * v};
  velY = {kB * v, -kA * v, -kB * v, kA * v};
}

void Moving_Platform_Big::StartRotation() {
  if (index < 0 || index >= kQuarters) return;
  const auto i = static_cast<size_t>(index);
  setVelocity({velX[i], velY[i]});
  sta = true;
}

// Each corner is snapped onto exactly, so a lap never drifts.
void Moving_Platform_Big::PlatformUpdate() {
  if (!sta || direction < 0 || direction >= kCorners) return;
  const Corner& c = kOctagon[direction];
  const Corner& before = kOctagon[(direction + kCorners - 1) % kCorners];
  const Vec3 p = transform().localPosition();
  const float cx = x_init + c.at.x * distance, cy = y_init + c.at.y * distance;
  if (!past(p.y, cy, before.onward.y) || !past(p.x, cx, before.onward.x)) return;
  transform().setLocalPosition({cx, cy, 0});
  const Vec2 v = c.onward * velocity;
  setVelocity(v);
  if (c.sync) setPlayerVelocity(v);
  direction = (direction + 1) % kCorners;
}

}  // namespace hq
