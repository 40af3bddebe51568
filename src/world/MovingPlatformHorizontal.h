#pragma once
#include "registry/MapConfigurable.h"
#include "world/MovingPlatformBase.h"

namespace hq {

/// Goes back and forth between its start and `distance` units to the right of it.
class MovingPlatformHorizontal : public MovingPlatformBase, public MapConfigurable {
 public:
  /// How far right of its start it travels; from the map.
  int distance = 10;
  /// Where it started, the left end of its run.
  float initX = 0;
  /// The right end of its run.
  float maxX = 0;
  /// Its speed, 6 to 8 units per second, drawn on start.
  float HorizontalVelocity = 0;

  void Init() override;
  /// Property "1": how many tiles it travels to the right.
  void configure(const tmx::Properties& props) override;
  void StartMovement() override;
  void PlatformUpdate() override;
};

}  // namespace hq
