/*
 * Turns keys and on-screen button calls into walking, running, jumping and crouching, and moves
 * the map's left edge along with the hero. update reads the keys and sets flags and wanted speeds;
 * fixedUpdate applies the walking speed again on each physics step. The foot triggers maintain
 * feetContact, which decides whether a jump may start and whether walk, idle or jump frames show.
 * Walk and idle animations queue themselves again by name, so a change of pose has to cancel the
 * queued step. Movement needs start to have run, since that is where the body is found.
 */
#include "player/PlayerController.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CameraFollowPlayer.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/Tags.h"
#include "registry/WorldFrame.h"
#include "settings/Options.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {
constexpr const PlayerTuning& kT = kPlayerTuning;
// Held still in the air this long: nothing falls that slowly, so something holds him up.
constexpr float kRestSpeed = 0.01f;
// One slow step is not enough, because the top of a jump can also pass close to zero speed.
constexpr int kRestFrames = 2;
}  // namespace

void PlayerController::awake() {
  // Registered on creation so that play can start before the first frame.
  GameManager::Instance().player = Ref<GameObject>(&gameObject());
  GameManager::Instance().playerController = Ref<PlayerController>(this);
  // These names must match the strings given to invoke, invokeRepeating and cancelInvoke further
  // down.
  step("WalkAnimation", [this] { WalkAnimation(); });
  step("IdleAnimation", [this] { IdleAnimation(); });
  step("IncreaseJump", [this] { IncreaseJump(); });
  step("resumeAfterShot", [this] { resumeAfterShot(); });
  step("StartProtectedByStar", [this](const StepArg& a) { StartProtectedByStar(argInt(a)); });
  step("CountDown", [this] { CountDown(); });
  step("MoveToBonus", [this] { MoveToBonus(); });
  step("MoveToClouds", [this] { MoveToClouds(); });
  step("ExitBonus", [this] { ExitBonus(); });
  step("ExitBonusFinish", [this] { ExitBonusFinish(); });
  step("MoveToCastle", [this](const StepArg& a) { MoveToCastle(argFloat(a)); });
  step("FinishCastle", [this] { FinishCastle(); });
  step("ShowBonusLevel", [this](const StepArg& a) { ShowBonusLevel(argInt(a) != 0); });
}

void PlayerController::start() {
  GameManager& gm = GameManager::Instance();
  if (auto* follow = world().findObjectOfType<CameraFollowPlayer>())
    follow->followedObject = Ref<GameObject>(&gameObject());
  currentFrameArray = &idleFrames;
  time = kT.levelTime;
  if (Camera* cam = Camera::main()) backgroundObject = Ref<GameObject>(&cam->gameObject());
  gm.player = Ref<GameObject>(&gameObject());
  gm.playerController = Ref<PlayerController>(this);
  if (GameObject* so = spriteObject.get()) render = Ref<SpriteRenderer>(so->getComponent<SpriteRenderer>());
  gm.coins = Prefs::store().getInt(StaticStrings::PrefsCoins, 0);
  GameEvents::Instance().setCoins(gm.coins);
  transform().setLocalScale(bigScale);
  if (GameObject* so = spriteObject.get()) so->transform().setLocalScale(bigSpriteScale);
  gm.Reset();
  const std::string state = Prefs::store().getString(StaticStrings::PrefsPlayerState, "");
  if (!state.empty()) {
    const size_t sep = state.find(';');
    if (sep != std::string::npos) {
      // Takes the second field: "2;3;1" gives "3". With a single ';' the length wraps to a huge
      // number and substr takes the rest of the string.
      const std::string second = state.substr(sep + 1, state.find(';', sep + 1) - sep - 1);
      const auto saved = Prefs::parseStoredInt(second, StaticStrings::PrefsPlayerState);
      // With 3 saved, starting level 4 or lower resets the lives, while level 5 leaves them as
      // they are.
      if (saved && gm.CurrentLevel - 1 <= *saved) lifes = kT.startLives;
    }
  }
  GameEvents::Instance().setScore(0);
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  coll = Ref<BoxCollider2D>(getComponent<BoxCollider2D>());
  animationSpeed = animationSpeedSlow;
  moveVelocity = moveVelocitySlow;
  // The wall stands at the left map edge and keeps its own height; fixedUpdate moves it along as
  // that edge advances.
  if (GameObject* wall = world().instantiate(cameraColliderPrefab, {gm.mapBoundsMin, 0, 0})) {
    cameraCollider = Ref<GameObject>(wall);
    const Vec3 p = wall->transform().position();
    wall->transform().setPosition({gm.mapBoundsMin, p.y, 0});
  }
  settleOnGround();
  IdleAnimation();
}

