#pragma once
#include "enemies/EnemyOscillator.h"

namespace hq {

/// A fireball: waits out of sight below the level and leaps up to near the top of the view and
/// back, head first both ways, every few seconds.
class EnemyFireball : public EnemyOscillator {
 public:
  /// Seconds it waits below before every leap after the first.
  float delay = 2.f;
  /// Seconds before the next leap; the first one is random so fireballs side by side do not leap together.
  float delayInit = 0;

  void moveUp() override;
  void moveDown() override;
  void start() override;
  void update() override;
};

/// The fireball kind's own motion.
void addFireballMotion(GameObject& fireball);

}  // namespace hq
