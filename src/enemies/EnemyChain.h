#pragma once
#include "enemies/EnemyControllerBase.h"

namespace hq {

/// A chain with a spiked ball that turns about its anchor once the camera has come near.
class EnemyChain : public Behaviour {
 public:
  /// Degrees per second.
  float rotateAngle = 1.f;
  /// Keeps the speed and direction it was given instead of picking its own.
  bool StaticSpeed = false;
  /// +1 turns clockwise, -1 counter-clockwise.
  int direction = 1;
  Ref<EnemyControllerBase> baseScript;

  void awake() override;
  void start() override;
  void update() override;
};

/// The chain kinds' own motion: the whole chain hurts, and it turns about the anchor.
void addChainMotion(GameObject& chain);

}  // namespace hq
