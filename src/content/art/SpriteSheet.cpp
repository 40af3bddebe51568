/*
 * Gathers the pictures drawn by the art categories, looks them up by name and packs them into
 * texture pages. The sprite and background lists are built once, on first use, and the name lookup
 * points into them. Packing has separate stages: sprites are reduced to shapes, the shapes are
 * placed on pages without touching pixels, and each page is then painted from the layout. Names
 * tie the stages together, since painting finds each sprite's place by its name.
 */
#include "content/art/SpriteSheet.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>

#include "content/art/ArtParts.h"

namespace hq::art {
namespace {

using Adder = void (*)(std::vector<SpriteDef>&);

// The one list of sprite categories; a new category is one more line here.
constexpr Adder kSpriteCategories[] = {
    &addPlayerArt, &addTerrainArt, &addWorldArt, &addEnemyArt, &addBossArt, &addInterfaceArt,
};

constexpr Adder kBackgroundCategories[] = {
    &addBackgroundArt,
};

template <size_t N>
std::vector<SpriteDef> build(const Adder (&adders)[N]) {
  std::vector<SpriteDef> out;
  for (Adder add : adders) add(out);
  return out;
}

using NameTable = std::unordered_map<std::string_view, const SpriteDef*>;

// Keys and values point into the given vector, so it must outlive the table and not change. When a
// name occurs twice, emplace keeps the first sprite.
NameTable tableOf(const std::vector<SpriteDef>& sprites) {
  NameTable t;
  for (const auto& s : sprites) t.emplace(s.name, &s);
  return t;
}

// Copies a sprite into a page and repeats its edge pixels one pixel outwards.
void placeExtruded(Image& page, const Image& img, int x, int y) {
  // Runs one pixel past each side and clamps the source coordinate, so a 32x64 picture fills a
  // 34x66 cell. Texture filtering at a sprite's edge then meets its own colour, not a neighbour's.
  // The picture must not be empty, or the clamp bounds would cross.
  for (int yy = -1; yy <= img.height; ++yy) {
    const int sy = std::clamp(yy, 0, img.height - 1);
    for (int xx = -1; xx <= img.width; ++xx) {
      const int sx = std::clamp(xx, 0, img.width - 1);
      std::memcpy(page.at(x + xx, y + yy), img.at(sx, sy), 4);
    }
  }
}

}  // namespace

const std::vector<SpriteDef>& allSprites() {
  static const std::vector<SpriteDef> sprites = build(kSpriteCategories);
  return sprites;
}

const std::vector<SpriteDef>& allBackgrounds() {
  static const std::vector<SpriteDef> sprites = build(kBackgroundCategories);
  return sprites;
}

const SpriteDef* findSprite(std::string_view name) {
  static const NameTable sprites = tableOf(allSprites());
  if (const auto it = sprites.find(name); it != sprites.end()) return it->second;
  // Reached only when the sprites have no such name, so backgrounds aren't drawn before the first
  // miss, and a sprite wins over a background of the same name.
  static const NameTable backgrounds = tableOf(allBackgrounds());
  const auto it = backgrounds.find(name);
  return it == backgrounds.end() ? nullptr : it->second;
}

namespace {
template <class Rows>
std::vector<std::string> framesAmong(const Rows& rows, std::string_view prefix) {
  std::vector<std::pair<int, std::string>> found;
  for (const auto& s : rows) {
    std::string_view n = s.name;
    // The size test comes first so that reading the character after the prefix stays in range and
    // at least one character follows the slash.
    if (n.size() <= prefix.size() + 1 || n.substr(0, prefix.size()) != prefix || n[prefix.size()] != '/') continue;
    const std::string_view rest = n.substr(prefix.size() + 1);
    int index = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    // The whole remainder must be a number: for prefix "player/normal/walk",
    // "player/normal/walk/3" counts, while an ending such as "3b" or "3/x" doesn't.
    if (ec != std::errc() || end != rest.data() + rest.size()) continue;
    found.emplace_back(index, std::string(s.name));
  }
  // Pairs sort by number before name, so frame 10 follows frame 9 instead of frame 1.
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}
}  // namespace

std::vector<std::string> animationFrames(const std::vector<SpriteDef>& sprites, std::string_view prefix) {
  return framesAmong(sprites, prefix);
}

std::vector<std::string> animationFrames(std::span<const SpriteShape> shapes, std::string_view prefix) {
  return framesAmong(shapes, prefix);
}

std::vector<SpriteShape> shapesOf(const std::vector<SpriteDef>& sprites) {
  std::vector<SpriteShape> out;
  out.reserve(sprites.size());
  for (const auto& s : sprites) out.push_back({s.name, s.image.width, s.image.height, s.pivotX, s.pivotY});
  return out;
}

// Hashes byte by byte in the FNV-1a manner, so the order of the sprites matters. An empty list
// returns the seed, and passing one digest as the next seed chains several lists.
std::uint64_t artDigest(const std::vector<SpriteDef>& sprites, std::uint64_t seed) {
  std::uint64_t h = seed;
  auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  };
  for (const auto& s : sprites) {
    mix(s.name.data(), s.name.size() + 1);  // the terminator keeps "ab"+"c" apart from "a"+"bc"
    // The size goes in too, since a 2x8 and a 4x4 picture can hold identical bytes.
    const int size[2] = {s.image.width, s.image.height};
    const float pivot[2] = {s.pivotX, s.pivotY};
    mix(size, sizeof size);
    mix(pivot, sizeof pivot);
    mix(s.image.rgba.data(), s.image.rgba.size());
  }
  return h;
}

