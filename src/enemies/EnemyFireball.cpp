#include "enemies/EnemyFireball.h"

#include "platform/app/Random.h"

namespace hq {
namespace {

constexpr float kLowShare = -1.25f;  // out of sight below the view
constexpr float kHighShare = 0.75f;
constexpr float kLegSeconds = 1.f;

}  // namespace

// Taken at the first frame, after the loader has placed it: only its x counts.
void EnemyFireball::start() {
  fetchParts();
  moveTo = kHighShare * orthographicSize();
  const Vec3 p = transform().position();
  transform().setPosition({p.x, kLowShare * orthographicSize(), 0});
  initY = transform().position().y;
  delayInit = Random::value();
}

void EnemyFireball::update() {
  if (standingStill() || started) return;
  const EnemyControllerBase* base = baseScript.get();
  if (base && base->Started()) {
    started = true;
    moveUp();
  }
}

void EnemyFireball::moveUp() {
  if (render) render->flipY = false;
  tweenY(moveTo, kLegSeconds, delayInit, "moveDown");
  delayInit = delay;
}

void EnemyFireball::moveDown() {
  if (render) render->flipY = true;  // falls back head first
  tweenY(initY, kLegSeconds, 0, "moveUp");
}

void addFireballMotion(GameObject& fireball) { fireball.addComponent<EnemyFireball>(); }

}  // namespace hq
