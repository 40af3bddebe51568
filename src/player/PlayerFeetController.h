#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class Collider2D;
class PlayerController;

/// The feet trigger on the child tagged "PlayerFeet": hands its contacts to the player, which counts
/// the ground under it.
class PlayerFeetController : public Behaviour {
 public:
  /// The player object (set in the template).
  Ref<GameObject> player;
  /// The player's controller, looked up on `player`.
  Ref<PlayerController> playerController;

  /// Finds the controller on `player`.
  void awake() override;
  /// Hands a contact start to PlayerController::TriggerEnter2DPlayerFeet.
  void onTriggerEnter2D(Collider2D& other) override;
  /// Hands a lasting contact to PlayerController::TriggerStay2DPlayerFeet.
  void onTriggerStay2D(Collider2D& other) override;
  /// Hands a contact end to PlayerController::TriggerExit2DPlayerFeet.
  void onTriggerExit2D(Collider2D& other) override;
};

}  // namespace hq
