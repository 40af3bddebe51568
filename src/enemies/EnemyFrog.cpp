#include "enemies/EnemyFrog.h"

#include "platform/core/World.h"
#include "registry/Tags.h"

namespace hq {
namespace {

constexpr float kLeapEvery = 3.f;
constexpr float kJumpFrameSeconds = 0.2f;
// The sensor is a thin strip at the feet, narrower than the body so walls beside it do not count.
constexpr float kFootWidthShare = 0.6f;
constexpr float kFootHeight = 0.1f;

}  // namespace

EnemyFrog::EnemyFrog() {
  step("Jump", [this] { Jump(); });
}

void EnemyFrog::awake() {
  baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>());
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  render = Ref<SpriteRenderer>(gameObject().getComponentInChildren<SpriteRenderer>(true));
}

void EnemyFrog::update() {
  EnemyControllerBase* base = baseScript.get();
  if (!base || !base->Started()) return;
  if (base->lifes <= 0) {
    cancelInvoke();
    return;
  }
  if (!started) {
    started = true;
    invokeRepeating("Jump", kLeapEvery, kLeapEvery);
  }
}

void EnemyFrog::Jump() {
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  base->paused = false;
  if (rigid) rigid->setVelocity({base->isFlipped() ? xVel : -xVel, yVel});
  // At leap speed the controller's turn at a wall sends the leap back the other way.
  base->movementVelocity = xVel;
  base->cancelInvoke();
  startSequence(jumpAnimation(), "jumpAnimation");
}

Sequence EnemyFrog::jumpAnimation() {
  for (const Sprite& s : jumpSprites) {
    if (render) render->sprite = s;
    co_await wait(kJumpFrameSeconds);
  }
}

void EnemyFrog::TriggerEnter2D(Collider2D& other) {
  EnemyControllerBase* base = baseScript.get();
  if (!other.compareTag(Tags::Physics) || !started || !base || base->lifes < 1) return;
  base->movementVelocity = 0;
  if (rigid) rigid->setVelocity({0, 0});
  // Paused, the resting frog neither turns nor reacts to markers; stomps and bullets still reach it.
  base->paused = true;
  base->cancelInvoke();
  base->WalkAnimation();
}

void EnemyFrogTrigger::onTriggerEnter2D(Collider2D& other) {
  if (GameObject* frog = mainEnemy.get())
    if (auto* f = frog->getComponent<EnemyFrog>()) f->TriggerEnter2D(other);
}

void addFrogMotion(GameObject& frog) {
  frog.addComponent<EnemyFrog>();
  const auto* solid = frog.getComponent<BoxCollider2D>();
  const float width = solid ? solid->size().x : 1.f;
  GameObject& feet = frog.world().createObject("Feet", &frog.transform());
  feet.layer = frog.layer;
  auto* sensor = feet.addComponent<BoxCollider2D>(Vec2{width * kFootWidthShare, kFootHeight});
  sensor->setTrigger(true);
  auto* t = feet.addComponent<EnemyFrogTrigger>();
  t->mainEnemy = Ref<GameObject>(&frog);
}

}  // namespace hq
