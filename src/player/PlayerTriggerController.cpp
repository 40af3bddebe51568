#include "player/PlayerTriggerController.h"

#include "platform/physics/Collider2D.h"
#include "player/PlayerController.h"

namespace hq {

void PlayerTriggerController::awake() {
  coll = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  GameObject* p = player.get();
  if (!p) return;
  playerController = Ref<PlayerController>(p->getComponent<PlayerController>());
  BoxCollider2D* body = p->getComponent<BoxCollider2D>();
  if (BoxCollider2D* own = coll.get(); own && body) {
    own->setSize(body->size());
    own->setOffset(body->offset());
  }
}

PlayerController* PlayerTriggerController::controller() {
  if (!playerController)
    if (GameObject* p = player.get()) playerController = Ref<PlayerController>(p->getComponent<PlayerController>());
  return playerController.get();
}

void PlayerTriggerController::onTriggerEnter2D(Collider2D& other) {
  if (PlayerController* pc = controller()) pc->TriggerEnter2D(other);
}

void PlayerTriggerController::onTriggerExit2D(Collider2D& other) {
  if (PlayerController* pc = controller()) pc->TriggerExit2D(other);
}

}  // namespace hq
