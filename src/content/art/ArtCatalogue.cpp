/*
 * Answers questions about the art from constant tables alone, and builds one name index over both
 * tables on the first lookup.
 */
#include "content/art/ArtCatalogue.h"

#include <unordered_map>

#include "content/art/ArtCatalogueData.h"

namespace hq::art {

std::span<const SpriteShape> spriteShapes() { return {catalogue::kSprites, catalogue::kSpriteCount}; }

std::span<const SpriteShape> backgroundShapes() { return {catalogue::kBackgrounds, catalogue::kBackgroundCount}; }

const SpriteShape* findShape(std::string_view name) {
  // Built on the first call. emplace keeps the earlier entry, so a sprite wins over a background
  // of the same name.
  static const auto table = [] {
    std::unordered_map<std::string_view, const SpriteShape*> t;
    for (const auto& s : spriteShapes()) t.emplace(s.name, &s);
    for (const auto& s : backgroundShapes()) t.emplace(s.name, &s);
    return t;
  }();
  const auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

std::vector<std::string> shapeFrames(std::string_view prefix) { return animationFrames(spriteShapes(), prefix); }

std::uint64_t recordedArtDigest() { return catalogue::kDigest; }

}  // namespace hq::art
