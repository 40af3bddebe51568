#pragma once
#include "platform/core/World.h"

namespace hq {

class GameMenusController;

/// The panel before play: the level's name, the boosts on offer and the start button. Returns it.
GameObject* buildPreLevelBoosts(World& w, Transform& root, GameMenusController& m);
/// The revive panel, the in-game boost panel and the HUD's boost button, under `root`.
void buildEconomyPanels(World& w, Transform& root, GameMenusController& m);

}  // namespace hq
