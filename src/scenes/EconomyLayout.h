#pragma once
#include "platform/core/World.h"

namespace hq {

class GameMenusController;

/// The revive panel, the two boost panels and the HUD's boost button, under `root`.
void buildEconomyPanels(World& w, Transform& root, GameMenusController& m);

}  // namespace hq
