/*
 * Builds the full set of showcase maps in memory and pairs each with its .tmx file name, ending
 * with the halls boss1.tmx to boss8.tmx.
 */
#include "Showcases.h"

namespace hq::levelgen {

std::vector<std::pair<std::string, LevelBuilder>> allShowcases() {
  std::vector<std::pair<std::string, LevelBuilder>> maps;
  maps.emplace_back("jumpers.tmx", showcaseJumpers());
  maps.emplace_back("wheel.tmx", showcaseWheel());
  maps.emplace_back("fliers.tmx", showcaseFliers());
  maps.emplace_back("hazards.tmx", showcaseHazards());
  for (int n = 1; n <= 8; ++n) maps.emplace_back("boss" + std::to_string(n) + ".tmx", showcaseBoss(n));
  return maps;
}

}  // namespace hq::levelgen
