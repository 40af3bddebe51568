// The player's lives: power-ups and the growth flicker, the star, losing the power-up, the death
// sequence with its three endings, and the revive at the last checkpoint.
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CameraFollowPlayer.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "settings/DataManager.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

constexpr const PlayerTuning& kT = kPlayerTuning;

GameEvents& events() { return GameEvents::Instance(); }

void showBoostOffer() { events().boostOffer(); }

void setHudVisible(bool visible) {
  if (GameObject* hud = GameManager::Instance().GameGUICanvas.get()) hud->setActive(visible);
}

void follow(World& w, GameObject* target) {
  if (auto* f = w.findObjectOfType<CameraFollowPlayer>()) f->followedObject = Ref<GameObject>(target);
}

}  // namespace

// ---- power-ups ------------------------------------------------------------------------------

void PlayerController::IncreaseLife() {
  if (lifes < kT.maxLives) {
    ++lifes;
    if (lifes < kT.poweredLives) return;
  }
  canShot = true;
  // A flicker already running ends on the fire look anyway and keeps the velocity it saved.
  if (!growingUp) startSequence(GrowAnimation(), "GrowAnimation");
}

void PlayerController::IncreaseLifeTo(int life) {
  lifes = life;
  if (life < kT.poweredLives) return;
  canShot = true;
  if (!growingUp) startSequence(GrowAnimation(), "GrowAnimation");
}

Sequence PlayerController::GrowAnimation() {
  CancelWalkAnimation();
  growingUp = true;
  isProtected = true;
  events().sound(SoundId::GrowUp);
  const Vec2 saved = velocity();
  if (Rigidbody2D* r = rigid.get()) r->setBodyType(BodyType::Kinematic);
  setVelocity({0, 0});
  transform().setLocalScale(bigScale);
  if (GameObject* so = spriteObject.get()) so->transform().setLocalScale(bigSpriteScale);
  for (int i = 0; i < kT.growFlickers; ++i) {
    playerColor = i % 2 == 0 ? 1 : 0;
    redrawFrame();
    co_await wait(growAnimationDelay);
  }
  if (Rigidbody2D* r = rigid.get()) r->setBodyType(BodyType::Dynamic);
  setVelocity(saved);
  // A star picked up before stays in force.
  isProtected = isProtectedByStar;
  const bool oddFrame =
      currentFrameArray == &squatFrames || currentFrameArray == &shotFrames || currentFrameArray == &dieFrames;
  if (oddFrame || (feetContact >= 1 && !walkActivated)) IdleAnimation();
  growingUp = false;
  ResumeWalkAnimation();
}

void PlayerController::ChangeFrames(bool normalState) {
  playerColor = normalState ? 0 : 1;
  redrawFrame();
}

void PlayerController::setCanShot(bool value) { canShot = value; }

void PlayerController::redrawFrame() {
  if (currentFrameArray) setRendererSprite(*currentFrameArray, currentFrameIndex);
}

// ---- star -----------------------------------------------------------------------------------

void PlayerController::StartProtectedByStar(int i) {
  if (i == 0) {
    isProtected = true;
    isProtectedByStar = true;
    // One flashing chain at a time, however many stars are picked up.
    world().tweens().cancel(starTweenId_);
    events().starPower();
  } else if (!isProtectedByStar) {
    DisableProtectedByStar();
    return;
  }
  TweenParams p;
  p.ease = Ease::Linear;
  p.onComplete = "StartProtectedByStar";
  p.onCompleteArg = i + 1;
  starTweenId_ = world().tweens().color(gameObject(), i % 2 == 0 ? kT.starTint : Color::white(), kT.starFlashTime, p);
}

void PlayerController::DisableProtectedByStar() {
  // Only the star's own tint stops: a pipe, balloon or finish move running now must reach its end.
  world().tweens().cancel(starTweenId_);
  starTweenId_ = 0;
  isProtectedByStar = false;
  isProtected = growingUp || isEnteringBonus || levelFinished;
  TweenParams p;
  p.ease = Ease::Linear;
  world().tweens().color(gameObject(), Color::white(), 0, p);
  if (SpriteRenderer* r = render.get()) r->color = Color::white();
}

// ---- losing a life --------------------------------------------------------------------------

void PlayerController::DecreaseLife() {
  // Protection (growing, star, pipes, the finish) means contacts do not hurt.
  if (isDead || isProtected) return;
  if (lifes >= kT.poweredLives) {
    events().sound(SoundId::PowerDown);
    lifes = kT.startLives;
    canShot = false;
    playerColor = 0;
    redrawFrame();
    GameManager& gm = GameManager::Instance();
    if (gm.numberSupport < DataManager::NumberBoost()) {
      showBoostOffer();
      ++gm.numberSupport;
    }
    stopSequence("HitBlink");
    startSequence(HitBlink(), "HitBlink");
    return;
  }
  Die(true);
}

// The loss of the power-up shows as a blink; it gives no protection, so the next hit still counts.
Sequence PlayerController::HitBlink() {
  for (int i = 0; i < StaticStrings::ProtectLoops; ++i) {
    if (SpriteRenderer* r = render.get()) r->setEnabled(false);
    co_await wait(kT.hitBlinkHalf);
    if (SpriteRenderer* r = render.get()) r->setEnabled(true);
    co_await wait(kT.hitBlinkHalf);
  }
}

// ---- death ----------------------------------------------------------------------------------

void PlayerController::Die(bool addForce) {
  if (isDead) return;
  startSequence(DieSequence(addForce), "Die");
}

