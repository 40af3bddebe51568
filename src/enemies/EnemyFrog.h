#pragma once
#include <vector>

#include "enemies/EnemyControllerBase.h"

namespace hq {

/// A frog: rests, leaps forward every few seconds and stops where its feet touch the ground again.
/// Its controller supplies waking, lives and death; this only moves it.
class EnemyFrog : public Behaviour {
 public:
  EnemyFrog();

  /// Horizontal speed of a leap, units per second.
  float xVel = 10.f;
  /// Vertical launch speed of a leap, units per second.
  float yVel = 10.f;
  /// Frames shown one after the other during a leap.
  std::vector<Sprite> jumpSprites;
  Ref<Rigidbody2D> rigid;
  Ref<SpriteRenderer> render;
  /// The leap rhythm is running.
  bool started = false;
  Ref<EnemyControllerBase> baseScript;

  /// One leap in the facing direction.
  void Jump();
  /// The foot sensor started touching `other`: a landing when it is ground.
  void TriggerEnter2D(Collider2D& other);

  void awake() override;
  void update() override;

 private:
  Sequence jumpAnimation();
};

/// The frog's foot sensor: tells the frog what its feet touch.
class EnemyFrogTrigger : public Behaviour {
 public:
  /// The frog the sensor belongs to.
  Ref<GameObject> mainEnemy;
  void onTriggerEnter2D(Collider2D& other) override;
};

/// The frog kind's own motion: the leaping behaviour and a foot sensor under the solid box.
void addFrogMotion(GameObject& frog);

}  // namespace hq
