// Bonus areas, the level countdown and the level finish: the scripted moves and the stored result.
#include <algorithm>
#include <string>

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/WorldFrame.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

using S = StaticStrings;
constexpr const PlayerTuning& kT = kPlayerTuning;
// Stars for a finished level: the score against the level's best, in tenths of it.
constexpr double kTwoStarTenths = 6.0;
constexpr double kThreeStarTenths = 7.5;
constexpr double kTenths = 10.0;

GameEvents& events() { return GameEvents::Instance(); }

// The step is given as a method name, and the tween runs that method with the argument when it
// ends. Each scripted move here chains to the next this way, so renaming such a method means
// changing its string too.
TweenParams linearThen(const char* step, StepArg arg = {}) {
  TweenParams p;
  p.ease = Ease::Linear;
  p.onComplete = step;
  p.onCompleteArg = std::move(arg);
  return p;
}

}  // namespace

// ---- pipes ----------------------------------------------------------------------------------

bool PlayerController::TryEnterPipe() {
  // The entry flag is read first, so it decides the direction if both pipe flags are set.
  const bool enter = collidesWithBonusEnter;
  if (!enter && !collidesWithBonusExit) return false;
  const Vec3 p = transform().position();
  // Snap to the middle of the pipe's trigger box, stored by the contact handler, so that the
  // player sinks in line with the pipe.
  transform().setPosition({bonusEnterXPos, p.y, 0});
  isEnteringBonus = true;
  // Without its box the body can pass down through the pipe. MoveToBonus or ExitBonusFinish turns
  // the box on again, together with the draw order and protection.
  if (BoxCollider2D* c = coll.get()) c->setEnabled(false);
  if (SpriteRenderer* r = render.get()) r->orderInLayer = kT.hiddenDrawOrder;
  isProtected = true;
  world().tweens().moveY(gameObject(), p.y - kT.pipeDepth, kT.pipeTime,
                         linearThen(enter ? "MoveToBonus" : "ExitBonus"));
  events().sound(SoundId::EnterPipe);
  return true;
}

// Ends both the pipe descent and the balloon ride. The player is placed at the fall position
// before the box comes back on, so it never becomes solid inside the pipe.
void PlayerController::MoveToBonus() {
  GameManager& gm = GameManager::Instance();
  if (gm.BonusLevelType == Enums::BonusLevelType::Water) {
    isSwimming = true;
    moveVelocity = moveVelocitySwimFast;
    SetJumpFrame();
  }
  exitedBonus = false;
  events().enterBonus(gm.BonusLevelType);
  isProtected = false;
  if (SpriteRenderer* r = render.get()) r->orderInLayer = kT.drawOrder;
  // The bonus area lies to the right of the main map: its bounds run from bonusMapPosition plus a
  // margin to mapWidth, while ExitBonusBase restores 0 to bonusMapPosition.
  gm.mapBoundsMin = gm.bonusMapPosition + kT.bonusLeftMargin;
  gm.mapBoundsMax = gm.mapWidth;
  transform().setPosition({gm.bonusFallPosition.x, gm.bonusFallPosition.y, 0});
  // The player arrives in the air, so ground contacts counted before the move must not carry over.
  feetContact = 0;
  setVelocity({0, 0});
  isEnteringBonus = false;
  if (BoxCollider2D* c = coll.get()) c->setEnabled(true);
}

void PlayerController::MoveToClouds() {
  isEnteringBonus = false;
  // The balloon ride made the body kinematic; it has to be dynamic again to fall into the clouds.
  if (Rigidbody2D* r = rigid.get()) r->setBodyType(BodyType::Dynamic);
  MoveToBonus();
}

// Shared by both ways out. The clouds exit needs nothing more, while the pipe exit goes on with a
// rise that ExitBonusFinish completes.
void PlayerController::ExitBonusBase(float x, float y) {
  GameManager& gm = GameManager::Instance();
  isSwimming = false;
  exitedBonus = true;
  moveVelocity = moveVelocitySlow;
  setVelocity({0, 0});
  walkActivated = false;
  transform().setPosition({x, y, 0});
  gm.mapBoundsMin = 0;
  gm.mapBoundsMax = gm.bonusMapPosition;
  events().leaveBonus();
}

void PlayerController::ExitBonus() {
  const Vec2 spawn = GameManager::Instance().bonusSpawnPosition;
  // Start pipeDepth below the spawn point, still without a box, and rise to slightly above it.
  ExitBonusBase(spawn.x, spawn.y - kT.pipeDepth);
  world().tweens().moveY(gameObject(), spawn.y + kT.pipeRiseClearance, kT.pipeTime, linearThen("ExitBonusFinish"));
  if (!isDead) IdleAnimation();
}

void PlayerController::ExitBonusFinish() {
  isProtected = false;
  if (SpriteRenderer* r = render.get()) r->orderInLayer = kT.drawOrder;
  // The player comes out standing on the pipe, so one ground contact is set by hand, unlike the 0
  // used for the fall into a bonus area.
  feetContact = 1;
  setVelocity({0, 0});
  isEnteringBonus = false;
  if (BoxCollider2D* c = coll.get()) c->setEnabled(true);
}

// ---- the countdown --------------------------------------------------------------------------

void PlayerController::startTimer() { invokeRepeating("CountDown", kT.clockTick, kT.clockTick); }

void PlayerController::StopTimer() { cancelInvoke("CountDown"); }

// Zero is shown for one whole tick before it kills: at time 1 this tick reports 0, and the next
// one stops the clock and calls Die.
void PlayerController::CountDown() {
  if (time >= 1) {
    if (time == S::PlayHurryUpSoundWhenTime) {
      events().hurryUp();
      events().sound(SoundId::HurryUp);
    }
    --time;
    events().timeChanged(time);
  } else if (time == 0) {
    cancelInvoke("CountDown");
    Die(true);
  }
}

