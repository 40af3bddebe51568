#pragma once
#include "platform/core/TriggerRelay.h"
#include "player/PlayerController.h"

namespace hq {

class BoxCollider2D;

/// The body trigger on a child of the player: a trigger box the size of the player's own box that
/// hands every contact it starts or ends to the player.
class PlayerTriggerController : public TriggerRelayTo<PlayerController, &PlayerController::TriggerEnter2D, nullptr,
                                                      &PlayerController::TriggerExit2D> {
 public:
  /// Its own trigger box.
  Ref<BoxCollider2D> coll;

  /// Copies the player's box size and offset onto its own box.
  void awake() override;
};

}  // namespace hq
