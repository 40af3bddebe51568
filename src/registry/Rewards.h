#pragma once
#include <string_view>

#include "registry/Enums.h"
#include "registry/Score.h"

// What a block hands out, by the word a level file uses for it, and what that reward is worth.
namespace hq::Rewards {

struct Kind {
  std::string_view value;  ///< as written in the level file (letter case matters)
  Enums::BonusType type;
  int blockScore;      ///< out of a bonus or hidden block
  int breakableScore;  ///< out of a breakable block
};

inline constexpr Kind kKinds[] = {
    {"coin", Enums::BonusType::Coin, Score::Coin, Score::CoinBrick},
    {"diamond", Enums::BonusType::Diamond, Score::Diamond, Score::Diamond},
    {"star", Enums::BonusType::Star, Score::Star, Score::Star},
    {"mush", Enums::BonusType::Mushroom, Score::Mushroom, Score::Mushroom},
    // The balloon carries the player away; it is a ride, not points.
    {"baloon", Enums::BonusType::Baloon, 0, 0},
};

/// The reward a level value names, or nullptr for a word the game does not know.
inline constexpr const Kind* find(std::string_view value) {
  for (const Kind& k : kKinds)
    if (k.value == value) return &k;
  return nullptr;
}

}  // namespace hq::Rewards
