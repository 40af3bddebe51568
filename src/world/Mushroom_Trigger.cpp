#include "world/Mushroom_Trigger.h"

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"

namespace hq {

void Mushroom_Trigger::awake() {
  coll = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  GameObject* p = target();
  BoxCollider2D* own = coll.get();
  const BoxCollider2D* theirs = p ? p->getComponent<BoxCollider2D>() : nullptr;
  if (!own || !theirs) return;
  own->setSize({theirs->size().x, theirs->size().y * kHeightShare});
  own->setOffset(theirs->offset());
}

void Mushroom_Trigger::onDestroy() {
  // Picking the mushroom up removes its contact box; the rest of it goes too.
  if (GameObject* p = target())
    if (!p->isDestroyed()) world().destroy(*p);
}

}  // namespace hq
