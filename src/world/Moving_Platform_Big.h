#pragma once
#include <array>

#include "world/MovingPlatformBase.h"

namespace hq {

/// One of the wheel's four platforms: goes clockwise round an octagon about the wheel's centre, which is
/// its parent, so everything here is in the parent's frame.
class Moving_Platform_Big : public MovingPlatformBase {
 public:
  Moving_Platform_Big();

  /// The wheel's centre object.
  Ref<GameObject> parent;
  /// The centre in the parent's frame (its origin).
  float y_init = 0;
  float x_init = 0;
  /// From the centre to the octagon's top, bottom, left and right corners.
  float distance;
  /// Speed along each axis is a third or two thirds of this.
  float velocity;
  /// Which quarter of the wheel the platform starts in, 0 to 3.
  int index = 0;
  /// The corner under way, 0 to 7.
  int direction = 0;
  /// The wheel is turning.
  bool sta = false;
  /// The first velocity of each quarter.
  std::array<float, 4> velX{};
  std::array<float, 4> velY{};

  /// Gives the platform its first velocity; the centre calls it once.
  void StartRotation();

  void Init() override;
  void PlatformUpdate() override;
};

}  // namespace hq
