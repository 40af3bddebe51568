#pragma once
#include <vector>

#include "platform/core/GameObject.h"

namespace hq {

/// The wheel's centre: sets its four platforms turning once the camera is within a camera width.
class PlatformQuad : public Behaviour {
 public:
  /// The circling platforms (objects carrying `Moving_Platform_Big`).
  std::vector<Ref<GameObject>> smalls;
  /// The wheel is turning.
  bool started = false;

  void update() override;
};

}  // namespace hq
