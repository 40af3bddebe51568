#pragma once
#include <string>
#include <utility>
#include <vector>

// The designer's kit for Tiled: a project file whose custom property types list the words the game
// understands, and one object template per thing a level can hold, all made from the game's tables.
namespace hq::levelgen {

/// Every file of the kit: path relative to the kit folder (data/), and its text.
std::vector<std::pair<std::string, std::string>> designerKit();

}  // namespace hq::levelgen
