#pragma once
#include <utility>
#include <vector>

#include "LevelBuilder.h"
#include "Pieces.h"

// The shipped levels after the first, one file per world of twenty; every tenth level is a castle
// that ends in a boss fight.
namespace hq::levelgen {

using LevelList = std::vector<std::pair<int, LevelBuilder>>;

void addWorld1(LevelList& out);  ///< levels 2-20, grass
void addWorld2(LevelList& out);  ///< levels 21-40, desert
void addWorld3(LevelList& out);  ///< levels 41-60, snow
void addWorld4(LevelList& out);  ///< levels 61-80, autumn and lava

/// A castle run of `hard` (0 easy .. 3 hardest) pieces ending in the hall of boss `k`.
Course castleLevel(int k, int hard);

}  // namespace hq::levelgen
