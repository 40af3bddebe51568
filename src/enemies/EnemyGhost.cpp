#include "enemies/EnemyGhost.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"

namespace hq {
namespace {

// Per frame, not per second: the descent is tied to the picture, like the rest of its drift.
constexpr float kDescentPerFrame = 0.32f;
// It stops a little above the player's feet, about where the player's head is.
constexpr float kAbovePlayer = 1.5f;
constexpr float kPauseBeforeSweep = 0.5f;
constexpr float kSweepDistance = 62.f;
constexpr float kSweepSeconds = 4.f;
// A ghost set off near the right edge of the screen, not from far away.
constexpr float kStartAhead = 10.f;

float cameraX() {
  const Camera* cam = Camera::main();
  return cam ? cam->transform().position().x : 0.f;
}

}  // namespace

EnemyGhost::EnemyGhost() {
  step("DisableEnemy", [this] { DisableEnemy(); });
}

void EnemyGhost::awake() { baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>()); }

void EnemyGhost::DisableEnemy() { world().destroy(gameObject()); }

void EnemyGhost::update() {
  const EnemyControllerBase* base = baseScript.get();
  if (!started) {
    if (base && base->lifes >= 1 && transform().position().x - cameraX() < startWhenDistance) started = true;
    return;
  }
  if (startedAttack) return;
  const Vec3 p = transform().position();
  transform().setPosition({p.x, p.y - kDescentPerFrame, 0});
  const GameObject* player = GameManager::Instance().player.get();
  if (!player) return;
  const auto* body = player->getComponent<Rigidbody2D>();
  const bool falling = body && body->velocity().y < 0;
  // A falling player is never swept at: it would come down into the ghost's path.
  if (transform().position().y < player->transform().position().y + kAbovePlayer && !falling) {
    if (base && base->lifes >= 1) startSequence(startAttack(), "startAttack");
    startedAttack = true;
  }
}

Sequence EnemyGhost::startAttack() {
  co_await wait(kPauseBeforeSweep);
  EnemyControllerBase* base = baseScript.get();
  if (!base || base->lifes <= 0) co_return;
  if (base->inCameraRange()) GameEvents::Instance().sound(SoundId::Ghost);
  TweenParams p;
  p.ease = Ease::Linear;
  p.onComplete = "DisableEnemy";
  world().tweens().moveX(gameObject(), transform().position().x - kSweepDistance, kSweepSeconds, p);
}

void addGhostMotion(GameObject& ghost) {
  auto* g = ghost.addComponent<EnemyGhost>();
  g->startWhenDistance = kStartAhead;
}

}  // namespace hq
