#pragma once

// Every point value of the game in one table: the pickups and kills add these in play, and the level
// loader sums the same numbers into the level's reachable maximum.
namespace hq::Score {

inline constexpr int Coin = 50;
inline constexpr int Diamond = 350;
inline constexpr int Star = 250;
inline constexpr int Mushroom = 100;
/// A breakable block full of coins: as many as the player can knock out of it while it lasts.
inline constexpr int CoinBrick = 500;
inline constexpr int Enemy = 100;
inline constexpr int Boss = 7000;

/// The finish pole pays by how high up it the player grabs it.
struct FlagStep {
  float above;
  int points;
};
inline constexpr FlagStep FlagSteps[] = {{8.5f, 2500}, {7.f, 2000}, {5.5f, 1500}, {4.f, 1000}};
inline constexpr int FlagBottom = 500;
/// The most the pole can pay: what a level counts as reachable.
inline constexpr int FlagTop = FlagSteps[0].points;

inline constexpr int flagPoints(float height) {
  for (const FlagStep& s : FlagSteps)
    if (height > s.above) return s.points;
  return FlagBottom;
}

}  // namespace hq::Score
