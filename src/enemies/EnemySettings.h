#pragma once
#include <string>

#include "platform/core/Math.h"

namespace hq {

/// How one enemy kind plays: the controller's tuning, under the names the controller uses. The
/// controller is built on it, so a kind's row is copied in as a whole. Defaults are the controller's.
struct EnemySettings {
  /// Walking speed, units per second.
  float movementVelocity = 3.5f;
  /// Seconds between animation frames; 0 or less switches the walk animation off.
  float animationSpeed = 0.05f;
  /// Seconds a dead enemy stays fully visible before it fades.
  float waitSecondsToAnimateDie = 1.0f;
  /// Duration of the death fade-out.
  float dieFadeOutDuration = 1.0f;
  /// Vertical adjustment applied when the loader places the enemy.
  float adjustYPos = 0;
  /// Seconds between coming into camera range and starting to move.
  float movemeneDelay = 0;
  /// Remaining lives; dead below 1.
  int lifes = 1;
  /// Reacts to other enemies (turns at them, kills them while sliding).
  bool collidesWithOtherEnemies = true;
  /// A non-lethal hit blinks the enemy and protects it for 0.8 s.
  bool animateWhenDecreaseLife = false;
  /// Hurting the player by touch costs the enemy a life (or removes it).
  bool decreaseLifeWhenCollidedWithPlayer = false;
  /// A multi-frame death animation leaves the enemy in place.
  bool dontDestroyWhenDie = false;
  /// Stomps, bullets and shells can hurt it (bumped blocks and the star always can).
  bool isKillable = true;
  /// A stomp costs it a life.
  bool isKillableByStomp = true;
  /// A player bullet hurts it.
  bool isKillableByBullet = true;
  /// The star-protected player kills it by touch.
  bool isKillableWhenPlayerProtectedByStar = true;
  /// Turns round when its horizontal speed drops to zero (it ran into a wall).
  bool startWalkAfterCreate = true;
  /// Boss: 7000 points, turns at markers even when kinematic, the star costs it one life.
  bool isBoss = false;
  /// One bullet kills it outright; otherwise a bullet costs one life.
  bool firstBulletKill = true;
  /// A kill from outside knocks it off upside down.
  bool flipAfterDieByBullet = true;
  /// Removed at once, without a death sequence, on the kills that allow it.
  bool DestroyImmediatelyAfterDie = false;
  /// Shell enemy: stopped, it can be kicked and slides.
  bool canSlide = false;
  /// A hit that leaves exactly this many lives (above 0) stuns it instead of blinking.
  int pauseEnemyWhenLifesCount = 0;
  /// The body is made kinematic at creation.
  bool isKinematic = false;
  /// Fires projectiles between walk cycles.
  bool canShot = false;
  /// Shot animations played in one firing pause.
  int shotCount = 1;
  /// Shot frame that releases a projectile; negative means the last one.
  int shotOnFrame = -1;
  /// A dead enemy drops through the floor instead of fading.
  bool fallDownAfterDie = false;
  /// Walk loops between firing pauses; below 1 no firing.
  int shotEveryLoopCount = -1;
  /// Where a projectile appears, relative to the enemy (not mirrored with the facing).
  Vec2 spawnBulletAtPosition{0, 0};
  /// Template slot of the projectile created when firing.
  std::string BulletPrefab{};
  /// Speed of a kicked shell.
  float slideVelocity = 19.0f;
  /// Seconds a stunned enemy stays stopped before it walks again.
  float increaseLifeTime = 5.0f;
};

}  // namespace hq
