#pragma once
#include "platform/core/TriggerRelay.h"
#include "world/MushroomBonus.h"

namespace hq {

class BoxCollider2D;

/// The mushroom's side trigger: as wide as the mushroom but shorter, so it meets walls and not the floor;
/// passes its contacts to the mushroom, and takes the mushroom along when it goes.
class Mushroom_Trigger : public TriggerRelayTo<MushroomBonus, &MushroomBonus::TriggerEnter2D> {
 public:
  /// Own box collider.
  Ref<BoxCollider2D> coll;

  /// Share of the mushroom's box height the trigger covers.
  static constexpr float kHeightShare = 0.8f;

  void awake() override;
  void onDestroy() override;
};

}  // namespace hq
