#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// Lets a UI button wired in the scene start and stop walking, by the step "SetMove" with a number.
class ButtonMoveController : public Behaviour {
 public:
  /// Registers the step "SetMove".
  void awake() override;
  /// Negative walks left, positive walks right, 0 stops.
  void SetMove(int move);
};

}  // namespace hq
