#pragma once
#include <vector>

#include "platform/core/GameObject.h"

namespace hq {

/// A column of platforms that scrolls down without end once the camera comes within its width.
class MovingPlatformVerticalMultiMain : public Behaviour {
 public:
  /// The column's sub-platforms, top one first.
  std::vector<Ref<GameObject>> smalls;
  /// The column is moving.
  bool started = false;
  /// The sub-platform placed highest most recently (the top one to begin with).
  Ref<GameObject> last;

  void update() override;
};

}  // namespace hq