Sequence PlayerController::DieSequence(bool addForce) {
  events().sound(SoundId::GameOver);
  events().muteMusic(true);
  Prefs::store().setString(StaticStrings::PrefsPlayerState, "");
  Prefs::store().flush();
  cancelInvoke("CountDown");
  lifes = 0;
  follow(world(), nullptr);
  // The HUD stays: the counters are what the player looks at to see what the death cost.
  isDead = true;
  walkActivated = false;
  // The standing cycle would otherwise paint over the die frame; a growth or blink must not outlive us.
  cancelInvoke("IdleAnimation");
  cancelInvoke("WalkAnimation");
  cancelCanIncreaseJump();
  if (growingUp) {
    stopSequence("GrowAnimation");
    growingUp = false;
    isProtected = isProtectedByStar;
  }
  stopSequence("HitBlink");
  if (SpriteRenderer* r = render.get()) r->setEnabled(true);
  setRendererSprite(dieFrames, 0);
  if (Rigidbody2D* r = rigid.get()) r->setBodyType(BodyType::Kinematic);
  setVelocity({0, 0});
  stopSequence("DieFlash");
  startSequence(DieFlash(), "DieFlash");
  if (!addForce) keepInSight();

  if (addForce) {
    co_await wait(kT.dieHoldTime);
    if (BoxCollider2D* c = coll.get()) c->setTrigger(true);
    if (Rigidbody2D* r = rigid.get()) {
      r->setBodyType(BodyType::Dynamic);
      // Knocked up and away from where the player faces.
      r->addForce({isFlipped() ? kT.dieKnock.x : -kT.dieKnock.x, kT.dieKnock.y}, ForceMode::Impulse);
    }
    co_await wait(kT.dieKnockFallTime);
  } else {
    co_await wait(kT.dieDropTime);
  }
  DieEnding();
}

// A hurt flash, so the frozen die frame reads as a hit and not as a stall.
Sequence PlayerController::DieFlash() {
  for (int i = 0; i < kT.dieFlashes; ++i) {
    if (SpriteRenderer* r = render.get()) r->color = kT.dieTint;
    co_await wait(kT.dieFlashHalf);
    if (SpriteRenderer* r = render.get()) r->color = Color::white();
    co_await wait(kT.dieFlashHalf);
  }
}

// The camera never goes down, so a player who fell out of the view is drawn peeking over its bottom
// edge while the body stays where it fell.
void PlayerController::keepInSight() {
  const Camera* cam = Camera::main();
  GameObject* so = spriteObject.get();
  if (!cam || !so) return;
  const float bottom = cam->viewRect().y;
  const float feet = transform().position().y;
  const float height = render ? render->bounds().h : 0.f;
  const float lift = bottom + kT.diePeek - height - feet;
  if (lift <= 0) return;
  const Vec3 lp = so->transform().localPosition();
  so->transform().setLocalPosition({lp.x, lp.y + lift / transform().lossyScale().y, lp.z});
  spriteLift_ = lift / transform().lossyScale().y;
}

void PlayerController::DieEnding() {
  const GameManager& gm = GameManager::Instance();
  if (gm.checkpointReached && gm.numberRevive < DataManager::NumberRevive())
    events().death(time < 1 ? DeathPanel::ReviveAfterTimeout : DeathPanel::Revive);
  else if (time < 1)
    events().death(DeathPanel::Timeout);
  else
    events().death(DeathPanel::GameOver);
}

// ---- revive ---------------------------------------------------------------------------------

void PlayerController::Revive() {
  GameManager& gm = GameManager::Instance();
  stopSequence("Die");
  stopSequence("DieFlash");
  if (SpriteRenderer* r = render.get()) r->color = Color::white();
  if (GameObject* so = spriteObject.get(); so && spriteLift_ != 0) {
    const Vec3 lp = so->transform().localPosition();
    so->transform().setLocalPosition({lp.x, lp.y - spriteLift_, lp.z});
    spriteLift_ = 0;
  }
  Time::setTimeScale(1);
  isDead = false;
  if (time <= 0) time = kT.reviveTime;
  startTimer();
  lifes = kT.startLives;
  canShot = false;
  playerColor = 0;
  redrawFrame();
  follow(world(), &gameObject());
  setHudVisible(true);
  feetContact = 0;
  walkActivated = true;
  setRendererSprite(idleFrames, 0);
  if (BoxCollider2D* c = coll.get()) c->setTrigger(false);
  if (Rigidbody2D* r = rigid.get()) r->setBodyType(BodyType::Dynamic);
  setVelocity({0, 0});
  transform().setPosition({gm.checkpointPosition.x, gm.checkpointPosition.y, 0});
  gm.mapBoundsMin = 0;
  gm.mapBoundsMax = gm.checkpointMaxMapBounds;
  // The wall goes back with the bound at once: a checkpoint within half a screen of the level's start
  // would otherwise leave it standing ahead of the player.
  if (GameObject* wall = cameraCollider.get()) {
    const Vec3 p = wall->transform().position();
    wall->transform().setPosition({gm.mapBoundsMin, p.y, 0});
  }
  isSwimming = gm.checkpointIsSwimming;
  moveVelocity = gm.checkpointMovementVelocity;
  exitedBonus = gm.checkpointExitedBonus;
  // Back where the checkpoint stood, so its scenery and music come back too.
  events().revive();
  CancelWalk();
  if (gm.numberSupport < DataManager::NumberBoost()) showBoostOffer();
}

}  // namespace hq
