/*
 * Lets the platform fall after the player's feet touch it and later puts it back. The contact
 * schedules setDynamicBody; update then watches the height and, at the floor or below, schedules
 * setKinematicBody, which restores startPos.
 */
#include "world/Platform_Gravity.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "registry/Tags.h"
#include "registry/WorldFrame.h"

namespace hq {
namespace {

// Stood on, it gives way after this long.
constexpr float kGiveWaySeconds = 0.05f;

}  // namespace

void Platform_Gravity::awake() {
  step("setDynamicBody", [this] { setDynamicBody(); });
  step("setKinematicBody", [this] { setKinematicBody(); });
}

void Platform_Gravity::onEnable() { isActive = true; }

void Platform_Gravity::onTriggerEnter2D(Collider2D& other) {
  if (!other.compareTag(Tags::PlayerFeet)) return;
  invoke("setDynamicBody", kGiveWaySeconds);
  // An all-zero startPos means not taken yet, so a contact during the fall doesn't overwrite the
  // resting place.
  if (startPos == Vec3{}) startPos = transform().position();
}

void Platform_Gravity::setDynamicBody() {
  if (auto* rb = getComponent<Rigidbody2D>()) rb->setBodyType(BodyType::Dynamic);
}

void Platform_Gravity::update() {
  if (!isActive || transform().position().y > WorldFrame::kFloorY) return;
  // Cleared first, or each update below the floor would schedule another return.
  isActive = false;
  invoke("setKinematicBody", 3);
}

// Held still: a kinematic body would otherwise keep the speed of its fall.
void Platform_Gravity::setKinematicBody() {
  if (auto* rb = getComponent<Rigidbody2D>()) {
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
  }
  isActive = false;
  transform().setPosition(startPos);
}

}  // namespace hq
