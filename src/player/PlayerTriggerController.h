#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class BoxCollider2D;
class Collider2D;
class PlayerController;

/// The body trigger on a child of the player: a trigger box the size of the player's own box that
/// hands every contact it starts or ends to the player.
class PlayerTriggerController : public Behaviour {
 public:
  /// Its own trigger box.
  Ref<BoxCollider2D> coll;
  /// The player object (set in the template).
  Ref<GameObject> player;
  /// The player's controller, looked up on `player`.
  Ref<PlayerController> playerController;

  /// Finds the controller and copies the player's box size and offset onto its own box.
  void awake() override;
  /// Hands a contact start to PlayerController::TriggerEnter2D.
  void onTriggerEnter2D(Collider2D& other) override;
  /// Hands a contact end to PlayerController::TriggerExit2D.
  void onTriggerExit2D(Collider2D& other) override;

 private:
  PlayerController* controller();
};

}  // namespace hq
