#pragma once
#include <string>
#include <vector>

#include "enemies/EnemySettings.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "registry/MapConfigurable.h"

namespace hq {

/// The controller every enemy and boss carries: waking, walking, turning, animation, firing, lives,
/// shells and every way of dying. Special enemies keep their own motion beside it.
class EnemyControllerBase : public Behaviour, public EnemySettings, public MapConfigurable {
 public:
  /// Registers the steps that are scheduled or messaged by name.
  EnemyControllerBase();

  // ---- tuning: the fields of EnemySettings, copied from the kind's row by the template ------------
  /// Walk frames; none makes a non-walker.
  std::vector<Sprite> walkSprites;
  /// Death frames: one is the dead or shell picture, several an animation.
  std::vector<Sprite> dieSprites;
  /// Shot frames.
  std::vector<Sprite> ShotSprites;
  /// Frames cycled every animationSpeed seconds while a kicked shell slides (none: the die picture stays).
  std::vector<Sprite> shellSprites;

  // ---- state ---------------------------------------------------------------------------------
  /// True when it has walk frames (set at creation).
  bool isWalkable = false;
  /// Walk loops completed since the last firing pause.
  int walkLoopsCount = 0;
  /// Woken by the camera.
  bool started = false;
  /// Its physics body.
  Ref<Rigidbody2D> rigid;
  /// Its sprite renderer (on the object or a child).
  Ref<SpriteRenderer> render;
  /// Unused: the controller shows its own frames.
  Ref<Component> animator;
  /// Its solid box collider.
  Ref<BoxCollider2D> coll;
  /// Frame index shared by the walk and shot animations.
  int currentFrame = 0;
  /// A kicked shell on the move.
  bool isSliding = false;
  /// Movement reactions suspended (dormant, standing, stunned).
  bool paused = false;
  /// Blinking after a hit: cannot be hurt.
  bool isProtected = false;
  /// Shot animations done in the current firing pause.
  int shotCountDone = 0;

  // ---- queries ---------------------------------------------------------------------------------
  /// True once woken.
  bool Started() const { return started; }
  /// True when out of lives.
  bool isDead() const { return lifes < 1; }
  /// True while movement reactions are suspended.
  bool isPaused() const { return paused; }
  /// Suspends or restores movement reactions.
  void setPaused(bool pause) { paused = pause; }
  /// True while a kicked shell slides.
  bool GetSliding() const { return isSliding; }
  /// True while blinking after a hit.
  bool GetProtected() const { return isProtected; }
  /// True when facing right (the sprite is mirrored).
  bool isFlipped() const;
  /// True when |camera x - x| <= 0.55 x camera width.
  bool inCameraRange() const;

  // ---- operations ------------------------------------------------------------------------------
  /// Reverses the walking direction, decided by the facing alone.
  void Flip();
  /// Sets the facing only: left when `GoLeft`.
  void Flip(bool GoLeft);
  /// Takes one life: death, stun or blink.
  void DecreaseLife();
  /// Takes every life and dies.
  void DecreaseLifeToZero();
  /// Adds one life.
  void IncreaseLife();
  /// Runs the death sequence that fits the kind.
  void Die();
  /// Killed from outside: knocked off upside down (or removed, or the ordinary death).
  void DieFlipVertical();
  /// Deactivates the object, then destroys it.
  void DisableEnemy();
  /// Freezes it: no tweens, no steps, kinematic and still.
  void StopMovement();
  /// Schedules ResumeMovement after increaseLifeTime seconds.
  void ResumeMovementInvoke();
  /// Gets back the stun's life and walks again.
  void ResumeMovement();
  /// Turns a stopped shell into a sliding one, left when `left`.
  void Slide(bool left);
  /// Wakes it and starts walking.
  void BeginWalk();
  /// Sets the walking velocity and starts the walk animation.
  void StartWalk();
  /// Dynamic body, gravity 1, solid collider.
  void ResetRigid();
  /// The walking (or sliding) velocity; reversed when `flip`.
  Vec2 GetVelocity(bool flip) const;
  /// A contact started (from the trigger companion).
  void TriggerEnter2D(Collider2D& other);
  /// A contact started or lasts (from the trigger companion).
  void TriggerStay2D(Collider2D& other);
  /// One walk frame; reschedules itself.
  void WalkAnimation();
  /// One shot frame; reschedules itself.
  void ShotAnimation();
  /// Creates the projectile.
  void InstatiateBullet();
  /// One stage `i` (0..8) of the hit blink.
  void DecreaseLifeAnimation(int i);
  /// Points, then the death frames or the fade.
  void DieAnimation(bool fadeOut);
  /// Shell death: the dead picture sinking through the floor.
  void DieAnimationFallDown();
  /// Each death frame for animationSpeed seconds, then removal.
  Sequence DieAnimationLong(bool fadeOut);
  /// Waits, fades to nothing, then removal.
  Sequence FadeOut();

  /// Placed from a level map: stands by adjustYPos and at the player's depth.
  void configure(const tmx::Properties& props) override;

  // ---- engine hooks ---------------------------------------------------------------------------
  /// Creation: fetches its parts, dormant and paused until the camera comes near.
  void awake() override;
  /// Spins a sliding shell.
  void update() override;
  /// Wakes near the camera, turns at walls, removes itself below the floor of the world.
  void fixedUpdate() override;

 private:
  void show(const Sprite& s);
  void addDeathPoints();
  /// A sliding shell meets another enemy.
  void SlideInto(Collider2D& other);
  /// A player shot touches it; the shot is spent either way.
  void TakeShot(Collider2D& other);
  /// What a shot that lands does: removal, death or one life less.
  void DieOrHurtByShot();
  float gravityAtCreation_ = 1;  // what ResetRigid restores
  float shellClock_ = 0;
  size_t shellFrame_ = 0;
};

/// Trigger companion: follows the enemy and forwards its trigger contacts to the enemy's controller.
class EnemyTriggerController : public Behaviour {
 public:
  /// The enemy whose controller receives the contacts.
  Ref<GameObject> enemy;
  /// Its own box collider, a trigger.
  Ref<BoxCollider2D> collider;

  /// Takes the enemy's box size and offset and its position.
  void awake() override;
  /// Forwards as TriggerEnter2D, then TriggerStay2D.
  void onTriggerEnter2D(Collider2D& other) override;
  /// Forwards as TriggerStay2D.
  void onTriggerStay2D(Collider2D& other) override;

 private:
  EnemyControllerBase* target();
  Ref<EnemyControllerBase> controller_;
};

/// Turn-around marker: switches itself off while it overlaps another marker.
class EnemyObstacle : public Behaviour {
 public:
  /// Another marker arrived: stand down.
  void onTriggerEnter2D(Collider2D& other) override;
  /// Another marker left: stand up again.
  void onTriggerExit2D(Collider2D& other) override;
};

}  // namespace hq
