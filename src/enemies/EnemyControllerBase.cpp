/*
 * Runs an enemy from dormant to removed. fixedUpdate schedules BeginWalk once the camera is near,
 * and that starts the walk, whose animation and firing steps reschedule themselves by name until
 * cancelInvoke drops them. Contacts arrive through EnemyTriggerController, which passes them to
 * TriggerEnter2D and TriggerStay2D; these turn, hurt or kill the enemy. The fields lifes, paused
 * and isSliding are shared by these paths and decide which reactions apply. Removal goes through
 * DisableEnemy, called at once, at the end of a death animation or fade, or when a dropping body
 * reaches the floor height.
 */
#include "enemies/EnemyControllerBase.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tmx/TmxMap.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/PlayerShot.h"
#include "registry/Score.h"
#include "registry/Tags.h"
#include "registry/WorldFrame.h"

namespace hq {
namespace {

constexpr float kFallOutY = WorldFrame::kFloorY;
constexpr float kCameraRangeFactor = 0.55f;
constexpr int kBlinkStages = 8;
constexpr float kBlinkStep = 0.1f;
constexpr float kBlinkLow = 0.4f;
constexpr Vec2 kKnockOffImpulse{4.f, 10.f};
constexpr float kShellSinkSpeed = 15.f;

void sound(SoundId id) { GameEvents::Instance().sound(id); }

}  // namespace

EnemyControllerBase::EnemyControllerBase() {
  // invoke, cancelInvoke and the tweens' onComplete find these steps by string, so a renamed step
  // has to be changed wherever it is scheduled too.
  step("BeginWalk", [this] { BeginWalk(); });
  step("ResumeMovement", [this] { ResumeMovement(); });
  step("WalkAnimation", [this] { WalkAnimation(); });
  step("ShotAnimation", [this] { ShotAnimation(); });
  step("InstatiateBullet", [this] { InstatiateBullet(); });
  step("DecreaseLifeAnimation", [this](const StepArg& a) { DecreaseLifeAnimation(argInt(a)); });
  step("DisableEnemy", [this] { DisableEnemy(); });
}

void EnemyControllerBase::configure(const tmx::Properties&) {
  // Level files mark enemies by a rectangle; each kind says where its feet go relative to it. The
  // player's depth keeps enemies in the same drawing plane as the one they fight.
  const Vec3 at = transform().position();
  const GameObject* player = GameManager::Instance().player.get();
  const float z = player ? player->transform().position().z : 0.f;
  transform().setPosition({at.x, at.y + adjustYPos, z});
}

void EnemyControllerBase::awake() {
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  render = Ref<SpriteRenderer>(gameObject().getComponentInChildren<SpriteRenderer>(true));
  coll = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  isWalkable = !walkSprites.empty();
  if (rigid) {
    gravityAtCreation_ = rigid->gravityScale();
    if (isKinematic) rigid->setKinematic(true);
  }
  paused = true;
  // Without a chosen frame the bullet goes with the last one: four ShotSprites give 3.
  if (canShot && shotOnFrame < 0) shotOnFrame = static_cast<int>(ShotSprites.size()) - 1;
}

// A sliding shell spins; the controller's own steps are all cancelled while it slides.
void EnemyControllerBase::update() {
  // The animationSpeed test also guards the loop below, which would not end if it subtracted 0
  // from the clock.
  if (!isSliding || lifes < 1 || shellSprites.empty() || animationSpeed <= 0) return;
  shellClock_ += Time::deltaTime();
  // Time left over is carried on: at 0.1 s per frame, a clock of 0.25 advances two frames and
  // keeps 0.05.
  while (shellClock_ >= animationSpeed) {
    shellClock_ -= animationSpeed;
    shellFrame_ = (shellFrame_ + 1) % shellSprites.size();
    show(shellSprites[shellFrame_]);
  }
}

bool EnemyControllerBase::isFlipped() const { return render && render->flipX; }

bool EnemyControllerBase::inCameraRange() const {
  const Camera* cam = Camera::main();
  // With no main camera nothing counts as near, so a dormant enemy stays dormant.
  if (!cam) return false;
  const float dx = std::fabs(cam->transform().position().x - transform().position().x);
  return dx <= kCameraRangeFactor * GameManager::Instance().cameraWidth;
}

void EnemyControllerBase::fixedUpdate() {
  if (!started) {
    // One pending wake-up is enough: the first to run would cancel the others anyway.
    if (inCameraRange() && !isInvoking("BeginWalk")) invoke("BeginWalk", movemeneDelay);
    return;
  }
  // A wall is recognised by the lost sideways speed: a body that falls while still moving sideways
  // has nx other than 0 and keeps its direction. The paused test matters because a standing or
  // stunned enemy has no speed either and would otherwise turn on every physics step.
  if (lifes >= 1 && !paused && isWalkable && startWalkAfterCreate && rigid) {
    const Vec2 v = rigid->velocity();
    const float len = v.length();
    const float nx = len < 0.00001f ? 0.f : v.x / len;
    if (nx == 0.f) {
      Flip();
      if (isSliding && inCameraRange()) sound(SoundId::ShellBounce);
    }
  }
  // Stands outside the lifes test because it also removes dead bodies that have been knocked off
  // or are sinking. A dormant enemy returns earlier and is not removed here, whatever its height.
  if (transform().position().y <= kFallOutY) DisableEnemy();
}

void EnemyControllerBase::BeginWalk() {
  started = true;
  // Has to come before StartWalk, which schedules the next WalkAnimation; cancelling afterwards
  // would leave the walk stuck on one frame.
  cancelInvoke();
  StartWalk();
}

void EnemyControllerBase::StartWalk() {
  if (!isWalkable) return;
  const Vec2 v = GetVelocity(false);
  if (rigid) rigid->setVelocity(v);
  // A kind with zero speed stays paused when it wakes, so fixedUpdate does not take its stillness
  // for a wall and flip it on the spot.
  if (v.x != 0) paused = false;
  WalkAnimation();
}

Vec2 EnemyControllerBase::GetVelocity(bool flip) const {
  const float s = isSliding ? slideVelocity : movementVelocity;
  // An object turned about the vertical axis walks right.
  float vx = transform().rotation().y == 0.f ? -s : s;
  if (flip) vx = -vx;
  return {vx, 0};
}

// Goes by the facing because the velocity may already be 0 when a wall has stopped the body. With
// speed 2 and flipX set, vx becomes -2 and flipX is cleared. The vertical speed is kept so that a
// fall goes on undisturbed.
void EnemyControllerBase::Flip() {
  const float s = isSliding ? slideVelocity : movementVelocity;
  const bool facingRight = isFlipped();
  const float vx = facingRight ? -s : s;
  if (render) render->flipX = !facingRight;
  if (rigid) rigid->setVelocity({vx, rigid->velocity().y});
}

void EnemyControllerBase::Flip(bool GoLeft) {
  if (render) render->flipX = !GoLeft;
}

void EnemyControllerBase::ResetRigid() {
  if (rigid) {
    rigid->setKinematic(false);
    // This is the scale read in awake, not a fixed 1: a kind created with 3 gets 3 back after
    // StopMovement has set it to 0.
    rigid->setGravityScale(gravityAtCreation_);
  }
  if (coll) coll->setTrigger(false);
}

void EnemyControllerBase::Slide(bool left) {
  paused = false;
  // Drops a pending ResumeMovement, which would otherwise add a life and restart the walk
  // animation in the middle of the slide.
  cancelInvoke();
  ResetRigid();
  isSliding = true;
  Flip(left);
  if (rigid) rigid->setVelocity({left ? -slideVelocity : slideVelocity, 0});
}

void EnemyControllerBase::StopMovement() {
  world().tweens().stop(gameObject());
  // A blink cut short must not leave the enemy half see-through and untouchable for good.
  if (isProtected) {
    isProtected = false;
    if (render) render->color.a = 1.f;
  }
  // A spinning shell that is stopped shows its resting shell again.
  if (isSliding && !shellSprites.empty() && !dieSprites.empty()) show(dieSprites.front());
  isSliding = false;
  paused = true;
  if (rigid) {
    rigid->setGravityScale(0);
    rigid->setVelocity({0, 0});
    rigid->setKinematic(true);
  }
  cancelInvoke();
}

void EnemyControllerBase::ResumeMovementInvoke() { invoke("ResumeMovement", increaseLifeTime); }

void EnemyControllerBase::ResumeMovement() {
  paused = false;
  lifes += 1;
  ResetRigid();
  StartWalk();
}

void EnemyControllerBase::show(const Sprite& s) {
  if (render) render->sprite = s;
}

void EnemyControllerBase::WalkAnimation() {
  if (animationSpeed <= 0 || walkSprites.empty()) return;
  const int n = static_cast<int>(walkSprites.size());
  currentFrame = (currentFrame + 1) % n;
  show(walkSprites[static_cast<size_t>(currentFrame)]);
  if (canShot && shotEveryLoopCount >= 1 && currentFrame == n - 1) {
    // With shotEveryLoopCount 2 the counter reads 0, 1 and 2 at the ends of the first three loops,
    // so the first firing pause follows the third. The wrap below then sets it to 1, and later
    // pauses follow every second loop.
    if (walkLoopsCount == shotEveryLoopCount) {
      cancelInvoke("WalkAnimation");
      invoke("ShotAnimation", animationSpeed);
    } else {
      invoke("WalkAnimation", animationSpeed);
    }
    walkLoopsCount = walkLoopsCount % shotEveryLoopCount + 1;
    return;
  }
  invoke("WalkAnimation", animationSpeed);
}

void EnemyControllerBase::ShotAnimation() {
  if (ShotSprites.empty()) {
    invoke("WalkAnimation", animationSpeed);
    return;
  }
  const int n = static_cast<int>(ShotSprites.size());
  currentFrame = (currentFrame + 1) % n;
  show(ShotSprites[static_cast<size_t>(currentFrame)]);
  // The bullet is a step of its own, animationSpeed seconds after its frame appears, so a
  // StopMovement in between cancels it as well.
  if (currentFrame == shotOnFrame) invoke("InstatiateBullet", animationSpeed);
  if (currentFrame == n - 1) {
    ++shotCountDone;
    cancelInvoke("ShotAnimation");
    currentFrame = 0;
    // One firing pause plays the shot frames shotCount times before walking resumes. The count
    // must be at least 1, since it is compared after being raised.
    if (shotCountDone == shotCount) {
      shotCountDone = 0;
      invoke("WalkAnimation", animationSpeed);
    } else {
      invoke("ShotAnimation", animationSpeed);
    }
    return;
  }
  invoke("ShotAnimation", animationSpeed);
}

void EnemyControllerBase::InstatiateBullet() {
  if (BulletPrefab.empty()) return;
  const Vec3 p = transform().position();
  world().instantiate(BulletPrefab, {p.x + spawnBulletAtPosition.x, p.y + spawnBulletAtPosition.y, 0}, Quat{});
}

// Does not look at isProtected itself; TakeShot checks that before a shot gets this far.
void EnemyControllerBase::DecreaseLife() {
  lifes -= 1;
  if (lifes <= 0) {
    Die();
    return;
  }
  // With 2 lives and pauseEnemyWhenLifesCount 1, a hit leaves 1 and stuns. ResumeMovement brings
  // back 2, so the next hit stuns again, while a hit during the stun leaves 0 and kills.
  if (lifes == pauseEnemyWhenLifesCount) {
    // Must precede ResumeMovementInvoke: it cancels all scheduled steps, and a resume scheduled
    // earlier would be lost, leaving the enemy stunned.
    StopMovement();
    if (dieSprites.size() == 1) show(dieSprites.front());
    ResumeMovementInvoke();
    return;
  }
  if (animateWhenDecreaseLife) DecreaseLifeAnimation(0);
}

void EnemyControllerBase::DecreaseLifeToZero() {
  lifes = 0;
  Die();
}

void EnemyControllerBase::IncreaseLife() { lifes += 1; }

// Each finished tween calls the next stage. Even stages fade to 0.4 and odd ones back to 1, so
// stages 0 to 7 take about 0.8 s and end opaque; stage 8 lifts the protection. kBlinkStages has to
// stay even, or the enemy would be left half transparent.
void EnemyControllerBase::DecreaseLifeAnimation(int i) {
  if (i == 0) isProtected = true;
  if (i >= kBlinkStages) {
    isProtected = false;
    return;
  }
  TweenParams p;
  p.ease = Ease::Linear;
  p.onComplete = "DecreaseLifeAnimation";
  p.onCompleteArg = i + 1;
  world().tweens().alpha(gameObject(), i % 2 == 1 ? 1.f : kBlinkLow, kBlinkStep, p);
}

void EnemyControllerBase::addDeathPoints() { GameEvents::Instance().addScore(isBoss ? Score::Boss : Score::Enemy); }

// Every branch calls StopMovement before its own motion, because that call clears velocity and
// gravity and makes the body kinematic. A shell then sinks at a set speed, a fallDownAfterDie kind
// falls under gravity, and the others stay in place. The trigger setting lets the dropping ones
// pass through the ground.
void EnemyControllerBase::Die() {
  if (canSlide) {
    cancelInvoke();
    StopMovement();
    if (coll) coll->setTrigger(true);
    DieAnimationFallDown();
  } else if (fallDownAfterDie) {
    StopMovement();
    DieAnimation(false);
    if (coll) coll->setTrigger(true);
    if (rigid) {
      rigid->setKinematic(false);
      rigid->setGravityScale(1);
    }
  } else {
    StopMovement();
    if (coll) coll->setTrigger(true);
    DieAnimation(true);
  }
}

void EnemyControllerBase::DieAnimationFallDown() {
  if (!dieSprites.empty()) show(dieSprites.front());
  if (rigid) rigid->setVelocity({0, -kShellSinkSpeed});
}

void EnemyControllerBase::DieAnimation(bool fadeOut) {
  addDeathPoints();
  if (dieSprites.size() > 1) {
    startSequence(DieAnimationLong(fadeOut), "DieAnimationLong");
    return;
  }
  if (!dieSprites.empty()) show(dieSprites.front());
  // Without fadeOut no removal is scheduled here; the falling body is left to the floor check in
  // fixedUpdate.
  if (gameObject().activeInHierarchy() && fadeOut) startSequence(FadeOut(), "FadeOut");
}

Sequence EnemyControllerBase::DieAnimationLong(bool /*fadeOut*/) {
  for (const Sprite& s : dieSprites) {
    show(s);
    co_await wait(animationSpeed);
  }
  if (!dontDestroyWhenDie) DisableEnemy();
}

Sequence EnemyControllerBase::FadeOut() {
  co_await wait(waitSecondsToAnimateDie);
  TweenParams p;
  p.ease = Ease::Linear;
  p.onComplete = "DisableEnemy";
  world().tweens().alpha(gameObject(), 0.f, dieFadeOutDuration, p);
}

void EnemyControllerBase::DieFlipVertical() {
  if (inCameraRange()) sound(SoundId::EnemyDead);
  if (flipAfterDieByBullet) {
    world().tweens().stop(gameObject());
    // With no lives left, update stops spinning the shell, fixedUpdate stops turning the body and
    // the contact handlers ignore it, while the floor check still applies.
    lifes = 0;
    cancelInvoke();
    if (rigid) {
      rigid->setGravityScale(1);
      rigid->setKinematic(false);
    }
    if (coll) coll->setTrigger(true);
    if (SpriteRenderer* r = render.get()) {
      r->flipY = true;
      // Upside down about its feet the picture would hang below them: lift it by its height.
      if (&r->gameObject() != &gameObject()) {
        // A pivot at the feet (0) and a height of 2 lift the picture by 2; a centred pivot (0.5)
        // gives 0. A renderer on the enemy's own object is skipped, since moving that transform
        // would move the whole enemy.
        const Vec2 sz = r->sprite.worldSize();
        r->transform().setLocalPosition(r->transform().localPosition() +
                                        Vec3{0, (1 - 2 * r->sprite.pivot.y) * sz.y, 0});
      }
    }
    // Clears the old speed so that the knock looks the same however fast the enemy was moving. The
    // impulse goes against the facing: -4 sideways when facing right, +4 when facing left, and 10
    // up.
    if (rigid) rigid->setVelocity({0, 0});
    if (canSlide && !dieSprites.empty()) show(dieSprites.front());
    if (rigid)
      rigid->addForce(isFlipped() ? Vec2{-kKnockOffImpulse.x, kKnockOffImpulse.y} : kKnockOffImpulse,
                      ForceMode::Impulse);
  } else if (DestroyImmediatelyAfterDie) {
    DisableEnemy();
  } else {
    lifes = 0;
    Die();
  }
  addDeathPoints();
}

// Can be reached more than once, for instance from the floor check and from a finished death
// animation, so an object already destroyed is left alone.
void EnemyControllerBase::DisableEnemy() {
  GameObject& o = gameObject();
  if (o.isDestroyed()) return;
  o.setActive(false);
  world().destroy(o);
}

void EnemyControllerBase::TriggerEnter2D(Collider2D& other) {
  if (lifes < 1 || paused) return;
  // A sliding shell ignores turn-around markers, and the enemies it hits are dealt with in
  // TriggerStay2D through SlideInto.
  if (isSliding) {
    if (other.compareTag(Tags::Trap)) DieFlipVertical();
    return;
  }
  const bool kinematicBody = rigid && rigid->isKinematic();
  if (other.compareTag(Tags::Enemy) && collidesWithOtherEnemies) {
    const EnemyControllerBase* e = other.gameObject().getComponent<EnemyControllerBase>();
    if (e && e->lifes >= 1 && e->collidesWithOtherEnemies && !e->isSliding && !kinematicBody) Flip();
    return;
  }
  if (other.compareTag(Tags::EnemyObstacle)) {
    if ((rigid && rigid->bodyType() == BodyType::Dynamic) || isBoss) Flip();
    return;
  }
  if (other.compareTag(Tags::BlockTrigger) && !kinematicBody) DieFlipVertical();
}

// Unlike TriggerEnter2D this does not test paused, so dormant, standing and stunned enemies can
// still be shot.
void EnemyControllerBase::TriggerStay2D(Collider2D& other) {
  if (lifes < 1) return;
  if (isSliding && other.compareTag(Tags::Enemy) && collidesWithOtherEnemies) SlideInto(other);
  if (other.compareTag(Tags::Bullet)) TakeShot(other);
}

void EnemyControllerBase::SlideInto(Collider2D& other) {
  EnemyControllerBase* e = other.gameObject().getComponent<EnemyControllerBase>();
  // A victim without lives is passed over, so sliding through a body that is still falling does
  // not kill and score it again.
  if (!e || e == this || e->lifes < 1 || !e->collidesWithOtherEnemies) return;
  // Two shells knock each other out; otherwise whichever can be killed goes.
  if (e->isSliding) {
    e->DieFlipVertical();
    DieFlipVertical();
  } else if (e->isKillable) {
    e->DieFlipVertical();
  } else {
    DieFlipVertical();
  }
}

void EnemyControllerBase::TakeShot(Collider2D& other) {
  PlayerShot* b = other.gameObject().getComponent<PlayerShot>();
  if (!b || !b->canHit()) return;
  if (!isProtected && isKillable && isKillableByBullet) DieOrHurtByShot();
  b->spend();
}

// The order of the tests matters: immediate removal wins over the rest, and only a kind without
// firstBulletKill loses a single life. With firstBulletKill an enemy with 3 lives dies from one
// shot.
void EnemyControllerBase::DieOrHurtByShot() {
  if (DestroyImmediatelyAfterDie) {
    DisableEnemy();
  } else if (!firstBulletKill) {
    DecreaseLife();
  } else if (flipAfterDieByBullet) {
    DieFlipVertical();
  } else {
    lifes = 0;
    Die();
  }
}

// ---- EnemyTriggerController ------------------------------------------------------------------------

void EnemyTriggerController::awake() {
  collider = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  GameObject* e = enemy.get();
  // The enemy has to be set before this runs, or the companion keeps its own box and position;
  // target can still find the controller later.
  if (!e) return;
  if (collider)
    if (const auto* own = e->getComponent<BoxCollider2D>()) {
      collider->setSize(own->size());
      collider->setOffset(own->offset());
    }
  transform().setPosition(e->transform().position());
}

// Looks the controller up when a contact first needs it and keeps it. The result is null if the
// enemy is unset or has no controller, and both handlers then drop the contact.
EnemyControllerBase* EnemyTriggerController::target() {
  if (!controller_)
    if (GameObject* e = enemy.get()) controller_ = Ref<EnemyControllerBase>(e->getComponent<EnemyControllerBase>());
  return controller_.get();
}

void EnemyTriggerController::onTriggerEnter2D(Collider2D& other) {
  EnemyControllerBase* c = target();
  if (!c) return;
  // Shots and shell hits are handled only in TriggerStay2D, so a new contact goes through both
  // calls and a bullet counts from its first touch.
  c->TriggerEnter2D(other);
  // The enemy may have gone in between (removed at once); a gone enemy reacts to nothing more.
  if (c->isActiveAndEnabled() && !c->gameObject().isDestroyed()) c->TriggerStay2D(other);
}

void EnemyTriggerController::onTriggerStay2D(Collider2D& other) {
  if (EnemyControllerBase* c = target()) c->TriggerStay2D(other);
}

// ---- EnemyObstacle ---------------------------------------------------------------------------------

void EnemyObstacle::onTriggerEnter2D(Collider2D& other) {
  if (other.compareTag(Tags::EnemyObstacle)) gameObject().setActive(false);
}

void EnemyObstacle::onTriggerExit2D(Collider2D& other) {
  if (other.compareTag(Tags::EnemyObstacle)) gameObject().setActive(true);
}

}  // namespace hq
