#include "enemies/EnemyCactus.h"

#include <cmath>

#include "platform/app/Random.h"
#include "platform/core/World.h"
#include "registry/GameManager.h"

namespace hq {
namespace {

// Only rises while the player is further than this, horizontally.
constexpr float kKeepOutDistance = 3.f;
// Cacti that wake together should not move in step: the first rise waits a little random time.
constexpr float kStartSpread = 0.5f;
constexpr float kStartMin = 0.01f;

}  // namespace

EnemyCactus::EnemyCactus() {
  step("startMovement", [this] { startMovement(); });
  step("moveBack", [this] { moveBack(); });
}

// Taken at the first frame, after the loader has placed it.
void EnemyCactus::start() {
  initY = transform().position().y;
  moveToY = initY + moveYDistance;
  baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>());
}

void EnemyCactus::update() {
  if (firstStart || !baseScript || !baseScript->Started()) return;
  firstStart = true;
  invoke("startMovement", (Random::value() + kStartMin) * kStartSpread);
}

void EnemyCactus::startMovement() { startSequence(riseWhenClear(), "riseWhenClear"); }

Sequence EnemyCactus::riseWhenClear() {
  for (;;) {
    co_await wait(moveDelay);
    const GameObject* player = GameManager::Instance().player.get();
    const float px = player ? player->transform().position().x : transform().position().x;
    if (std::fabs(transform().position().x - px) > kKeepOutDistance) {
      TweenParams p;
      p.ease = Ease::Linear;
      p.onComplete = "moveBack";
      world().tweens().moveY(gameObject(), moveToY, moveTime, p);
      co_return;
    }
  }
}

void EnemyCactus::moveBack() {
  TweenParams p;
  p.ease = Ease::Linear;
  p.delay = moveDelay;
  p.onComplete = "startMovement";
  world().tweens().moveY(gameObject(), initY, moveTime, p);
}

void addCactusMotion(GameObject& cactus) {
  auto* c = cactus.addComponent<EnemyCactus>();
  // Maps hide it in the ground under where it shows; it rises by its own height.
  if (const auto* solid = cactus.getComponent<BoxCollider2D>()) c->moveYDistance = solid->size().y;
}

}  // namespace hq
