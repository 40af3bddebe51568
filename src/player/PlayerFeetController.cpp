/*
 * Passes the feet trigger's enter, stay and exit contacts to the player's matching handlers. The
 * player component is looked up once on waking, so contacts are dropped while that reference is
 * empty.
 */
#include "player/PlayerFeetController.h"

#include "player/PlayerController.h"

namespace hq {

void PlayerFeetController::awake() {
  if (GameObject* p = player.get()) playerController = Ref<PlayerController>(p->getComponent<PlayerController>());
}

void PlayerFeetController::onTriggerEnter2D(Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerEnter2DPlayerFeet(other);
}

void PlayerFeetController::onTriggerStay2D(Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerStay2DPlayerFeet(other);
}

void PlayerFeetController::onTriggerExit2D(Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerExit2DPlayerFeet(other);
}

}  // namespace hq
