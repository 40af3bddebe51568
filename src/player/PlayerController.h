#pragma once
#include <string>
#include <vector>

#include "platform/audio/LazyClip.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "player/PlayerTuning.h"

namespace hq {

class Rigidbody2D;
class BoxCollider2D;
class SpriteRenderer;
class Collider2D;
class EnemyControllerBase;

/// One frame array per colour set: index 0 the normal look, 1 the fire look.
struct ArraySprite2D {
  std::vector<Sprite> array;
};
using FrameSets = std::vector<ArraySprite2D>;

/// The player character: movement and animation, contacts, life, bonus areas and the finish, shooting.
class PlayerController : public Behaviour {
 public:
  FrameSets idleFrames, jumpFrames, squatFrames, shotFrames, dieFrames, walkFrames, swimFrames;
  float animationSpeedSlow = kPlayerTuning.frameTimeSlow;
  float animationSpeedFast = kPlayerTuning.frameTimeFast;
  float moveVelocitySlow = kPlayerTuning.walkSpeed;
  float moveVelocityFast = kPlayerTuning.runSpeed;
  float moveVelocitySwimSlow = kPlayerTuning.swimSpeedStanding;
  float moveVelocitySwimFast = kPlayerTuning.swimSpeed;
  float growAnimationDelay = kPlayerTuning.growFlickerTime;
  std::string BulletPrefab = "bullet";
  std::string cameraColliderPrefab = "camera collider";
  std::string bubble = "bubble";
  Ref<GameObject> spriteObject;
  LazyClip DiamondClip;
  bool canShotNow = true;
  Ref<GameObject> cameraCollider;
  Ref<GameObject> backgroundObject;
  Ref<GameObject> flagObject;
  bool exitedBonus = false;
  float jumpDistance = kPlayerTuning.jumpSpeed;
  float jumpDistanceSwim = kPlayerTuning.swimStrokeSpeed;
  float animationSpeed = kPlayerTuning.frameTimeSlow;
  float moveVelocity = kPlayerTuning.walkSpeed;
  int playerColor = 0;
  bool canShot = false;
  bool isDead = false;
  int lifes = kPlayerTuning.startLives;
  Ref<Rigidbody2D> rigid;
  Ref<SpriteRenderer> render;
  Ref<BoxCollider2D> coll;
  bool canIncreaseJump = false;
  Vec3 bigScale = kPlayerTuning.bigScale;
  Vec3 bigSpriteScale{1, 1, 1};
  int currentFrame = 0;
  float jumpStart = 0;
  int feetContact = 0;
  bool walkActivated = false;
  bool growingUp = false;
  bool isProtected = false;
  bool isProtectedByStar = false;
  const FrameSets* currentFrameArray = nullptr;
  int currentFrameIndex = 0;
  bool collidesWithTrap = false;
  bool collidesWithBonusEnter = false;
  bool collidesWithBonusExit = false;
  float bonusEnterXPos = 0;
  bool isEnteringBonus = false;
  bool levelFinished = false;
  bool isSwimming = false;
  bool swimAnimationinished = true;
  bool walkRight = false;
  Ref<GameObject> ScoreText;
  int time = kPlayerTuning.levelTime;
  bool gameComplete = false;

  void awake() override;
  void start() override;
  void settleOnGround();
  void update() override;
  void fixedUpdate() override;

  // Movement and animation.
  void StartWalk(bool GoLeft);
  void CancelWalk();
  void ChangeVelocity();
  void RunFast();
  void CancelRunFast();
  void Jump();
  void cancelCanIncreaseJump();
  void IncreaseJump();
  void JumpEnemy();
  void Squat();
  void Flip(bool GoLeft);
  bool isFlipped() const;
  bool isFalling() const;
  float GetYVelocity() const;
  void DecreaseFeetContact();
  void IncreaseFeetContact() { ++feetContact; }
  void setRendererSprite(const FrameSets& array, int index);
  void WalkAnimation();
  void CancelWalkAnimation();
  void ResumeWalkAnimation();
  void IdleAnimation();
  void SetJumpFrame();
  void SetSquatFrame();
  Sequence SwimAnimation();
  void CancelMoveInvoke();

  // Feet trigger.
  void TriggerEnter2DPlayerFeet(Collider2D& other);
  void TriggerStay2DPlayerFeet(Collider2D& other);
  void TriggerExit2DPlayerFeet(Collider2D& other);

