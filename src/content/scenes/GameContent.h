#pragma once
#include <string_view>

namespace hq {

class World;

/// File name of the progress store inside the data folder.
inline constexpr std::string_view kStoreFileName = "progress.db";

/// Registers every template and scene of the game (idempotent).
void registerGameContent();
/// What the pre-level start button does: time scale 1, the level timer and the music start.
void startPlay(World& world);

}  // namespace hq
