#pragma once
#include <cstddef>
#include <cstdint>

#include "content/art/SpriteSheet.h"

// Written by hq_art_catalogue when the game is built; read through ArtCatalogue.h.
namespace hq::art::catalogue {

extern const SpriteShape kSprites[];
extern const std::size_t kSpriteCount;
extern const SpriteShape kBackgrounds[];
extern const std::size_t kBackgroundCount;
extern const std::uint64_t kDigest;

}  // namespace hq::art::catalogue
