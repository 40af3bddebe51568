#pragma once
#include <string>
#include <utility>
#include <vector>

#include "LevelBuilder.h"

// Small maps that show one family of kinds each, for a person to try with `hopquill --map FILE`.
// They live in tests/data/showcase and find their tilesets in data/Maps.
namespace hq::levelgen {

LevelBuilder showcaseJumpers();
LevelBuilder showcaseWheel();
LevelBuilder showcaseFliers();
LevelBuilder showcaseHazards();
/// The arena of boss `n` (1..8).
LevelBuilder showcaseBoss(int n);

/// Every showcase map by file name.
std::vector<std::pair<std::string, LevelBuilder>> allShowcases();

}  // namespace hq::levelgen
