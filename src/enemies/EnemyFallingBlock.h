#pragma once
#include "enemies/EnemyControllerBase.h"

namespace hq {

/// A heavy block that hangs until the player passes under or over it, drops, and once it has landed
/// is a piece of solid ground.
class EnemyFallingBlock : public Behaviour {
 public:
  /// Horizontal distance to the player at which it drops.
  float activateOnDistance = 4.f;
  /// Its hurting trigger, removed when it lands.
  Ref<GameObject> trigger;
  /// Shown while it hangs and falls.
  Sprite fallDownSprite;
  /// Shown once it has landed: the picture it was built with.
  Sprite feltDownSprite;
  Ref<Rigidbody2D> rigid;
  /// It has been let go.
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  Ref<SpriteRenderer> render;

  void awake() override;
  void update() override;
  void onCollisionEnter2D(const Collision2D& c) override;
};

/// The falling block kind's own motion.
void addFallingBlockMotion(GameObject& block);

}  // namespace hq
