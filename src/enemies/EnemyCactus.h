#pragma once
#include "enemies/EnemyControllerBase.h"

namespace hq {

/// A cactus that rises out of the ground and sinks back on a fixed rhythm, but only starts a rise
/// while the player keeps away from it.
class EnemyCactus : public Behaviour {
 public:
  EnemyCactus();

  /// How far it rises, units.
  float moveYDistance = 5.f;
  /// Seconds of one rise or one sink.
  float moveTime = 1.5f;
  /// Seconds waited before each rise attempt and before each sink.
  float moveDelay = 3.f;
  /// Hidden (lowest) height.
  float initY = 0;
  /// Raised height.
  float moveToY = 0;
  Ref<EnemyControllerBase> baseScript;
  bool started = false;
  /// The rhythm has begun.
  bool firstStart = false;

  /// Waits and rises as soon as the player is far enough away.
  void startMovement();
  /// Sinks back after a while.
  void moveBack();

  void start() override;
  void update() override;

 private:
  Sequence riseWhenClear();
};

/// The cactus kind's own motion.
void addCactusMotion(GameObject& cactus);

}  // namespace hq
