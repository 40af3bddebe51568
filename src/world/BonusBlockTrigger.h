#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// The trigger under a bonus block, where a jumping player's head arrives: passes contacts to the block.
class BonusBlockTrigger : public Behaviour {
 public:
  /// The block object.
  Ref<GameObject> parent;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hq
