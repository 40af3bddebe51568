#pragma once
#include "platform/core/TriggerRelay.h"
#include "world/Block_Bonus.h"

namespace hq {

/// The trigger under a bonus block, where a jumping player's head arrives: passes contacts to the block.
using BonusBlockTrigger = TriggerRelayTo<Block_Bonus, &Block_Bonus::TriggerEnter2D>;

}  // namespace hq
