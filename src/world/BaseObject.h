#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// Lets an animation or a message switch its object off by name ("Disable").
class BaseObject : public Behaviour {
 public:
  void awake() override;
  /// Switches its own object off.
  void Disable();
};

}  // namespace hq
