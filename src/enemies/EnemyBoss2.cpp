/*
 * Gives a boss its crouch-and-leap rhythm on top of the walk run by its controller. Once the
 * controller has started, update sets Jump repeating; Jump halts the walk and schedules
 * AddVelocity, which launches the boss. A sensor on a child object reports the landing back to
 * TriggerEnter2D, which resumes the walk animation. Steps are scheduled by name, so the names in
 * the constructor must match those passed to invoke.
 */
#include "enemies/EnemyBoss2.h"

#include "enemies/EnemyBossBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "registry/Tags.h"

namespace hq {
namespace {

// Crouches come 1.5, 6 and 10.5 seconds after the start, each leap half a second later. The crouch
// must stay shorter than the interval, or the next one would begin before the leap.
constexpr float kFirstCrouchAfter = 1.5f;
constexpr float kCrouchEvery = 4.5f;
constexpr float kCrouchSeconds = 0.5f;
// A thin strip at the soles, narrower than the body so a wall beside it is not a landing.
constexpr float kSoleWidthShare = 0.6f;
constexpr float kSoleHeight = 0.1f;

}  // namespace

EnemyBoss2::EnemyBoss2() {
  step("Jump", [this] { Jump(); });
  step("AddVelocity", [this] { AddVelocity(); });
}

void EnemyBoss2::awake() {
  baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>());
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  render = Ref<SpriteRenderer>(gameObject().getComponentInChildren<SpriteRenderer>(true));
}

void EnemyBoss2::update() {
  EnemyControllerBase* base = baseScript.get();
  if (!base || !base->Started()) return;
  if (base->isDead()) {
    // This also drops an AddVelocity still waiting from a crouch already begun.
    cancelInvoke();  // a dead boss never leaps
    return;
  }
  if (!started) {
    started = true;
    invokeRepeating("Jump", kFirstCrouchAfter, kCrouchEvery);
  }
}

void EnemyBoss2::Jump() {
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  // The voice stays silent through crouch and flight; TriggerEnter2D starts it again.
  if (auto* src = getComponent<AudioSource>()) src->stop();
  playBossClip(fightClip);
  // Clears the controller's timed steps, not this behaviour's, so none of them can replace the
  // crouch picture set below.
  base->cancelInvoke();
  if (rigid) rigid->setVelocity({0, 0});
  base->setPaused(true);
  if (render && !jumpSprites.empty()) render->sprite = jumpSprites.front();
  invoke("AddVelocity", kCrouchSeconds);
}

void EnemyBoss2::AddVelocity() {
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  playBossClip(jumpClip);
  base->setPaused(false);
  // Unflipped means facing left, hence the negative speed.
  if (rigid) rigid->setVelocity({base->isFlipped() ? xVel : -xVel, yVel});
  // The controller's turns at walls and markers keep it going at leap speed.
  base->movementVelocity = xVel;
}

void EnemyBoss2::TriggerEnter2D(Collider2D& other) {
  EnemyControllerBase* base = baseScript.get();
  // Contacts before the fight or after death are not landings.
  if (!other.compareTag(Tags::Physics) || !started || !base || base->isDead()) return;
  playBossClip(groundClip);
  if (auto* src = getComponent<AudioSource>()) src->play();
  firstGround = true;
  base->cancelInvoke();
  base->WalkAnimation();
}

void EnemyBossTrigger::onTriggerEnter2D(Collider2D& other) {
  if (GameObject* boss = mainEnemy.get())
    if (auto* b = boss->getComponent<EnemyBoss2>()) b->TriggerEnter2D(other);
}

void addBoss2Motion(GameObject& boss) {
  addBossMotion(boss);
  boss.addComponent<EnemyBoss2>();
  const auto* solid = boss.getComponent<BoxCollider2D>();
  // The solid box must already be on the boss, or the soles are sized for a width of 1. A box 2
  // wide gives soles of 1.2.
  const float width = solid ? solid->size().x : 1.f;
  GameObject& soles = boss.world().createObject("Soles", &boss.transform());
  soles.layer = boss.layer;
  auto* sensor = soles.addComponent<BoxCollider2D>(Vec2{width * kSoleWidthShare, kSoleHeight});
  sensor->setTrigger(true);
  auto* t = soles.addComponent<EnemyBossTrigger>();
  t->mainEnemy = Ref<GameObject>(&boss);
}

}  // namespace hq
