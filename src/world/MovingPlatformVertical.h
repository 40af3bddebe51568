#pragma once
#include "world/MovingPlatformBase.h"

namespace hq {

/// Rises from its start to world height 7 and sinks back, over and over.
class MovingPlatformVertical : public MovingPlatformBase {
 public:
  /// The world height at which it turns to sink.
  static constexpr float kTopY = 7;
  /// Its speed, 6 to 8 units per second, drawn on start.
  float VerticalVelocity = 0;
  /// Where it started, the bottom of its run.
  float initY = 0;

  void Init() override;
  void StartMovement() override;
  void PlatformUpdate() override;
};

}  // namespace hq
