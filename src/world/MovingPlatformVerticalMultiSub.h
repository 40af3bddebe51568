#pragma once
#include "world/MovingPlatformBase.h"

namespace hq {

class MovingPlatformVerticalMultiMain;

/// One platform of an endless column: it sinks at 6 units per second and, once below the world's
/// floor, comes back in above the highest one.
class MovingPlatformVerticalMultiSub : public MovingPlatformBase {
 public:
  /// Sinking speed of the column.
  static constexpr float kSpeed = 6;
  /// The object that carries the column's main.
  Ref<GameObject> mainPar;
  /// The column's main, looked up on start.
  Ref<MovingPlatformVerticalMultiMain> main;
  /// Place in the column, 0 for the top one.
  int index = 0;
  /// Vertical gap between neighbours.
  float spacing = 7.8f;

  void Init() override;
  void PlatformUpdate() override;
  /// Starts sinking.
  void startGoDown();
};

}  // namespace hq