// Maps place the hero a tile above the ground; set him down on it at once, so the get-ready screen shows
// him standing instead of hanging in the air until play starts.
void PlayerController::settleOnGround() {
  const Vec3 p = transform().position();
  // The ray starts above him, so ground level with his position or slightly higher is found too.
  const RaycastHit2D hit =
      Physics2D::raycast({p.x, p.y + kT.groundSettleLift}, {0, -1}, kT.groundSettleLift + kT.groundSettleReach);
  // If the first thing hit is not tagged as ground, he stays where the map placed him.
  if (!hit || !hit.collider->compareTag(Tags::Physics)) return;
  transform().setPosition({p.x, hit.point.y, p.z});
}

// ---- velocity helpers -----------------------------------------------------------------------

Vec2 PlayerController::velocity() const {
  // Without a body the speed reads as zero and setVelocity does nothing, so callers need no check
  // of their own.
  if (Rigidbody2D* r = rigid.get()) return r->velocity();
  return {};
}
void PlayerController::setVelocity(Vec2 v) {
  if (Rigidbody2D* r = rigid.get()) r->setVelocity(v);
}
bool PlayerController::isDynamic() const {
  Rigidbody2D* r = rigid.get();
  return r && r->bodyType() == BodyType::Dynamic;
}

// ---- keyboard -------------------------------------------------------------------------------

void PlayerController::update() {
  // Must come before the return below: it is how the first running frame knows that releases may
  // have been missed.
  if (Time::timeScale() == 0) missedKeys_ = true;
  if (Time::timeScale() == 0 || isDead) return;
  if (missedKeys_) followHeldKeys();
  // Releases are handled before presses, so letting go of Left and pressing Right in the same
  // frame ends in a walk. They also come before the growingUp return, so a held jump can still be
  // ended while he grows.
  if (Input::released(Action::Left) || Input::released(Action::Right) || Input::released(Action::Down)) CancelWalk();
  if (Input::released(Action::Fire)) {
    CancelRunFast();
    canShotNow = true;
  }
  if (Input::released(Action::Jump)) cancelCanIncreaseJump();
  if (growingUp) return;
  if (Input::pressed(Action::Left)) StartWalk(true);
  if (Input::pressed(Action::Right)) StartWalk(false);
  if (Input::pressed(Action::Down)) Squat();
  if (Input::pressed(Action::Jump)) {
    Jump();
  } else {
    // Only without a new press, so one frame cannot start both a fresh jump and a waiting one.
    takeBufferedJump();
  }
  if (Input::pressed(Action::Fire)) {
    Shot();
    RunFast();
  }
}

// A release while paused (or on focus loss, which lets go of every key) never reached update(); so on the
// first frame after, the walk, the run and the held jump follow what is held now.
void PlayerController::followHeldKeys() {
  missedKeys_ = false;
  const bool left = Input::held(Action::Left), right = Input::held(Action::Right);
  if (walkActivated && !(walkRight ? right : left)) CancelWalk();
  if (!Input::held(Action::Fire)) {
    canShotNow = true;
    // Only the running speed is dropped; other speeds, such as those set while swimming, are left
    // alone.
    if (moveVelocity == moveVelocityFast) CancelRunFast();
  }
  if (!Input::held(Action::Jump)) cancelCanIncreaseJump();
  if (growingUp) return;
  // Exactly one direction must be held; with both down there is no telling which way to go.
  if (!walkActivated && left != right) StartWalk(left);
}

