#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// A diamond from a bonus block: floats up, then bobs until it is collected or its time is up.
class Diamond_Bonus_Block : public Behaviour {
 public:
  /// Seconds the diamond bobs before it goes.
  static constexpr float kLifeAfterRise = 10.f;

  void awake() override;
  /// Starts the bobbing at the height reached and the countdown to removal.
  void Animate();

 private:
  Sequence expire();
};

}  // namespace hq
