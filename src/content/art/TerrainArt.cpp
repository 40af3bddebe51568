#include "content/art/ArtParts.h"

namespace hq::art {

void addTerrainArt(std::vector<SpriteDef>&) {}

}  // namespace hq::art
