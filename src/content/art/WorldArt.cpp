#include "content/art/ArtParts.h"

namespace hq::art {

void addWorldArt(std::vector<SpriteDef>&) {}

}  // namespace hq::art
