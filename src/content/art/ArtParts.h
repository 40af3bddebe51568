#pragma once
#include <vector>

#include "content/art/SpriteSheet.h"

// Each category of art adds its sprites to the table; SpriteSheet.cpp calls them in one list.
namespace hq::art {

/// The player in both colour sets ("player/normal/…", "player/fire/…").
void addPlayerArt(std::vector<SpriteDef>& out);
/// Tiles of every world look ("tiles/<look>/<tile>").
void addTerrainArt(std::vector<SpriteDef>& out);
/// Blocks, rewards, platforms, finish and small objects.
void addWorldArt(std::vector<SpriteDef>& out);
/// Scrolling background layers of every look ("background/<look>/<layer>").
void addBackgroundArt(std::vector<SpriteDef>& out);
/// Every enemy kind ("enemy/<kind>/<anim>/<n>" and the special pieces such as "enemy/chain/link").
void addEnemyArt(std::vector<SpriteDef>& out);
/// The eight bosses and their projectiles ("boss/<1..8>/<anim>/<n>").
void addBossArt(std::vector<SpriteDef>& out);
/// Buttons, panels, HUD icons, touch pad, loading pictures and the application icon ("ui/…").
void addInterfaceArt(std::vector<SpriteDef>& out);

}  // namespace hq::art
