#pragma once
#include <string_view>
#include <vector>

#include "content/art/SpriteSheet.h"

// Each category of art adds its sprites to the table; SpriteSheet.cpp calls them in one list.
namespace hq::art {

/// The player in both colour sets ("player/normal/…", "player/fire/…").
void addPlayerArt(std::vector<SpriteDef>& out);
/// Tiles of every world look ("tiles/<look>/<tile>").
void addTerrainArt(std::vector<SpriteDef>& out);
/// The tiles and pipes of one look alone; nothing for an unknown look.
void addTerrainArt(std::vector<SpriteDef>& out, std::string_view look);
/// Blocks, rewards, platforms, finish and small objects.
void addWorldArt(std::vector<SpriteDef>& out);
/// Scrolling background layers of every look ("background/<look>/<layer>").
void addBackgroundArt(std::vector<SpriteDef>& out);
/// Every enemy kind ("enemy/<kind>/<anim>/<n>" and the special pieces such as "enemy/chain/link").
void addEnemyArt(std::vector<SpriteDef>& out);
/// The eight bosses and their projectiles ("boss/<1..8>/<anim>/<n>").
void addBossArt(std::vector<SpriteDef>& out);
/// One boss (1..8) and its projectiles alone.
void addBossArt(std::vector<SpriteDef>& out, int boss);
/// Buttons, panels, HUD icons, touch pad, loading pictures and the application icon ("ui/…").
void addInterfaceArt(std::vector<SpriteDef>& out);
/// The interface without the loading pictures and the icon: buttons, panels, HUD, pad, roulette.
void addInterfaceControls(std::vector<SpriteDef>& out);
/// The loading picture of one world (1..4), "ui/loading/world<n>".
void addLoadingArt(std::vector<SpriteDef>& out, int world);
/// The application icon at 256 and 64 pixels ("ui/icon/…").
void addIconArt(std::vector<SpriteDef>& out);

}  // namespace hq::art
