#pragma once

namespace hq {

/// Shared enumerations; the numbers are stored in level data and compared in code.
struct Enums {
  /// Reward kind of a bonus or breakable block.
  enum class BonusType { Coin = 0, Diamond = 1, Star = 2, Mushroom = 3, Baloon = 4 };
  /// Kind of a level's bonus area.
  enum class BonusLevelType { Underground = 0, Water = 1, Clouds = 2 };
};

}  // namespace hq
