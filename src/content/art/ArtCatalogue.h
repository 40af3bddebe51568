#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/SpriteSheet.h"

// The shapes of the generated art, recorded from the drawn art when the game is built, so that a run that draws
// nothing (check-map, sim) knows every name, size and pivot without painting a pixel.
namespace hq::art {

/// The shapes of allSprites(), in its order.
std::span<const SpriteShape> spriteShapes();
/// The shapes of allBackgrounds(), in its order.
std::span<const SpriteShape> backgroundShapes();
/// The shape of that sprite or background, or nullptr.
const SpriteShape* findShape(std::string_view name);
/// The frame names "prefix/0", "prefix/1", … among spriteShapes(), in frame order.
std::vector<std::string> shapeFrames(std::string_view prefix);
/// artDigest of allSprites() then allBackgrounds() as recorded: changes whenever the art does.
std::uint64_t recordedArtDigest();

}  // namespace hq::art
