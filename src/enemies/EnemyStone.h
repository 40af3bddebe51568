#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// A stone that drops straight down from where it appears.
class EnemyStone : public Behaviour {
 public:
  void awake() override;
};

/// The stone kind's own motion.
void addStoneMotion(GameObject& stone);

}  // namespace hq