// ---- walking --------------------------------------------------------------------------------

void PlayerController::StartWalk(bool GoLeft) {
  if (isEnteringBonus || isDead || growingUp) return;
  // A repeated call in the direction he already moves changes nothing, so a dragging finger may
  // call this on every move. Walking right at speed 5, only StartWalk(true) gets past this and
  // turns him round.
  if (walkActivated) {
    const float vx = velocity().x;
    const bool reverses = (vx < 0 && !GoLeft) || (vx > 0 && GoLeft);
    if (!reverses) return;
  }
  walkActivated = true;
  // A step still queued would run beside the one started below and play the frames too fast.
  cancelInvoke("WalkAnimation");
  walkRight = !GoLeft;
  Flip(GoLeft);
  // In the air only direction and flag are set; landing starts the walk frames and fixedUpdate
  // supplies the speed.
  if (feetContact >= 1) WalkAnimation();
}

void PlayerController::CancelWalk() {
  // Once the level is finished, letting go of a key must not stop his walk.
  if (levelFinished) return;
  walkActivated = false;
  CancelWalkAnimation();
  // A dead hero keeps his speed, and no idle frames are started.
  if (isDead) return;
  const Vec2 v = velocity();
  setVelocity({0, v.y});
  if (feetContact > 0 && !growingUp && !isEnteringBonus) IdleAnimation();
}

void PlayerController::RunFast() {
  if (isSwimming || growingUp) return;
  animationSpeed = animationSpeedFast;
  moveVelocity = moveVelocityFast;
  const Vec2 v = velocity();
  // Only a moving hero speeds up at once, keeping his direction; a standing one gets the new speed
  // with his next walk.
  if (v.x != 0) setVelocity({sign(v.x) * moveVelocityFast, v.y});
}

void PlayerController::CancelRunFast() {
  if (growingUp) return;
  animationSpeed = animationSpeedSlow;
  moveVelocity = moveVelocitySlow;
  const Vec2 v = velocity();
  if (!isDead && v.x != 0) setVelocity({sign(v.x) * moveVelocitySlow, v.y});
}

void PlayerController::ChangeVelocity() {
  const Vec2 v = velocity();
  if (v.x != 0) setVelocity({sign(v.x) * moveVelocity, v.y});
}

// Facing left is a half turn about the vertical axis, stored with y exactly 1, which is why
// isFlipped can compare without a tolerance.
void PlayerController::Flip(bool GoLeft) { transform().setRotation(GoLeft ? Quat{0, 1, 0, 0} : Quat{}); }

bool PlayerController::isFlipped() const { return transform().rotation().y == 1.f; }
bool PlayerController::isFalling() const { return velocity().y < 0; }
float PlayerController::GetYVelocity() const { return velocity().y; }

// ---- jumping --------------------------------------------------------------------------------

void PlayerController::Jump() {
  if (isEnteringBonus || isDead || growingUp) return;
  const Vec3 p = transform().position();
  if (!isSwimming) {
    // forgivenJump comes last because it has a side effect: when it refuses, it notes the time of
    // the press for a later landing.
    if (feetContact < 1 && !restingOnACorner() && !forgivenJump()) return;
    // Clearing both times uses up the press and the ledge, so neither can give a second jump.
    jumpWantedAt_ = kLongAgo;
    leftGroundAt_ = kLongAgo;
    jumpedFromGround_ = true;
    GameEvents::Instance().sound(SoundId::Jump);
    canIncreaseJump = true;
    CancelWalkAnimation();
    setRendererSprite(jumpFrames, 0);
    jumpStart = p.y;
    setVelocity({velocity().x, jumpDistance});
    // Runs until cancelCanIncreaseJump, which the release of the jump key calls.
    invokeRepeating("IncreaseJump", kT.jumpHoldStep, kT.jumpHoldStep);
  } else {
    GameEvents::Instance().sound(SoundId::Swim);
    setVelocity({velocity().x, jumpDistanceSwim});
    // The bubble appears on the side he faces, so the offset changes sign when he is flipped.
    const float dx = isFlipped() ? -kT.bubbleOffset.x : kT.bubbleOffset.x;
    world().instantiate(bubble, {p.x + dx, p.y + kT.bubbleOffset.y, 0});
  }
}

