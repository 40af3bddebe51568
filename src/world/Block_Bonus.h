#pragma once
#include "platform/core/GameObject.h"
#include "registry/Enums.h"

namespace hq {

/// A bonus block hit from below releases its reward.
class Block_Bonus : public Behaviour {
 public:
  Enums::BonusType type = Enums::BonusType::Coin;
};

/// An invisible block that appears when hit from below.
class Block_Bonus_Hidden : public Behaviour {
 public:
  Enums::BonusType type = Enums::BonusType::Coin;
};

}  // namespace hq
