/*
 * Remembers the last collider to enter and works out on update whether this side's marker shows.
 */
#include "world/BlockNearDetector.h"

#include "platform/physics/Collider2D.h"

namespace hq {

void BlockNearDetector::onTriggerEnter2D(Collider2D& c) {
  other = Ref<Collider2D>(&c);
  if (GameObject* o = enemyObstacle.get()) o->setActive(false);
}

bool BlockNearDetector::hasNeighbour() const {
  const Collider2D* c = other.get();
  return c && !c->gameObject().isDestroyed();
}

void BlockNearDetector::update() {
  GameObject* o = enemyObstacle.get();
  if (!o) return;
  const BlockNearDetector* opposite = otherTrigger.get();
  // With neighbours on both sides or on neither, no marker shows; a block with one shows it on the
  // opposite, open side.
  const bool show = !hasNeighbour() && opposite && opposite->hasNeighbour();
  if (o->activeSelf() != show) o->setActive(show);
}

}  // namespace hq
