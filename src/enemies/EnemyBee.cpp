#include "enemies/EnemyBee.h"

namespace hq {

// Taken at the first frame, after the loader has placed it.
void EnemyBee::start() {
  fetchParts();
  initY = transform().position().y;
  moveTo = initY + moveDistance;
}

void EnemyBee::update() {
  if (standingStill()) return;
  const EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started && base->Started()) {
    started = true;
    moveUp();
  } else if (base->isDead()) {
    stopTweens();  // it keeps still for its death
  }
}

void EnemyBee::moveUp() { tweenY(moveTo, delay, 0, "moveDown"); }

void EnemyBee::moveDown() { tweenY(initY, delay, 0, "moveUp"); }

void addBeeMotion(GameObject& bee) { bee.addComponent<EnemyBee>(); }

}  // namespace hq
