#pragma once
#include <optional>
#include <string_view>

#include "registry/Enums.h"

// The level-file vocabulary in one place: object-layer names, property values and the template
// slot each creates. Adding a kind is one line here.
namespace hq::MapVocabulary {

/// An enemy value of property "1" on layer "enemies": the template it makes and the score it adds.
struct EnemyKind {
  std::string_view value;
  std::string_view slot;  ///< empty for "skeleton": the boss slot comes from property "2"
  int score;
};

inline constexpr EnemyKind kEnemies[] = {
    {"cactus", "cactus", 100},       {"snowman", "cannon", 0},        {"worm", "mushroom-walker", 100},
    {"snail", "snail", 100},         {"turtle", "turtle", 100},       {"frog", "frog", 100},
    {"hedgehog", "hedgehog", 100},   {"spider", "spider", 100},       {"bird", "bird", 100},
    {"vbird", "vertical bird", 100}, {"bee", "bee", 100},             {"chain", "chain", 0},
    {"chain2", "long chain", 0},     {"fireball", "fireball", 0},     {"saw", "saw", 0},
    {"ffish", "flying fish", 100},   {"fblock", "falling block", 0},  {"sea_bomb", "sea bomb", 100},
    {"sea_fish", "sea fish", 100},   {"octopus", "octopus", 100},     {"crab", "crab", 100},
    {"skeleton", "", 7000},
};

/// A reward value of property "1" (or "2" on breakable blocks) and the scores it adds.
struct RewardKind {
  std::string_view value;
  Enums::BonusType type;
  int blockScore;      ///< bonus and hidden blocks
  int breakableScore;  ///< breakable blocks
};

inline constexpr RewardKind kRewards[] = {
    {"coin", Enums::BonusType::Coin, 50, 500},
    {"diamond", Enums::BonusType::Diamond, 350, 350},
    {"star", Enums::BonusType::Star, 250, 250},
    {"mush", Enums::BonusType::Mushroom, 100, 100},
    {"baloon", Enums::BonusType::Baloon, 0, 0},
};

inline const EnemyKind* enemy(std::string_view value) {
  for (auto& e : kEnemies)
    if (e.value == value) return &e;
  return nullptr;
}

inline const RewardKind* reward(std::string_view value) {
  for (auto& r : kRewards)
    if (r.value == value) return &r;
  return nullptr;
}

/// Boss slot for property "2" of a "skeleton": "1" … "8", else empty.
inline std::string_view bossSlot(std::string_view n) {
  static constexpr std::string_view kBosses[] = {"boss 1", "boss 2", "boss 3", "boss 4",
                                                 "boss 5", "boss 6", "boss 7", "boss 8"};
  if (n.size() == 1 && n[0] >= '1' && n[0] <= '8') return kBosses[n[0] - '1'];
  return {};
}

inline std::optional<Enums::BonusLevelType> bonusLevelType(std::string_view v) {
  if (v == "under") return Enums::BonusLevelType::Underground;
  if (v == "water") return Enums::BonusLevelType::Water;
  if (v == "cloud") return Enums::BonusLevelType::Clouds;
  return std::nullopt;
}

/// Every template slot a level can name, as the level vocabulary spells it.
inline constexpr std::string_view kTemplateSlots[] = {
    "mushroom-walker", "snail", "turtle", "frog", "hedgehog", "spider", "bird", "vertical bird", "bee",
    "chain", "long chain", "fireball", "saw", "flying fish", "falling block", "sea bomb", "sea fish",
    "octopus", "crab", "cactus", "cannon", "boss 1", "boss 2", "boss 3", "boss 4", "boss 5", "boss 6",
    "boss 7", "boss 8", "vertical platform", "horizontal platform", "gravity platform", "motor platform",
    "zig-zag platform", "big motor platform", "vertical multiple platform", "ground box", "coin",
    "enemy obstacle", "bonus block", "breakable block", "stand-on collapsing block", "hidden block",
    "trampoline", "trap", "checkpoint", "bonus entrance", "bonus exit", "clouds exit", "level finish",
    "player",
};

}  // namespace hq::MapVocabulary