  // Body contacts (from the body trigger child).
  /// A contact started: enemies, pickups, traps, checkpoints, pipes, the balloon, the clouds exit, the flag.
  void TriggerEnter2D(Collider2D& other);
  /// A contact ended: traps and pipes. Runs while dead too.
  void TriggerExit2D(Collider2D& other);
  /// True when both carry a box and the player's feet are closer to the top middle of `other`'s box
  /// than half of the two declared box widths together: the player is coming down on it.
  bool isOverOtherObject(const GameObject& other) const;
  /// Tints the finish bonus text white with this alpha.
  void UpdateScoreTextAlpha(float value);

  // Life, power-ups and death.
  /// One more life (at most 3), fire power and the growth flicker.
  void IncreaseLife();
  /// Sets the lives; from 2 up also fire power and the growth flicker.
  void IncreaseLifeTo(int life);
  /// Loses the power-up, or dies when there is none.
  void DecreaseLife();
  /// Star protection: step 0 starts it, every later step flashes the tint once more.
  void StartProtectedByStar(int i);
  /// Ends star protection and clears the tint.
  void DisableProtectedByStar();
  /// Normal look (colour set 0) or fire look (1); redraws the frame shown.
  void ChangeFrames(bool normalState);
  /// Gives or takes the fire power.
  void setCanShot(bool value);
  /// Lives left: 0 dead, 1 normal, 2 or 3 powered up.
  int GetLifesCount() const { return lifes; }
  /// True from the start of the death sequence until a revive.
  bool GetDead() const { return isDead; }
  /// Back to life at the last checkpoint.
  void Revive();
  /// Starts the death sequence (once); with `addForce` the player is knocked up and through the floor.
  void Die(bool addForce);

  // Shooting.
  /// Coins a shot costs without the fire power.
  static constexpr int kShotPrice = kPlayerTuning.shotPrice;
  /// Fires one fireball when the fire button has been let go since the last shot; without the fire
  /// power it costs kShotPrice coins, or flashes the coin counter when they are short.
  void Shot();
  /// Back to the walking, standing or airborne frame after the shot frame.
  void resumeAfterShot();

  // Bonus areas, the level timer and the level finish.
  void startTimer();
  void StopTimer();
  void CountDown();
  /// Going down a pipe when standing still on one; true when a pipe move started.
  bool TryEnterPipe();
  void MoveToBonus();
  void MoveToClouds();
  void ExitBonus();
  void ExitBonusFinish();
  void ExitBonusBase(float x, float y);
  void LevelFinish(float x);
  void MoveToCastle(float x);
  void FinishCastle();
  void ShowBonusLevel(bool gameComplete);
  void LevelFinished(bool gameComplete);
  bool isLevelFinished() const { return levelFinished; }
  /// Stars for a score against the level's best reachable score: 1, 2 or 3.
  static int StarsFor(int score, int maxScore);
  Sequence ScoreCountUp(bool newHighScore, int highScore);

  /// Horizontal and vertical velocity of the body.
  Vec2 velocity() const;

 private:
  // Contacts and life.
  struct Contacts;  // the body contacts: one handler per tag, in tables
  void EnemyContact(EnemyControllerBase& e);
  bool cameDown() const;    // falling now, or moved down in the physics step that made the contact
  Vec2 stepMotion() const;  // how far the body moved in the last physics step
  void CheckpointContact(Collider2D& checkpoint);
  void BaloonRide(GameObject& balloon);
  void FinishFlagContact(Collider2D& flag);
  void redrawFrame();
  Sequence GrowAnimation();
  Sequence HitBlink();
  Sequence DieSequence(bool addForce);
  Sequence DieFlash();
  void keepInSight();
  void DieEnding();
  int starTweenId_ = 0;      // the star's running tint, so its end stops that alone
  float spriteLift_ = 0;     // how far a pit death raised the drawing, undone by the revive
  bool missedKeys_ = false;  // time stood still for a frame: key edges went by unheard
  void followHeldKeys();
  // Forgiving jumps: when the feet last left the ground without a jump, and when a jump was pressed in
  // the air; both "never" until they happen.
  static constexpr double kLongAgo = -1e9;
  double leftGroundAt_ = kLongAgo;
  double jumpWantedAt_ = kLongAgo;
  bool jumpedFromGround_ = false;
  bool forgivenJump();
  void takeBufferedJump();
  int restFrames_ = 0;  // physics steps in a row held still with no ground under the feet
  bool restingOnACorner() const;

  void setVelocity(Vec2 v);
  bool isDynamic() const;
  bool isShowing(const FrameSets& array, int index) const;
  int frameCount(const FrameSets& array) const;
};

}  // namespace hq
