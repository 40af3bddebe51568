#pragma once
#include "platform/core/TriggerRelay.h"
#include "world/Block_Bonus_Hidden.h"

namespace hq {

/// The trigger under a hidden block: passes contacts to the block.
using BonusBlockHiddenTrigger = TriggerRelayTo<Block_Bonus_Hidden, &Block_Bonus_Hidden::TriggerEnter2D>;

}  // namespace hq
