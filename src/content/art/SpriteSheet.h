#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.h"

namespace hq::art {

/// One named sprite of the game's generated art. Names read "category/thing/frame", e.g. "player/normal/walk/0".
struct SpriteDef {
  std::string name;     ///< unique name; animation frames end in "/<index>"
  Image image;          ///< the pixels, 32 per world unit
  float pivotX = 0.5f;  ///< pivot from the LEFT edge, 0..1
  float pivotY = 0.5f;  ///< pivot from the BOTTOM edge, 0..1
};

/// What packing and gameplay need to know of a sprite without its pixels.
struct SpriteShape {
  std::string_view name;
  int width = 0, height = 0;  ///< pixels
  float pivotX = 0.5f;        ///< as in SpriteDef
  float pivotY = 0.5f;        ///< as in SpriteDef
};

/// Every sprite of the game except the scrolling backgrounds, drawn once on first use; same pixels every run.
const std::vector<SpriteDef>& allSprites();
/// The scrolling background layers ("background/<look>/<far|mid|near>"), drawn once on first use.
/// They are kept out of the atlas because parallax scrolls their texture offset, which needs a texture of its own.
const std::vector<SpriteDef>& allBackgrounds();
/// The layers of one background look ("world1" …), drawn afresh: what a level of that look shows, alone.
std::vector<SpriteDef> drawBackgroundLook(std::string_view look);
/// The sprite of that name in allSprites() or allBackgrounds(), or nullptr; the backgrounds are only drawn
/// for a name that is not a sprite.
const SpriteDef* findSprite(std::string_view name);
/// The frame names "prefix/0", "prefix/1", … present in allSprites(), in frame order.
std::vector<std::string> animationFrames(std::string_view prefix);
/// The same, looked up in a given table.
std::vector<std::string> animationFrames(const std::vector<SpriteDef>& sprites, std::string_view prefix);
/// The same, looked up among shapes.
std::vector<std::string> animationFrames(std::span<const SpriteShape> shapes, std::string_view prefix);
/// The shapes of a table, in its order; the names point into the table.
std::vector<SpriteShape> shapesOf(const std::vector<SpriteDef>& sprites);
/// A 64-bit FNV-1a digest of names, sizes, pivots and pixels: two tables draw the same art exactly when it agrees.
std::uint64_t artDigest(const std::vector<SpriteDef>& sprites, std::uint64_t seed = 0xcbf29ce484222325ull);

/// Where a sprite sits in an atlas.
struct AtlasEntry {
  int page = 0;                    ///< index into Atlas::pages
  int x = 0, y = 0, w = 0, h = 0;  ///< pixel rectangle of the sprite itself (padding excluded)
  float pivotX = 0.5f;             ///< as in SpriteDef
  float pivotY = 0.5f;             ///< as in SpriteDef
};

/// Where every sprite goes, decided from sizes alone.
struct AtlasLayout {
  struct PageSize {
    int width = 0, height = 0;  ///< pixels
  };
  std::vector<PageSize> pages;                          ///< page sizes, at most maxSize square
  std::unordered_map<std::string, AtlasEntry> entries;  ///< sprite name → place
  std::vector<std::string> unpacked;                    ///< sprites too big for a page (should stay empty)
};

/// Sprites packed into one or more texture pages.
struct Atlas {
  std::vector<Image> pages;                             ///< texture pages, at most maxSize square
  std::unordered_map<std::string, AtlasEntry> entries;  ///< sprite name → place
  std::vector<std::string> unpacked;                    ///< sprites too big for a page (should stay empty)
  /// The entry of a sprite, or nullptr.
  const AtlasEntry* find(const std::string& name) const;
};

/// Packs sprites into pages of at most maxSize × maxSize; each sprite gets a 1-px border that repeats its
/// edge pixels so that filtering never bleeds a neighbour in.
Atlas buildAtlas(const std::vector<SpriteDef>& sprites, int maxSize = 2048);
/// The places buildAtlas gives sprites of these shapes, without drawing anything.
AtlasLayout packAtlas(std::span<const SpriteShape> shapes, int maxSize = 2048);
/// One page of a layout with the sprites of the table that it places there (others are left out).
Image paintAtlasPage(const AtlasLayout& layout, int page, const std::vector<SpriteDef>& sprites);

}  // namespace hq::art