// The feet are narrower than the body, so with most of him over a pit the body still rests on the ledge's
// corner while the feet touch nothing: he stands there, and a jump from there is a jump from the ground.
bool PlayerController::restingOnACorner() const { return restFrames_ >= kRestFrames; }

// Off the ground: a jump just after walking off a ledge is taken, one before landing waits for the
// ground. Only with forgiving jumps on, so the game plays as it always has for everyone else.
bool PlayerController::forgivenJump() {
  if (!Options::ForgivingJumps()) return false;
  // The key went down before this frame began; the frame's end would cost a frame of the window.
  const double now = Time::time() - Time::deltaTime();
  // A press in the frame ending at 10.00 that lasted 0.02 counts as 9.98; if he left the ledge at
  // 9.90, 0.08 is compared with the limit. jumpedFromGround_ keeps a real jump from being followed
  // by another in the air.
  if (!jumpedFromGround_ && now - leftGroundAt_ <= Options::kCoyoteTime) return true;
  jumpWantedAt_ = now;
  return false;
}

void PlayerController::takeBufferedJump() {
  // The noted press counts only if he lands within kJumpBuffer seconds of it.
  if (feetContact < 1 || isSwimming || Time::time() - jumpWantedAt_ > Options::kJumpBuffer) return;
  Jump();
  // Let go before landing: the short hop of a tap.
  if (!Input::held(Action::Jump)) cancelCanIncreaseJump();
}

void PlayerController::IncreaseJump() {
  if (!canIncreaseJump || isSwimming) return;
  const float risen = transform().position().y - jumpStart;
  const Vec2 v = velocity();
  // Restoring the take-off speed holds off gravity while the key is down. It ends at the rise
  // limit, or once the upward speed has dropped too low, so a bump from above is not undone.
  if (risen < kT.jumpHoldRise && v.y > kT.jumpHoldMinSpeed) setVelocity({v.x, jumpDistance});
}

void PlayerController::cancelCanIncreaseJump() {
  cancelInvoke("IncreaseJump");
  // The flag is needed besides the cancelled repeat: falling and stomping an enemy clear only the
  // flag, and IncreaseJump then does nothing.
  canIncreaseJump = false;
}

void PlayerController::JumpEnemy() {
  if (growingUp) return;
  GameEvents::Instance().sound(SoundId::EnemyStomp);
  // The bounce has a fixed height: holding the jump key does not add to it.
  canIncreaseJump = false;
  CancelWalkAnimation();
  setRendererSprite(jumpFrames, 0);
  jumpStart = transform().position().y;
  setVelocity({velocity().x, jumpDistance});
}

void PlayerController::Squat() {
  if (isEnteringBonus || isDead || growingUp) return;
  const Vec2 v = velocity();
  // He must be completely still, so pressing Down while walking or in the air neither crouches nor
  // tries a pipe.
  if (v.x != 0 || v.y != 0) return;
  SetSquatFrame();
  TryEnterPipe();
}

// ---- physics step ---------------------------------------------------------------------------

