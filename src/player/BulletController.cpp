/*
 * Flight is steered on the physics step, while the frame update draws the flash of the burst.
 * While isActive is set, fixedUpdate watches the distance to the camera and the horizontal speed;
 * Disable, called from there or through spend, switches over to the burst by setting
 * particleStarted. After that, fixedUpdate waits for burstAlive to turn false and then removes the
 * object.
 */
#include "player/BulletController.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"

namespace hq {

void BulletController::awake() {
  render = Ref<SpriteRenderer>(getComponent<SpriteRenderer>());
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  explodeParticle = Ref<ParticleBurst>(gameObject().getComponentInChildren<ParticleBurst>(true));
  const PlayerController* player = GameManager::Instance().playerController.get();
  // Without a player it flies to the right.
  initVelocity = player && player->isFlipped() ? -kFlightSpeed : kFlightSpeed;
  if (Rigidbody2D* r = rigid.get()) r->setVelocity({initVelocity, 0});
  isActive = true;
}

void BulletController::update() {
  if (!particleStarted) return;
  burstClock_ += Time::deltaTime();
  SpriteRenderer* flash = burstRenderer.get();
  if (!flash) return;
  // At 0.05 seconds per frame, a clock of 0.12 gives frame 2; past the last frame the flash turns
  // transparent.
  const auto frame = static_cast<size_t>(burstClock_ / burstFrameTime);
  if (frame < burstFrames.size()) {
    flash->sprite = burstFrames[frame];
    flash->color = Color::white();
  } else {
    flash->color = Color{1, 1, 1, 0};
  }
}

bool BulletController::burstAlive() const {
  // Sparks and flash can end at different times, so the object stays until both are over.
  if (const ParticleBurst* p = explodeParticle.get(); p && p->aliveCount() > 0) return true;
  return burstRenderer && burstClock_ < burstFrameTime * static_cast<float>(burstFrames.size());
}

void BulletController::fixedUpdate() {
  Rigidbody2D* r = rigid.get();
  if (r) {
    const Vec2 v = r->velocity();
    if (v.y < 0) r->setVelocity({v.x, v.y - kFallBoost});
  }
  // A started burst skips the camera test below, so it plays out even off screen.
  if (particleStarted) {
    if (!burstAlive()) DestroyObject();
    return;
  }
  if (const Camera* cam = Camera::main()) {
    const float camX = cam->transform().position().x;
    if (std::fabs(transform().position().x - camX) > GameManager::Instance().cameraWidth * 0.5f) {
      DestroyObject();
      return;
    }
  }
  if (!isActive || !r) return;
  // Only an obstacle takes horizontal speed away: nothing else touches it in flight.
  const float vx = r->velocity().x;
  // Each direction needs its own test: a wall that cuts 25 or -25 to 0 sets off the burst.
  if ((initVelocity > 0 && vx < initVelocity) || (initVelocity < 0 && vx > initVelocity)) Disable();
}

void BulletController::onCollisionEnter2D(const Collision2D&) {
  // A kinematic body has already burst and must stay where it stopped.
  if (Rigidbody2D* r = rigid.get(); r && !r->isKinematic()) r->setVelocity({r->velocity().x, kBounceSpeed});
}

void BulletController::Disable() {
  if (SpriteRenderer* s = render.get()) s->color = Color{1, 1, 1, 0};
  isActive = false;
  if (Rigidbody2D* r = rigid.get()) {
    r->setBodyType(BodyType::Kinematic);
    r->setVelocity({0, 0});
  }
  if (ParticleBurst* p = explodeParticle.get()) {
    const Vec3 at = transform().position();
    p->emit(burstSparks, {at.x, at.y});
  }
  burstClock_ = 0;
  particleStarted = true;
}

void BulletController::DestroyObject() {
  if (!gameObject().isDestroyed()) world().destroy(gameObject());
}

}  // namespace hq