std::vector<std::string> animationFrames(std::string_view prefix) { return animationFrames(allSprites(), prefix); }

const AtlasEntry* Atlas::find(const std::string& name) const {
  const auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second;
}

// Fills shelves left to right and stacks them down a page. With maxSize 128, 32x64 sprites take
// 34x66 cells: three fit at x 0, 34 and 68, the fourth would end at 136 and needs a new shelf, and
// as 66 + 66 exceeds 128 that shelf opens a new page.
AtlasLayout packAtlas(std::span<const SpriteShape> sprites, int maxSize) {
  AtlasLayout atlas;
  // Tallest first on shelves; ties broken by width and name so that the layout never changes between runs.
  std::vector<size_t> order(sprites.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const auto& A = sprites[a];
    const auto& B = sprites[b];
    if (A.height != B.height) return A.height > B.height;
    if (A.width != B.width) return A.width > B.width;
    return A.name < B.name;
  });

  std::vector<int> pageHeights;
  int page = -1, shelfX = 0, shelfY = 0, shelfH = 0;
  atlas.entries.reserve(sprites.size());
  for (size_t idx : order) {
    const SpriteShape& s = sprites[idx];
    const int cw = s.width + 2, ch = s.height + 2;
    // Cells that can't fit an empty page are reported in unpacked, which guarantees that a fresh
    // page below always has room.
    if (s.width <= 0 || s.height <= 0 || cw > maxSize || ch > maxSize) {
      atlas.unpacked.emplace_back(s.name);
      continue;
    }
    if (page < 0 || shelfX + cw > maxSize) {
      shelfY += shelfH;
      shelfX = 0;
      shelfH = 0;
    }
    if (page < 0 || shelfY + ch > maxSize) {
      ++page;
      pageHeights.push_back(0);
      shelfX = shelfY = shelfH = 0;
    }
    // The entry is the picture's own corner, one pixel inside its cell, leaving room for the
    // repeated edge.
    atlas.entries[std::string(s.name)] =
        AtlasEntry{page, shelfX + 1, shelfY + 1, s.width, s.height, s.pivotX, s.pivotY};
    shelfX += cw;
    shelfH = std::max(shelfH, ch);
    pageHeights[static_cast<size_t>(page)] = std::max(pageHeights[static_cast<size_t>(page)], shelfY + ch);
  }
  for (int h : pageHeights) {
    int ph = 1;
    while (ph < h) ph *= 2;  // power-of-two heights suit every texture path
    // A used height of 66 becomes 128; the cap matters when maxSize isn't a power of two.
    atlas.pages.push_back({maxSize, std::min(ph, maxSize)});
  }
  return atlas;
}

Image paintAtlasPage(const AtlasLayout& layout, int page, const std::vector<SpriteDef>& sprites) {
  if (page < 0 || static_cast<size_t>(page) >= layout.pages.size()) return Image();
  const auto size = layout.pages[static_cast<size_t>(page)];
  Image img(size.width, size.height);
  for (const auto& s : sprites) {
    const auto it = layout.entries.find(s.name);
    if (it == layout.entries.end() || it->second.page != page) continue;
    const AtlasEntry& e = it->second;
    if (e.w != s.image.width || e.h != s.image.height) continue;  // placed for another picture
    placeExtruded(img, s.image, e.x, e.y);
  }
  return img;
}

Atlas buildAtlas(const std::vector<SpriteDef>& sprites, int maxSize) {
  const std::vector<SpriteShape> shapes = shapesOf(sprites);
  AtlasLayout layout = packAtlas(shapes, maxSize);
  Atlas atlas;
  for (int p = 0; p < static_cast<int>(layout.pages.size()); ++p)
    atlas.pages.push_back(paintAtlasPage(layout, p, sprites));
  // Moved only after the pages are painted, because painting reads these entries.
  atlas.entries = std::move(layout.entries);
  atlas.unpacked = std::move(layout.unpacked);
  return atlas;
}

}  // namespace hq::art
