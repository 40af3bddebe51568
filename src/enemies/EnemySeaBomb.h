#pragma once
#include "enemies/EnemyOscillator.h"

namespace hq {

/// A sea bomb: bobs up and down a little once woken, and blows up when its life is gone.
class EnemySeaBomb : public EnemyOscillator {
 public:
  /// Kept for the template's sake; the legs take a fixed second.
  float delay = 3.f;
  /// How far above its start it rises.
  float moveDistance = 1.f;
  /// Seconds before each rise.
  float delayInit = 0;
  /// It has blown up.
  bool stoped = false;

  void moveUp() override;
  void moveDown() override;
  void start() override;
  void update() override;
};

/// The sea bomb kind's own motion.
void addSeaBombMotion(GameObject& bomb);

}  // namespace hq
