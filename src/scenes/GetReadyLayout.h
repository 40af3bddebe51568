#pragma once
#include "platform/core/World.h"

namespace hq {

class AnimateStartGame;

/// The get-ready screen over the level, shown as the scene starts; its loading screen is set by the caller.
AnimateStartGame& buildGetReady(World& w, Transform& root);

/// The store panel (the menu's and the level's): its coin balance, the free-coin offer and the close
/// button. Returns the panel, hidden.
GameObject& buildStorePanel(World& w, Transform& root, const char* name);

}  // namespace hq
