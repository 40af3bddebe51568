#pragma once
#include "platform/core/TriggerRelay.h"
#include "world/Stand_Destroy_Block.h"

namespace hq {

/// The trigger on top of an ice block: passes what lands on it and leaves it to the block.
using Stand_Destroy_Block_Top = TriggerRelayTo<Stand_Destroy_Block, &Stand_Destroy_Block::TriggerEnter2D, nullptr,
                                               &Stand_Destroy_Block::TriggerExit2D>;

}  // namespace hq
