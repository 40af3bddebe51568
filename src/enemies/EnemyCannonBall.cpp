/*
 * Sets the ball flying and sounds the shot as it is created, then turns it a fixed step each
 * unpaused frame and destroys it once its sprite is missing or out of view.
 */
#include "enemies/EnemyCannonBall.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "registry/CameraRange.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"

namespace hq {
namespace {

constexpr Vec2 kFlight{-10.f, 0};
constexpr float kSpinPerFrame = 5.f;
constexpr float kCameraRangeFactor = 0.55f;

}  // namespace

void EnemyCannonBall::Disable() { world().destroy(gameObject()); }

void EnemyCannonBall::awake() {
  // Only a shot fired near the view is heard: with a cameraWidth of 20 the limit is 0.55 x 20 = 11
  // units, slightly more than half the width.
  if (cameraDistanceX(transform()) < kCameraRangeFactor * GameManager::Instance().cameraWidth)
    GameEvents::Instance().sound(audioClip);
  if (auto* body = getComponent<Rigidbody2D>()) body->setVelocity(kFlight);
}

void EnemyCannonBall::update() {
  if (Time::timeScale() == 0) return;
  // Its first frame: it has not been drawn yet, so it cannot have left the screen.
  if (!started) {
    started = true;
    return;
  }
  transform().setRotation(Quat::euler(0, 0, transform().rotation().zDegrees() + kSpinPerFrame));
  const SpriteRenderer* r = gameObject().getComponentInChildren<SpriteRenderer>(true);
  if (!r || !r->isVisible()) Disable();
}

void addCannonBallMotion(GameObject& ball) { ball.addComponent<EnemyCannonBall>(); }

}  // namespace hq
