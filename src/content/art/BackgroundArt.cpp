#include "content/art/ArtParts.h"

namespace hq::art {

void addBackgroundArt(std::vector<SpriteDef>&) {}

}  // namespace hq::art
