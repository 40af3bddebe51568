/*
 * Hands each trigger enter and exit on to the block component of the parent object, and drops it
 * when either is missing.
 */
#include "world/Stand_Destroy_Block_Top.h"

#include "world/Stand_Destroy_Block.h"

namespace hq {

void Stand_Destroy_Block_Top::onTriggerEnter2D(Collider2D& other) {
  if (GameObject* p = parent.get())
    if (auto* b = p->getComponent<Stand_Destroy_Block>()) b->TriggerEnter2D(other);
}

void Stand_Destroy_Block_Top::onTriggerExit2D(Collider2D& other) {
  if (GameObject* p = parent.get())
    if (auto* b = p->getComponent<Stand_Destroy_Block>()) b->TriggerExit2D(other);
}

}  // namespace hq
