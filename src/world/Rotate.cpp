/*
 * Holds the rotation as Euler angles read on creation, advances only y by the frame time, and
 * rebuilds the quaternion from them, so the initial x and z tilt is kept.
 */
#include "world/Rotate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace hq {

Vec3 Rotate::eulerAngles(Quat q) {
  // Rows of the rotation matrix that Quat::euler's y * x * z product gives.
  const float m12 = 2.f * (q.y * q.z - q.w * q.x);
  const float m02 = 2.f * (q.x * q.z + q.w * q.y);
  const float m22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
  const float m10 = 2.f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  const float x = std::asin(std::clamp(-m12, -1.f, 1.f));
  return {x * kRad2Deg, std::atan2(m02, m22) * kRad2Deg, std::atan2(m10, m11) * kRad2Deg};
}

void Rotate::awake() { angle = eulerAngles(transform().rotation()); }

void Rotate::update() {
  angle.y += kDegreesPerSecond * Time::deltaTime();
  transform().setRotation(Quat::euler(angle.x, angle.y, angle.z));
}

}  // namespace hq