// ---- the finish -----------------------------------------------------------------------------

void PlayerController::LevelFinish(float x) {
  // Stop the clock first, or it could run out and kill the player during the finish scenes.
  cancelInvoke("CountDown");
  events().levelEnd();
  walkActivated = false;
  // Keeps a second touch of the flag from starting the finish again.
  levelFinished = true;
  isEnteringBonus = true;
  isProtected = true;
  SetJumpFrame();
  if (Rigidbody2D* r = rigid.get()) {
    // A kinematic body is not pulled by gravity, which would fight the slide tween.
    r->setBodyType(BodyType::Kinematic);
    r->setVelocity({0, 0});
  }
  const Vec3 p = transform().position();
  // Grabbing above poleGrabMaxY is lowered to that height; a lower grab keeps its own.
  transform().setPosition({x - kT.poleGrabOffset, std::min(p.y, kT.poleGrabMaxY), 0});
  if (BoxCollider2D* c = coll.get()) c->setEnabled(false);
  world().tweens().moveY(gameObject(), WorldFrame::kFlagSlideEndY, kT.poleSlideTime, linearThen("MoveToCastle", x));
  if (GameObject* flag = flagObject.get()) {
    TweenParams p2;
    p2.ease = Ease::Linear;
    world().tweens().moveY(*flag, flag->transform().position().y - kT.flagDrop, kT.flagDropTime, p2);
  }
}

void PlayerController::MoveToCastle(float x) {
  WalkAnimation();
  // The target is measured from the pole, not from the player, who hangs poleGrabOffset to its
  // left and so walks that much further.
  world().tweens().moveX(gameObject(), x + kT.castleWalk, kT.castleWalkTime, linearThen("FinishCastle"));
}

void PlayerController::FinishCastle() {
  CancelWalkAnimation();
  if (!isDead) IdleAnimation();
  world().tweens().alpha(gameObject(), 0, kT.castleFadeTime, linearThen("ShowBonusLevel", false));
}

void PlayerController::ShowBonusLevel(bool complete) {
  gameComplete = complete;
  // The results follow at once only when levelBonus returns false.
  if (!events().levelBonus(complete)) LevelFinished(complete);
}

// A score exactly on a limit earns the higher count. With maxScore 1000, 599 gives 1 star, 600 to
// 749 give 2, and 750 or more give 3.
int PlayerController::StarsFor(int score, int maxScore) {
  const double s = score, m = maxScore;
  if (s < m * kTwoStarTenths / kTenths) return 1;
  if (s < m * kThreeStarTenths / kTenths) return 2;
  return 3;
}

void PlayerController::LevelFinished(bool) {
  GameManager& gm = GameManager::Instance();
  KeyValueStore& store = Prefs::store();
  gm.checkpointReached = false;
  events().levelFinishPanel();
  const std::string level = std::to_string(gm.CurrentLevel);
  // Read before the new score is stored, because ScoreCountUp still needs the old record.
  const int highScore = store.getInt(S::LevelKey(S::PrefsPoints, gm.CurrentLevel), 0);
  const int stars = StarsFor(gm.score, gm.maxScore);
  // Equalling the record does not count as a new one. Stars are saved only along with a new
  // record, so a weaker replay leaves them as they were.
  const bool newHighScore = gm.score > highScore;
  if (newHighScore) {
    store.setInt(S::LevelKey(S::PrefsPoints, gm.CurrentLevel), gm.score);
    store.setInt(S::LevelKey(S::PrefsStars, gm.CurrentLevel), stars);
  }
  const int next = gm.CurrentLevel + 1;
  // Only ever raised, so replaying an early level does not lock later ones again.
  if (next > store.getInt(S::PrefsMaxUnlockedLvl, 0) && next <= S::LevelsCount)
    store.setInt(S::PrefsMaxUnlockedLvl, next);
  store.setInt(S::LevelKey(S::PrefsUnlockedLevels, next), 1);
  store.setInt(S::PrefsCoins, gm.coins);
  // Stored as lives, a semicolon, then the level: 2 lives on level 5 becomes "2;5".
  store.setString(S::PrefsPlayerState, std::to_string(lifes) + ";" + level);
  store.flush();
  events().levelReward(stars);
  startSequence(ScoreCountUp(newHighScore, highScore), "ScoreCountUp");
}

Sequence PlayerController::ScoreCountUp(bool newHighScore, int highScore) {
  const GameManager& gm = GameManager::Instance();
  // Real-time waits keep the count running even if game time is stopped.
  co_await waitRealtime(kT.countUpDelay);
  const int score = gm.score;
  const int step = score / kT.countUpSteps;
  int counter = 0;
  for (;;) {
    co_await waitRealtime(kT.countUpStep);
    counter += step;
    // Same limits as StarsFor, tested on the running counter so that the stars appear during the
    // count. Each event is raised again on every later pass.
    if (counter >= gm.maxScore * kTwoStarTenths / kTenths) events().finishStar(1);
    if (counter >= gm.maxScore * kThreeStarTenths / kTenths) events().finishStar(2);
    // Leave before showing the counter, since the division's remainder can carry it past the
    // score: 105 in steps of 10 reaches 110. The exact score is sent after the loop.
    if (counter >= score) break;
    events().finishScore(counter);
  }
  if (newHighScore) {
    events().finishHighscore(S::newHighscoreText);
    events().sound(SoundId::Highscore);
  } else {
    events().finishHighscore(std::string(S::highscoreText) + " " + std::to_string(highScore));
  }
  events().finishScore(score);
  events().finishButtonsReady();
}

}  // namespace hq
