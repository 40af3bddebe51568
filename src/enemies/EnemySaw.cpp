#include "enemies/EnemySaw.h"

#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace hq {
namespace {

// Per frame, like the blade's teeth animation it turns under.
constexpr float kDegreesPerFrame = 4.f;

}  // namespace

// Placed by its feet like every enemy; the middle it spins about is half its height above them.
void EnemySaw::start() {
  if (const auto* box = getComponent<BoxCollider2D>()) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x, p.y + box->size().y / 2, p.z});
  }
}

void EnemySaw::update() {
  if (Time::timeScale() == 0) return;
  transform().setRotation(Quat::euler(0, 0, transform().rotation().zDegrees() + rotateAngle));
}

void addSawMotion(GameObject& saw) {
  saw.addComponent<EnemySaw>()->rotateAngle = kDegreesPerFrame;
  auto* box = saw.getComponent<BoxCollider2D>();
  SpriteRenderer* r = saw.getComponentInChildren<SpriteRenderer>(true);
  if (!box || !r) return;
  // It spins about its middle: the picture and the box are centred on the object's origin.
  r->transform().setLocalPosition({0, 0, 0});
  box->setOffset({0, 0});
  box->setTrigger(true);  // a blade is not a step
}

}  // namespace hq