void PlayerController::fixedUpdate() {
  GameManager& gm = GameManager::Instance();
  if (!isDead) {
    const float x = transform().position().x;
    const float w = gm.cameraWidth;
    // The left edge only moves forward here, so he cannot walk back past it. With a width of 20, x
    // 30, a left edge of 15 and a right edge of 100, it moves to 20; within half a width of the
    // right edge it stays put.
    if (x > w * 0.5f && gm.mapBoundsMin < x - w * 0.5f && x < gm.mapBoundsMax - w * 0.5f) {
      gm.mapBoundsMin = x - w * 0.5f;
      if (GameObject* wall = cameraCollider.get()) {
        const Vec3 p = wall->transform().position();
        wall->transform().setPosition({gm.mapBoundsMin, p.y, 0});
      }
    }
    if (!isEnteringBonus && transform().position().y <= WorldFrame::kFloorY) Die(false);
    if (!growingUp && !isDead) {
      if (collidesWithTrap && !isProtected) DecreaseLife();
      // The cast drops the fraction, so any speed below 1, such as 0.7, counts as stopped and is
      // set again.
      if (walkActivated && static_cast<int>(std::fabs(velocity().x)) == 0) {
        const Vec2 v = velocity();
        setVelocity({isFlipped() ? -moveVelocity : moveVelocity, v.y});
      }
    }
  }
  Rigidbody2D* r = rigid.get();
  if (!r) return;
  // Read again here, because the lines above may have changed it.
  Vec2 v = r->velocity();
  const bool resting = feetContact == 0 && !isSwimming && isDynamic() && std::fabs(v.y) < kRestSpeed;
  // Any step that is not at rest starts the count over, so only consecutive steps add up for
  // restingOnACorner.
  restFrames_ = resting ? restFrames_ + 1 : 0;
  if (v.y < 0) {
    canIncreaseJump = false;
    if (isDynamic()) r->setDrag(0);
    // Swimmers sink without the extra pull, but a dead hero falls the same way in water as in air.
    if (!isSwimming || isDead) {
      v.y -= kT.fallBoost;
      r->setVelocity(v);
    }
    // The test for the frame already showing avoids setting it again on every step of the fall.
    if (feetContact == 0 && !isSwimming && !isShowing(jumpFrames, 0)) {
      CancelWalkAnimation();
      SetJumpFrame();
    }
  } else if (!growingUp && !levelFinished) {
    r->setDrag(kT.airDrag);
  }
  // Comes last and reads the speed afresh, so the fall boost just added is kept and only the
  // horizontal part is replaced.
  if (!isDead && walkActivated && isDynamic()) {
    const Vec2 cur = r->velocity();
    r->setVelocity({walkRight ? moveVelocity : -moveVelocity, cur.y});
  }
}

// ---- ground contacts ------------------------------------------------------------------------

void PlayerController::DecreaseFeetContact() {
  // feetContact counts the ground pieces touched, so crossing from one tile to the next goes 1, 2,
  // 1 and does not count as leaving the ground. It never drops below 0.
  if (feetContact >= 1) --feetContact;
  if (feetContact != 0) return;
  // Only walking off an edge is timed; after a jump there is no late jump to allow.
  if (!jumpedFromGround_) leftGroundAt_ = Time::time();
  CancelMoveInvoke();
  SetJumpFrame();
  const Vec2 v = velocity();
  // Running off an edge gives a small hop; a jump is left out because its vertical speed is still
  // positive.
  if (moveVelocity == moveVelocityFast && v.y <= 0) setVelocity({v.x, kT.edgeHopSpeed});
}

void PlayerController::TriggerEnter2DPlayerFeet(Collider2D& other) {
  if (!other.compareTag(Tags::Physics) || levelFinished || isDead) return;
  // Taken before the count goes up, so only the first contact counts as a landing.
  const bool landing = feetContact == 0;
  ++feetContact;
  if (landing) {
    jumpedFromGround_ = false;
    if (walkActivated) {
      WalkAnimation();
    } else {
      // Landing without a walk stops any sideways drift from the air.
      setVelocity({0, velocity().y});
      IdleAnimation();
    }
  }
  if (isSwimming) {
    // Touching the ground under water slows him; TriggerExit2DPlayerFeet gives the faster swimming
    // speed back.
    moveVelocity = moveVelocitySwimSlow;
    ChangeVelocity();
  }
}

void PlayerController::TriggerStay2DPlayerFeet(Collider2D& other) {
  if (!other.compareTag(Tags::Physics)) return;
  if (!isDead && !isEnteringBonus && feetContact == 0) {
    // Restores the count when the feet are on ground that it missed. It is set rather than added
    // to, since this can run many times during one contact.
    feetContact = 1;
    jumpedFromGround_ = false;
  }
}

