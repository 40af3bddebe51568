#include "world/MushroomBonus.h"

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/Tags.h"
#include "registry/WorldFrame.h"

namespace hq {
namespace {

constexpr float kRise = 1.62f;           // units up out of the block
constexpr int kOutOfBlockDrawOrder = 5;  // in front of the block once grown
constexpr float kWalkDelaySeconds = 0.1f;

float centreX(const Collider2D& c) {
  const Rect r = c.bounds();
  return r.x + r.w / 2;
}

}  // namespace

void MushroomBonus::awake() {
  step("Activate", [this] { Activate(); });
  step("ActivateInvoke", [this] { ActivateInvoke(); });
  GameEvents::Instance().sound(SoundId::Sprout);
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  coll = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  if (GameObject* c = child.get()) collider2 = Ref<BoxCollider2D>(c->getComponent<BoxCollider2D>());
  TweenParams tp;
  tp.ease = Ease::Linear;
  tp.onComplete = "Activate";
  world().tweens().moveY(gameObject(), transform().position().y + kRise, 1.0f, tp);
}

void MushroomBonus::Activate() {
  std::vector<SpriteRenderer*> renderers = gameObject().getComponents<SpriteRenderer>();
  for (Transform* t : transform().children())
    for (SpriteRenderer* r : t->gameObject().getComponents<SpriteRenderer>()) renderers.push_back(r);
  for (SpriteRenderer* r : renderers) {
    r->sortingLayer = "Default";
    r->orderInLayer = kOutOfBlockDrawOrder;
  }
  if (BoxCollider2D* c = coll.get()) c->setEnabled(true);
  if (BoxCollider2D* c = collider2.get()) c->setEnabled(true);
  if (Rigidbody2D* rb = rigid.get()) {
    // Held still while it grew; from here on it falls and walks.
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity({0, 0});
  }
  // The player walks through it and picks it up by its contact box instead of bumping into it.
  if (GameObject* p = GameManager::Instance().player.get())
    if (auto* pc = p->getComponent<BoxCollider2D>())
      if (BoxCollider2D* c = coll.get()) Physics2D::ignoreCollision(*c, *pc);
  invoke("ActivateInvoke", kWalkDelaySeconds);
}

void MushroomBonus::ActivateInvoke() {
  if (Rigidbody2D* rb = rigid.get()) rb->setVelocity({velocity, 0});
  started = true;
}

void MushroomBonus::update() {
  if (started)
    if (const Rigidbody2D* rb = rigid.get(); rb && rb->velocity() == Vec2{0, 0}) {
      world().destroy(gameObject());
      return;
    }
  if (transform().position().y <= WorldFrame::kFloorY) world().destroy(gameObject());
}

void MushroomBonus::TriggerEnter2D(Collider2D& other) {
  Rigidbody2D* rb = rigid.get();
  if (!rb) return;
  const Vec2 v = rb->velocity();
  if (other.compareTag(Tags::Physics)) {
    rb->setVelocity({goRight ? -velocity : velocity, v.y});
    goRight = !goRight;
  } else if (other.compareTag(Tags::BlockTrigger) && v.y == 0) {
    // Away from the middle of the block that bumped it; objects anchor at a corner, so compare centres.
    const Collider2D* own = coll.get();
    const float x = own ? centreX(*own) : transform().position().x;
    rb->setVelocity({x > centreX(other) ? velocity : -velocity, kHopSpeed});
  }
}

}  // namespace hq
