#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// An air bubble breathed out by a swimming player: it rises at a steady pace to the top and goes.
class SwimBubble : public Behaviour {
 public:
  /// Height where the rise ends.
  static constexpr float kTopY = 15.f;
  /// Seconds per unit of rise (10 units a second).
  static constexpr float kSecondsPerUnit = 0.1f;

  void awake() override;
  /// The rise is over: the bubble goes.
  void Destroy();
};

}  // namespace hq
