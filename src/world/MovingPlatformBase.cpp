/*
 * Base for platforms driven by their body's velocity, with hooks for the motion itself. start()
 * caches the body and player and then calls Init(); each physics step runs PlatformUpdate() and,
 * until started is set, tests the camera distance. The feet trigger callbacks maintain
 * collidesWithPlayer and lastXPos, which the vertical push and the sideways carrying rely on.
 */
#include "world/MovingPlatformBase.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "registry/Tags.h"

namespace hq {
namespace {

// A platform starts moving once it is this many camera widths from the camera, sideways.
constexpr float kStartDistanceInCameraWidths = 0.75f;

}  // namespace

Vec2 MovingPlatformBase::velocity() const {
  if (Rigidbody2D* r = rigid.get()) return r->velocity();
  return {};
}

void MovingPlatformBase::setVelocity(Vec2 v) {
  if (Rigidbody2D* r = rigid.get()) r->setVelocity(v);
}

void MovingPlatformBase::placeAt(float x, float y) { transform().setPosition({x, y, 0}); }

void MovingPlatformBase::findPlayer() {
  GameObject* p = world().findWithTag(Tags::Player);
  player = Ref<GameObject>(p);
  playerRigid = Ref<Rigidbody2D>(p ? p->getComponent<Rigidbody2D>() : nullptr);
}

// On start rather than on creation: the loader writes map parameters (the distance) after creating us.
void MovingPlatformBase::start() {
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  lastXPos = transform().position().x;
  findPlayer();
  Init();
}

void MovingPlatformBase::fixedUpdate() {
  // Runs before the platform has started too, so a motion rule that must wait has to check started
  // itself.
  PlatformUpdate();
  if (started) return;
  const Camera* cam = Camera::main();
  if (!cam) return;
  const float dx = std::fabs(transform().position().x - cam->transform().position().x);
  // With a camera width of 20 the platform starts within 15 units, on either side.
  if (dx <= kStartDistanceInCameraWidths * GameManager::Instance().cameraWidth) {
    StartMovement();
    started = true;
  }
}

void MovingPlatformBase::onTriggerEnter2D(Collider2D& other) {
  if (!other.compareTag(Tags::PlayerFeet)) return;
  collidesWithPlayer = true;
  // Reset on boarding, so movement made before the player arrived is not added to him.
  lastXPos = transform().position().x;
  if (!player) findPlayer();
}

void MovingPlatformBase::onTriggerExit2D(Collider2D& other) {
  if (other.compareTag(Tags::PlayerFeet)) collidesWithPlayer = false;
}

// The player's collider has no friction, so sideways carrying is ours: shift him by what we moved.
void MovingPlatformBase::onTriggerStay2D(Collider2D& other) {
  if (!other.compareTag(Tags::PlayerFeet)) return;
  const float x = transform().position().x;
  if (x != lastXPos) {
    GameObject* p = player.get();
    const PlayerController* pc = GameManager::Instance().playerController.get();
    if (p && !(pc && pc->walkActivated)) {
      const Vec3 pp = p->transform().position();
      // A platform going from x 5 to 5.5 moves a player at 5.2 to 5.7.
      p->transform().setPosition({pp.x + (x - lastXPos), pp.y, 0});
    }
  }
  // Updated even when the player walks and is not shifted, so the skipped distance is not applied
  // later in one jump.
  lastXPos = x;
}

void MovingPlatformBase::ChangeHorizontalVelocity() {
  const Vec2 v = velocity();
  setVelocity({-v.x, v.y});
  goRight = -v.x > 0;
}

void MovingPlatformBase::ChangeVerticalVelocity() {
  const Vec2 v = velocity();
  const Vec2 now{v.x, -v.y};
  setVelocity(now);
  // Rising at 2 becomes sinking at 2, and the player gets y speed -2 so he does not keep going up
  // off the platform.
  if (v.y > 0 && collidesWithPlayer && now.y < 0) {
    const Vec2 pv = playerRigid ? playerRigid->velocity() : Vec2{};
    setPlayerVelocity({pv.x, now.y});
  }
  goUp = now.y > 0;
}

void MovingPlatformBase::setPlayerVelocity(Vec2 vel) {
  if (!collidesWithPlayer) return;
  Rigidbody2D* pr = playerRigid.get();
  if (!pr) return;
  pr->setVelocity({pr->velocity().x, vel.y});
}

}  // namespace hq
