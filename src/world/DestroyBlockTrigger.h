#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// The trigger under a brick: passes what touches it to the brick.
class DestroyBlockTrigger : public Behaviour {
 public:
  /// The brick object.
  Ref<GameObject> parent;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hq
