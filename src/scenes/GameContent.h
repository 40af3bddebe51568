#pragma once
#include <string_view>

namespace hq {

class World;

/// File name of the progress store inside the data folder.
inline constexpr std::string_view kStoreFileName = "progress.db";

/// Registers every template and scene of the game (idempotent).
void registerGameContent();
/// Builds the in-game panels and their controller.
void buildGameMenus(World& w);
/// Builds the on-screen direction pad and action buttons (in the HUD's control layer when there is one).
void buildTouchControls(World& w);
/// The menu scene: title menu, level selection, store and the dialog layer.
void buildMenuScene(World& w);
/// The popup, toast and level-selection templates.
void registerMenuTemplates();
/// A pulsing frame around the focused button, on a canvas of this order (negative: over everything).
void buildFocusOutline(World& w, int order);
/// What the pre-level start button does: time scale 1, the level timer and the music start.
void startPlay(World& world);

}  // namespace hq
