#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// Spins its object about the vertical axis at 100 degrees a second.
class Rotate : public Behaviour {
 public:
  /// Euler angles in degrees (x, y, z), taken from the object on creation.
  Vec3 angle;

  /// Turning speed about y, degrees per second.
  static constexpr float kDegreesPerSecond = 100.f;

  void awake() override;
  void update() override;

  /// Euler angles in degrees of a rotation, in the order Quat::euler builds them (z, then x, then y).
  static Vec3 eulerAngles(Quat q);
};

}  // namespace hq
