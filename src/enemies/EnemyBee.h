#pragma once
#include "enemies/EnemyOscillator.h"

namespace hq {

/// A bee: hovers up and down over a short height once the camera has woken it, and freezes where it
/// is when it dies.
class EnemyBee : public EnemyOscillator {
 public:
  /// Seconds of each leg.
  float delay = 3.f;
  /// How far above its start it rises.
  float moveDistance = 1.f;

  void moveUp() override;
  void moveDown() override;
  void start() override;
  void update() override;
};

/// The bee kind's own motion.
void addBeeMotion(GameObject& bee);

}  // namespace hq
