#pragma once
#include "platform/core/TriggerRelay.h"
#include "player/PlayerController.h"

namespace hq {

/// The feet trigger on the child tagged "PlayerFeet": hands its contacts to the player, which counts
/// the ground under it.
using PlayerFeetController =
    TriggerRelayTo<PlayerController, &PlayerController::TriggerEnter2DPlayerFeet,
                   &PlayerController::TriggerStay2DPlayerFeet, &PlayerController::TriggerExit2DPlayerFeet>;

}  // namespace hq
