#pragma once
#include "world/MovingPlatformBase.h"

namespace hq {

/// Climbs four diagonal legs, bouncing between two x positions `distance` apart, then comes down four.
class MovingPlatformZigZag : public MovingPlatformBase {
 public:
  /// Width of the zig-zag, and the height of each leg.
  float distance = 4.0f;
  /// The left x of the zig-zag.
  float initX = 0;
  /// The height it starts from and comes back to.
  float initY = 0;
  /// The leg under way, 0 to 3 climbing and 4 to 7 descending.
  int direction = 0;

  void Init() override;
  void StartMovement() override;
  void PlatformUpdate() override;
};

}  // namespace hq
