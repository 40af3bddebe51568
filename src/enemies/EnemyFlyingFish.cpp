#include "enemies/EnemyFlyingFish.h"

#include <cmath>

#include "registry/GameEvents.h"
#include "registry/GameManager.h"

namespace hq {
namespace {

constexpr float kHighShare = 0.75f;
// Leaps when the player is this close horizontally; its height does not matter.
constexpr float kAttackDistance = 4.f;
constexpr float kRestSeconds = 2.f;
// A fish in a pit at the bottom of the view has some 16 units to rise: at these rates the whole leap
// takes about four seconds instead of most of a minute.
constexpr float kUpSecondsPerUnit = 0.08f;
constexpr float kDownSecondsPerUnit = 0.1f;
constexpr float kHangSeconds = 1.f;

}  // namespace

EnemyFlyingFish::EnemyFlyingFish() {
  step("reset", [this] { reset(); });
  step("enableAttack", [this] { enableAttack(); });
}

// Taken at the first frame, after the loader has placed it.
void EnemyFlyingFish::start() {
  fetchParts();
  moveTo = kHighShare * orthographicSize();
  initY = transform().position().y;
  const float height = std::fabs(moveTo - initY);
  timeUp = height * moveSpeedUp;
  timeDown = height * moveSpeedDown;
}

void EnemyFlyingFish::update() {
  if (standingStill() || started || !canAttack) return;
  const GameObject* player = GameManager::Instance().player.get();
  if (!player || std::fabs(transform().position().x - player->transform().position().x) > kAttackDistance) return;
  canAttack = false;
  started = true;
  moveUp();
}

void EnemyFlyingFish::moveUp() {
  GameEvents::Instance().sound(SoundId::FlyingFish);
  tweenY(moveTo, timeUp, 0, "moveDown");
}

void EnemyFlyingFish::moveDown() { tweenY(initY, timeDown, delayGoDown, "reset"); }

void EnemyFlyingFish::reset() {
  started = false;
  invoke("enableAttack", kRestSeconds);
}

void EnemyFlyingFish::enableAttack() { canAttack = true; }

void addFlyingFishMotion(GameObject& fish) {
  auto* f = fish.addComponent<EnemyFlyingFish>();
  f->moveSpeedUp = kUpSecondsPerUnit;
  f->moveSpeedDown = kDownSecondsPerUnit;
  f->delayGoDown = kHangSeconds;
}

}  // namespace hq
