#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// The trigger on top of an ice block: passes what lands on it and leaves it to the block.
class Stand_Destroy_Block_Top : public Behaviour {
 public:
  /// The block object.
  Ref<GameObject> parent;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;
};

}  // namespace hq
