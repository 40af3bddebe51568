/*
 * Raises the star out of its block with a one-second tween, then turns it into a moving physics
 * body. The tween finds its follow-up by the name "Activate", so that step is registered before
 * the tween starts. From then on each collision sets the velocity anew, and the frame update
 * destroys the star at floor level.
 */
#include "world/StarBonus.h"

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/WorldFrame.h"

namespace hq {

void StarBonus::awake() {
  step("Activate", [this] { Activate(); });
  GameEvents::Instance().sound(SoundId::Sprout);
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  coll = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  TweenParams tp;
  tp.ease = Ease::Linear;
  tp.onComplete = "Activate";
  world().tweens().moveY(gameObject(), transform().position().y + kRise, 1.0f, tp);
}

void StarBonus::Activate() {
  if (BoxCollider2D* c = coll.get()) {
    c->setEnabled(true);
    // The two boxes ignore each other, so bumping into the player neither turns the star nor makes
    // it hop.
    if (GameObject* p = GameManager::Instance().player.get())
      if (auto* pc = p->getComponent<BoxCollider2D>()) Physics2D::ignoreCollision(*c, *pc);
  }
  if (Rigidbody2D* rb = rigid.get()) {
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity({goRight ? speed : -speed, bounce});
  }
}

void StarBonus::onCollisionEnter2D(const Collision2D& c) {
  Rigidbody2D* rb = rigid.get();
  if (!rb) return;
  Vec2 v = rb->velocity();
  // The normal points from what it met towards the star: up for a floor, sideways for a wall.
  if (c.normal.x > 0.5f) goRight = true;
  if (c.normal.x < -0.5f) goRight = false;
  // Full speed is restored on each contact: a floor normal of (0, 1) keeps the direction, while a
  // wall normal of (-1, 0) gives v.x = -4.
  v.x = goRight ? speed : -speed;
  if (c.normal.y > 0.5f) v.y = bounce;
  rb->setVelocity(v);
}

void StarBonus::update() {
  if (transform().position().y <= WorldFrame::kFloorY) world().destroy(gameObject());
}

}  // namespace hq
