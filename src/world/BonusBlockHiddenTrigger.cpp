/*
 * Hands each contact to the hidden block on the parent object, if both exist.
 */
#include "world/BonusBlockHiddenTrigger.h"

#include "world/Block_Bonus_Hidden.h"

namespace hq {

void BonusBlockHiddenTrigger::onTriggerEnter2D(Collider2D& other) {
  if (GameObject* p = parent.get())
    if (auto* b = p->getComponent<Block_Bonus_Hidden>()) b->TriggerEnter2D(other);
}

}  // namespace hq
