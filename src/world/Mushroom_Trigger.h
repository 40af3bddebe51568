#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class BoxCollider2D;

/// The mushroom's side trigger: as wide as the mushroom but shorter, so it meets walls and not the floor;
/// passes its contacts to the mushroom, and takes the mushroom along when it goes.
class Mushroom_Trigger : public Behaviour {
 public:
  /// The mushroom object.
  Ref<GameObject> parent;
  /// Own box collider.
  Ref<BoxCollider2D> coll;

  /// Share of the mushroom's box height the trigger covers.
  static constexpr float kHeightShare = 0.8f;

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onDestroy() override;
};

}  // namespace hq
