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
/// The menu scene: a title and a start button until the full main menu arrives.
void buildMenuScene(World& w);
/// What the pre-level start button does: time scale 1, the level timer and the music start.
void startPlay(World& world);

}  // namespace hq
