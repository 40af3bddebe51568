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
    &addPlayerArt,
    &addTerrainArt,
    &addWorldArt,
    &addEnemyArt,
    &addBossArt,
    &addInterfaceArt,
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

const std::unordered_map<std::string_view, const SpriteDef*>& byName() {
  static const auto table = [] {
    std::unordered_map<std::string_view, const SpriteDef*> t;
    for (const auto& s : allSprites()) t.emplace(s.name, &s);
    for (const auto& s : allBackgrounds()) t.emplace(s.name, &s);
    return t;
  }();
  return table;
}

// Copies a sprite into a page and repeats its edge pixels one pixel outwards.
void placeExtruded(Image& page, const Image& img, int x, int y) {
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
  const auto& t = byName();
  const auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}

std::vector<std::string> animationFrames(const std::vector<SpriteDef>& sprites, std::string_view prefix) {
  std::vector<std::pair<int, std::string>> found;
  for (const auto& s : sprites) {
    std::string_view n = s.name;
    if (n.size() <= prefix.size() + 1 || n.substr(0, prefix.size()) != prefix || n[prefix.size()] != '/') continue;
    const std::string_view rest = n.substr(prefix.size() + 1);
    int index = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    if (ec != std::errc() || end != rest.data() + rest.size()) continue;
    found.emplace_back(index, s.name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

std::vector<std::string> animationFrames(std::string_view prefix) { return animationFrames(allSprites(), prefix); }

const AtlasEntry* Atlas::find(const std::string& name) const {
  const auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second;
}

Atlas buildAtlas(const std::vector<SpriteDef>& sprites, int maxSize) {
  Atlas atlas;
  // Tallest first on shelves; ties broken by width and name so that the layout never changes between runs.
  std::vector<size_t> order(sprites.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const auto& A = sprites[a].image;
    const auto& B = sprites[b].image;
    if (A.height != B.height) return A.height > B.height;
    if (A.width != B.width) return A.width > B.width;
    return sprites[a].name < sprites[b].name;
  });

  struct Placed {
    size_t sprite;
    int page, x, y;
  };
  std::vector<Placed> placed;
  std::vector<int> pageHeights;
  int page = -1, shelfX = 0, shelfY = 0, shelfH = 0;
  for (size_t idx : order) {
    const Image& img = sprites[idx].image;
    const int cw = img.width + 2, ch = img.height + 2;
    if (img.width <= 0 || img.height <= 0 || cw > maxSize || ch > maxSize) {
      atlas.unpacked.push_back(sprites[idx].name);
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
    placed.push_back({idx, page, shelfX + 1, shelfY + 1});
    shelfX += cw;
    shelfH = std::max(shelfH, ch);
    pageHeights[static_cast<size_t>(page)] = std::max(pageHeights[static_cast<size_t>(page)], shelfY + ch);
  }
  for (int h : pageHeights) {
    int ph = 1;
    while (ph < h) ph *= 2;  // power-of-two heights suit every texture path
    atlas.pages.emplace_back(maxSize, std::min(ph, maxSize));
  }
  atlas.entries.reserve(placed.size());
  for (const auto& p : placed) {
    const SpriteDef& s = sprites[p.sprite];
    placeExtruded(atlas.pages[static_cast<size_t>(p.page)], s.image, p.x, p.y);
    atlas.entries[s.name] = AtlasEntry{p.page, p.x, p.y, s.image.width, s.image.height, s.pivotX, s.pivotY};
  }
  return atlas;
}

}  // namespace hq::art
