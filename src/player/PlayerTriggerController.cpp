/*
 * On waking, gives the child's trigger box the size and offset of the player's box; without a
 * target or either box, nothing is copied.
 */
#include "player/PlayerTriggerController.h"

#include "platform/physics/Collider2D.h"

namespace hq {

void PlayerTriggerController::awake() {
  coll = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  GameObject* p = target();
  if (!p) return;
  BoxCollider2D* body = p->getComponent<BoxCollider2D>();
  if (BoxCollider2D* own = coll.get(); own && body) {
    own->setSize(body->size());
    own->setOffset(body->offset());
  }
}

}  // namespace hq
