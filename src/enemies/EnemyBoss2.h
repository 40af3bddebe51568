#pragma once
#include <vector>

#include "enemies/EnemyControllerBase.h"
#include "platform/audio/AudioClip.h"

namespace hq {

/// The leaping boss: runs, crouches every few seconds and leaps the way it faces, running on after
/// it lands. Its controller supplies the walk, lives and death.
class EnemyBoss2 : public Behaviour {
 public:
  EnemyBoss2();

  /// Horizontal leap speed, units per second; also its running speed after the first leap.
  float xVel = 10.f;
  /// Vertical leap speed, units per second.
  float yVel = 10.f;
  /// The first one is the crouch picture.
  std::vector<Sprite> jumpSprites;
  Ref<Rigidbody2D> rigid;
  Ref<SpriteRenderer> render;
  /// The leap rhythm has been started.
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  /// Set on the first landing.
  bool firstGround = false;
  AudioClipPtr jumpClip, fightClip, groundClip;

  /// The crouch before a leap.
  void Jump();
  /// The leap itself.
  void AddVelocity();
  /// The landing sensor started touching `other`.
  void TriggerEnter2D(Collider2D& other);

  void awake() override;
  void update() override;
};

/// The leaping boss's landing sensor under its feet.
class EnemyBossTrigger : public Behaviour {
 public:
  /// The boss the sensor belongs to.
  Ref<GameObject> mainEnemy;
  void onTriggerEnter2D(Collider2D& other) override;
};

/// The fight, the leaps and the landing sensor.
void addBoss2Motion(GameObject& boss);

}  // namespace hq
