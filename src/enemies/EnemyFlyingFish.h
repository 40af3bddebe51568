#pragma once
#include "enemies/EnemyOscillator.h"

namespace hq {

/// A flying fish: when the player comes within a few units, whatever its height, it leaps up to near
/// the top of the view, hangs there, drops back and rests before it can leap again.
class EnemyFlyingFish : public EnemyOscillator {
 public:
  EnemyFlyingFish();

  /// Seconds it hangs at the top before dropping.
  float delayGoDown = 3.f;
  /// Seconds per unit of height on the way up.
  float moveSpeedUp = 2.f;
  /// Seconds per unit of height on the way down.
  float moveSpeedDown = 1.f;
  /// Kept for the template's sake; the leap starts at once.
  float delayInit = 0;
  /// Seconds of the leap up.
  float timeUp = 0;
  /// Seconds of the drop.
  float timeDown = 0;
  /// Ready to leap.
  bool canAttack = true;

  void moveUp() override;
  void moveDown() override;
  /// Back down: rests, then is ready again.
  void reset();
  /// Ready to leap again.
  void enableAttack();
  void start() override;
  void update() override;
};

/// The flying fish kind's own motion.
void addFlyingFishMotion(GameObject& fish);

}  // namespace hq
