/*
 * Passes a contact on to the parent's brick, or ignores it without one.
 */
#include "world/DestroyBlockTrigger.h"

#include "world/DestroyBlock.h"

namespace hq {

void DestroyBlockTrigger::onTriggerEnter2D(Collider2D& other) {
  if (GameObject* p = parent.get())
    if (auto* b = p->getComponent<DestroyBlock>()) b->TriggerEnter2D(other);
}

}  // namespace hq
