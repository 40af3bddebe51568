/*
 * Gives each object tag one shared text constant, so setting a tag and testing for it use the same
 * spelling.
 */
#pragma once

namespace hq::Tags {

// The one table of tags by which every contact recognises the other object.
inline constexpr const char* Player = "Player";
// These are plain character pointers: == between two of them compares addresses, so compare the
// text, for instance through std::string_view.
inline constexpr const char* PlayerFeet = "PlayerFeet";
inline constexpr const char* PlayerHead = "PlayerHead";
inline constexpr const char* Physics = "Physics";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* EnemyObstacle = "EnemyObstacle";
inline constexpr const char* Trap = "Trap";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Diamond = "Diamond";
inline constexpr const char* Mushroom = "Mushroom";
inline constexpr const char* Shield = "Shield";
inline constexpr const char* Checkpoint = "Checkpoint";
inline constexpr const char* BonusEnter = "BonusEnter";
inline constexpr const char* BonusExit = "BonusExit";
inline constexpr const char* BonusCloudsExit = "BonusCloudsExit";
// The single l belongs to the tag's text; a comparison with "BonusBalloon" fails.
inline constexpr const char* BonusBaloon = "BonusBaloon";
inline constexpr const char* FinishFlag = "FinishFlag";
inline constexpr const char* Bullet = "Bullet";
inline constexpr const char* BlockTrigger = "BlockTrigger";

}  // namespace hq::Tags
