#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// The controller every enemy and boss carries.
class EnemyControllerBase : public Behaviour {
 public:
  /// Vertical adjustment applied when the loader places the enemy.
  float adjustYPos = 0;
  int lifes = 1;
};

}  // namespace hq
