#pragma once
#include "enemies/EnemyControllerBase.h"

namespace hq {

/// A ghost: drifts down once the camera comes near, and at the player's height sweeps across the
/// screen to the left and is gone.
class EnemyGhost : public Behaviour {
 public:
  EnemyGhost();

  /// Starts descending when its x is less than this far to the right of the camera.
  float startWhenDistance = 400.f;
  /// Descending.
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  /// The sweep has been set off.
  bool startedAttack = false;

  /// Removes the ghost at the end of its sweep.
  void DisableEnemy();

  void awake() override;
  void update() override;

 private:
  Sequence startAttack();
};

/// The ghost kind's own motion.
void addGhostMotion(GameObject& ghost);

}  // namespace hq
