#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// The trigger under a hidden block: passes contacts to the block.
class BonusBlockHiddenTrigger : public Behaviour {
 public:
  /// The block object.
  Ref<GameObject> parent;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hq
