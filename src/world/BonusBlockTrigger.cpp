/*
 * Relays a contact to the parent's bonus block, or drops it without one.
 */
#include "world/BonusBlockTrigger.h"

#include "world/Block_Bonus.h"

namespace hq {

void BonusBlockTrigger::onTriggerEnter2D(Collider2D& other) {
  if (GameObject* p = parent.get())
    if (auto* b = p->getComponent<Block_Bonus>()) b->TriggerEnter2D(other);
}

}  // namespace hq
