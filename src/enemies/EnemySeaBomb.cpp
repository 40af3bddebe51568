#include "enemies/EnemySeaBomb.h"

#include "registry/GameEvents.h"

namespace hq {
namespace {

constexpr float kLegSeconds = 1.f;

}  // namespace

// Taken at the first frame, after the loader has placed it.
void EnemySeaBomb::start() {
  fetchParts();
  initY = transform().position().y;
  moveTo = initY + moveDistance;
}

void EnemySeaBomb::update() {
  if (standingStill()) return;
  const EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started && base->Started()) {
    started = true;
    moveUp();
  }
  if (base->lifes <= 0 && !stoped) {
    stoped = true;
    stopTweens();
    // Heard wherever it goes off: a bomb is loud.
    GameEvents::Instance().sound(SoundId::Explosion);
  }
}

void EnemySeaBomb::moveUp() { tweenY(moveTo, kLegSeconds, delayInit, "moveDown"); }

void EnemySeaBomb::moveDown() { tweenY(initY, kLegSeconds, 0, "moveUp"); }

void addSeaBombMotion(GameObject& bomb) { bomb.addComponent<EnemySeaBomb>(); }

}  // namespace hq
