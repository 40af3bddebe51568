#include "world/Mushroom_Trigger.h"

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "world/MushroomBonus.h"

namespace hq {

void Mushroom_Trigger::awake() {
  coll = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  GameObject* p = parent.get();
  BoxCollider2D* own = coll.get();
  const BoxCollider2D* theirs = p ? p->getComponent<BoxCollider2D>() : nullptr;
  if (!own || !theirs) return;
  own->setSize({theirs->size().x, theirs->size().y * kHeightShare});
  own->setOffset(theirs->offset());
}

void Mushroom_Trigger::onTriggerEnter2D(Collider2D& other) {
  if (GameObject* p = parent.get())
    if (auto* m = p->getComponent<MushroomBonus>()) m->TriggerEnter2D(other);
}

void Mushroom_Trigger::onDestroy() {
  // Picking the mushroom up removes its contact box; the rest of it goes too.
  if (GameObject* p = parent.get())
    if (!p->isDestroyed()) world().destroy(*p);
}

}  // namespace hq