void PlayerController::TriggerExit2DPlayerFeet(Collider2D& other) {
  if (!other.compareTag(Tags::Physics) || isDead || isEnteringBonus) return;
  DecreaseFeetContact();
  if (isSwimming) {
    moveVelocity = moveVelocitySwimFast;
    ChangeVelocity();
  }
}

// ---- animation ------------------------------------------------------------------------------

int PlayerController::frameCount(const FrameSets& array) const {
  // Only the first set is measured; setRendererSprite checks the index against the set it really
  // uses.
  return array.empty() ? 0 : static_cast<int>(array[0].array.size());
}

bool PlayerController::isShowing(const FrameSets& array, int index) const {
  // Arrays are compared by address, so callers must pass the member itself and not a copy.
  return currentFrameArray == &array && currentFrameIndex == index;
}

void PlayerController::setRendererSprite(const FrameSets& array, int index) {
  // Recorded before the checks below, so isShowing is true even if there was no sprite to draw.
  currentFrameArray = &array;
  currentFrameIndex = index;
  if (array.empty()) return;
  // A colour without its own set falls back to the first one.
  const size_t set = static_cast<size_t>(playerColor) < array.size() ? static_cast<size_t>(playerColor) : 0;
  const auto& frames = array[set].array;
  if (index < 0 || static_cast<size_t>(index) >= frames.size()) return;
  if (SpriteRenderer* r = render.get()) r->sprite = frames[static_cast<size_t>(index)];
}

void PlayerController::WalkAnimation() {
  const bool walking = !isDead && walkActivated && feetContact >= 1;
  // After the level is finished the walk frames go on even without a held direction or foot
  // contact.
  if (!walking && !levelFinished) return;
  const int n = frameCount(walkFrames);
  // Needing at least 2 frames keeps the divisor above zero.
  if (n >= 2) currentFrame = (currentFrame + 1) % (n - 1);
  setRendererSprite(walkFrames, currentFrame);
  // Otherwise a queued idle step would replace the walk frames.
  cancelInvoke("IdleAnimation");
  invoke("WalkAnimation", kT.walkFrameTime);
}

void PlayerController::IdleAnimation() {
  const int n = frameCount(idleFrames);
  if (n >= 2) currentFrame = (currentFrame + 1) % (n - 1);
  setRendererSprite(idleFrames, currentFrame);
  invoke("IdleAnimation", kT.idleFrameTime);
}

void PlayerController::CancelWalkAnimation() { cancelInvoke("WalkAnimation"); }

void PlayerController::ResumeWalkAnimation() {
  if (walkActivated)
    WalkAnimation();
  else
    setVelocity({0, velocity().y});
}

void PlayerController::SetJumpFrame() {
  if (isDead) return;
  if (isSwimming) {
    // The flag stops a second stroke from starting while one is still playing.
    if (swimAnimationinished) startSequence(SwimAnimation(), "SwimAnimation");
    return;
  }
  cancelInvoke("IdleAnimation");
  setRendererSprite(jumpFrames, 0);
}

void PlayerController::SetSquatFrame() {
  if (isDead) return;
  cancelInvoke("IdleAnimation");
  setRendererSprite(squatFrames, 0);
}

Sequence PlayerController::SwimAnimation() {
  if (isDead) co_return;
  swimAnimationinished = false;
  const int n = frameCount(swimFrames);
  for (int i = 0; i < n; ++i) {
    // On the ground the stroke keeps its timing but leaves the sprite to the walk and idle frames.
    if (feetContact == 0 && !isDead) setRendererSprite(swimFrames, i);
    co_await wait(animationSpeedSlow);
  }
  swimAnimationinished = true;
  // Starts the next stroke while he is off the ground; otherwise it ends here and SetJumpFrame
  // begins it again. The flag is set back first so that this is possible.
  if (feetContact == 0 && !isDead) startSequence(SwimAnimation(), "SwimAnimation");
}

// Used when the last foot contact ends; landing with a walk still active queues the frames again.
void PlayerController::CancelMoveInvoke() { cancelInvoke("WalkAnimation"); }

}  // namespace hq
