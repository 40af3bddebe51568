#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace hq {

class Rigidbody2D;
class BoxCollider2D;
class SpriteRenderer;
class Collider2D;

/// One frame array per colour set: index 0 the normal look, 1 the fire look.
struct ArraySprite2D {
  std::vector<Sprite> array;
};
using FrameSets = std::vector<ArraySprite2D>;

/// The player character: movement and animation, contacts, life, bonus areas and the finish, shooting.
class PlayerController : public Behaviour {
 public:
  FrameSets idleFrames, jumpFrames, squatFrames, shotFrames, dieFrames, walkFrames, swimFrames;
  float animationSpeedSlow = 0.15f;
  float animationSpeedFast = 0.05f;
  float moveVelocitySlow = 11;
  float moveVelocityFast = 18;
  float moveVelocitySwimSlow = 5;
  float moveVelocitySwimFast = 8;
  float growAnimationDelay = 0.06f;
  std::string BulletPrefab = "bullet";
  std::string cameraColliderPrefab = "camera collider";
  std::string bubble = "bubble";
  Ref<GameObject> spriteObject;
  std::string DiamondClip = "diamond";
  bool canShotNow = true;
  Ref<GameObject> cameraCollider;
  Ref<GameObject> backgroundObject;
  Ref<GameObject> flagObject;
  bool exitedBonus = false;
  float jumpDistance = 22;
  float jumpDistanceSwim = 17;
  float animationSpeed = 0.15f;
  float moveVelocity = 11;
  int playerColor = 0;
  bool canShot = false;
  bool isDead = false;
  int lifes = 1;
  Ref<Rigidbody2D> rigid;
  Ref<SpriteRenderer> render;
  Ref<BoxCollider2D> coll;
  bool canIncreaseJump = false;
  Vec3 bigScale{1.1f, 1.1f, 1};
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
  int time = 400;
  bool gameComplete = false;

  void awake() override;
  void start() override;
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

  // Life (the full death sequence builds on these).
  void Die(bool knockUp);
  void DecreaseLife();
  void Shot();

  /// Horizontal and vertical velocity of the body.
  Vec2 velocity() const;

 private:
  void setVelocity(Vec2 v);
  bool isDynamic() const;
  bool isShowing(const FrameSets& array, int index) const;
  int frameCount(const FrameSets& array) const;
};

/// The feet trigger on the child tagged "PlayerFeet": forwards its contacts to the player.
class PlayerFeetController : public Behaviour {
 public:
  Ref<GameObject> player;
  Ref<PlayerController> playerController;
  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerStay2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;
};

}  // namespace hq
