#pragma once
#include "platform/core/TriggerRelay.h"
#include "world/DestroyBlock.h"

namespace hq {

/// The trigger under a brick: passes what touches it to the brick.
using DestroyBlockTrigger = TriggerRelayTo<DestroyBlock, &DestroyBlock::TriggerEnter2D>;

}  // namespace hq
