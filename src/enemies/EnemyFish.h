#pragma once
#include "enemies/EnemyControllerBase.h"

namespace hq {

/// A fish of the water bonus area: its controller swims it left, and it is gone at the area's left end.
class EnemyFish : public Behaviour {
 public:
  Ref<EnemyControllerBase> baseScript;

  void awake() override;
  void update() override;
};

/// The sea fish kind's own motion.
void addFishMotion(GameObject& fish);

}  // namespace hq
