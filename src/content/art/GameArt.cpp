#include "content/art/GameArt.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "content/art/ArtCatalogue.h"
#include "content/art/ArtParts.h"
#include "content/art/SpriteSheet.h"
#include "content/art/TileIds.h"
#include "content/art/Tilesets.h"

namespace hq::content {
namespace {

// Pages no wider than this; a small sheet gets a smaller page.
constexpr int kMaxPage = 2048;
constexpr int kMinPage = 256;

std::string_view part(std::string_view name, int index) {
  for (int i = 0; i < index; ++i) {
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) return {};
    name.remove_prefix(slash + 1);
  }
  return name.substr(0, name.find('/'));
}

// The sheet a sprite is drawn and packed with: what one screen needs comes together, what only some need
// (another look's tiles, a boss, a loading picture) stays out until it is shown.
std::string sheetOf(std::string_view name) {
  const std::string_view kind = part(name, 0);
  if (kind == "tiles" || kind == "pipe") return "tiles/" + std::string(part(name, 1));
  if (kind == "boss") return "boss/" + std::string(part(name, 1));
  if (kind == "ui") {
    const std::string_view what = part(name, 1);
    if (what == "loading") return "ui/loading/" + std::string(part(name, 2));
    if (what == "icon") return "ui/icon";
    if (what == "pad") return "ui/pad";  // touch controls, not shown on every screen
    return "ui";
  }
  return "cast";
}

// The number that ends a key ("boss/3" → 3), or 0 when there is none; the recipes refuse numbers they lack.
int numberAfter(std::string_view key, std::string_view prefix) {
  const std::string_view digits = key.substr(prefix.size());
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return ec == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

// Draws only the recipes that can make a sprite of the sheet, then keeps the sheet's own.
std::vector<art::SpriteDef> drawSheet(const std::string& key) {
  std::vector<art::SpriteDef> out;
  const std::string_view k = key;
  constexpr std::string_view kTiles = "tiles/";
  if (k.starts_with(kTiles)) {
    art::addTerrainArt(out, k.substr(kTiles.size()));
  } else if (k.starts_with("boss/")) {
    art::addBossArt(out, numberAfter(k, "boss/"));
  } else if (k.starts_with("ui/loading/world")) {
    art::addLoadingArt(out, numberAfter(k, "ui/loading/world"));
  } else if (k == "ui/icon") {
    art::addIconArt(out);
  } else if (k == "ui" || k == "ui/pad") {
    art::addInterfaceControls(out);
  } else {
    art::addPlayerArt(out);
    art::addWorldArt(out);
    art::addEnemyArt(out);
  }
  std::erase_if(out, [&key](const art::SpriteDef& s) { return sheetOf(s.name) != key; });
  return out;
}

struct Sheet {
  std::string key;
  art::AtlasLayout layout;
  int firstPage = 0;  // of the whole atlas
};

// Pages cut down to what their sprites cover (and their 1-pixel borders), on a multiple of 4 pixels: a
// renderer keeps every page whole, used or not.
void trimPages(art::AtlasLayout& layout) {
  constexpr int kStep = 4;
  std::vector<art::AtlasLayout::PageSize> used(layout.pages.size());
  for (const auto& [name, e] : layout.entries) {
    auto& u = used[static_cast<size_t>(e.page)];
    u.width = std::max(u.width, e.x + e.w + 1);
    u.height = std::max(u.height, e.y + e.h + 1);
  }
  for (size_t p = 0; p < used.size(); ++p) {
    layout.pages[p].width = std::min(layout.pages[p].width, (used[p].width + kStep - 1) / kStep * kStep);
    layout.pages[p].height = std::min(layout.pages[p].height, (used[p].height + kStep - 1) / kStep * kStep);
  }
}

// The layout of least page area, wider pages first on a tie.
art::AtlasLayout snugLayout(const std::vector<art::SpriteShape>& shapes) {
  art::AtlasLayout best = art::packAtlas(shapes, kMaxPage);
  trimPages(best);
  auto area = [](const art::AtlasLayout& l) {
    long long a = 0;
    for (const auto& p : l.pages) a += static_cast<long long>(p.width) * p.height;
    return a;
  };
  for (int size = kMaxPage / 2; size >= kMinPage; size /= 2) {
    art::AtlasLayout l = art::packAtlas(shapes, size);
    trimPages(l);
    if (l.unpacked.empty() && area(l) < area(best)) best = std::move(l);
  }
  return best;
}

// Where every sprite sits, worked out from the recorded sizes: knowing it draws nothing.
const std::vector<Sheet>& sheets() {
  static const std::vector<Sheet> all = [] {
    std::map<std::string, std::vector<art::SpriteShape>> byKey;
    for (const art::SpriteShape& s : art::spriteShapes()) byKey[sheetOf(s.name)].push_back(s);
    std::vector<Sheet> out;
    int first = 0;
    for (auto& [key, shapes] : byKey) {
      out.push_back({key, snugLayout(shapes), first});
      first += static_cast<int>(out.back().layout.pages.size());
    }
    return out;
  }();
  return all;
}

// Pages painted and not yet handed over to their textures, by atlas page; each is handed over once, so the
// pixels are not kept twice. The art thread and the main thread both paint, one at a time.
std::mutex gPaintMutex;
std::map<int, Image> gPainted;

void paintSheetLocked(const Sheet& sheet) {
  const std::vector<art::SpriteDef> defs = drawSheet(sheet.key);
  for (int p = 0; p < static_cast<int>(sheet.layout.pages.size()); ++p)
    gPainted[sheet.firstPage + p] = art::paintAtlasPage(sheet.layout, p, defs);
}

const Sheet* sheetOfPage(int page) {
  for (const Sheet& s : sheets())
    if (page >= s.firstPage && page < s.firstPage + static_cast<int>(s.layout.pages.size())) return &s;
  return nullptr;
}

Image takePage(int page) {
  std::lock_guard lock(gPaintMutex);
  auto it = gPainted.find(page);
  if (it == gPainted.end()) {
    const Sheet* sheet = sheetOfPage(page);
    if (!sheet) return Image();
    paintSheetLocked(*sheet);  // again, if it was handed over before and let go since
    it = gPainted.find(page);
  }
  Image img = std::move(it->second);
  gPainted.erase(it);
  return img;
}

// The layers of one background look, drawn when a layer of it is first shown, so the first screen waits for
// its own look only. Main thread only, as the textures asking for them.
Image takeLayer(const std::string& name) {
  static std::map<std::string, std::vector<art::SpriteDef>, std::less<>> looks;
  const size_t from = name.find('/') + 1, to = name.find('/', from);
  const std::string look = name.substr(from, to - from);
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto it = looks.find(look);
    if (it == looks.end()) it = looks.emplace(look, art::drawBackgroundLook(look)).first;
    for (auto& layer : it->second)
      if (layer.name == name && layer.image.width > 0) return std::move(layer.image);  // each layer is taken once
    looks.erase(it);  // taken before and let go since: the look is drawn afresh
  }
  return Image();
}

}  // namespace

void prepareArt() {
  std::lock_guard lock(gPaintMutex);
  for (const Sheet& s : sheets())
    if ((s.key == "cast" || s.key == "ui") && !gPainted.contains(s.firstPage)) paintSheetLocked(s);
}

const SpriteAtlas& atlas() {
  static const SpriteAtlas a = [] {
    std::vector<TextureHandle> pages;
    std::unordered_map<std::string, AtlasRect> rects;
    rects.reserve(art::spriteShapes().size());
    for (const Sheet& s : sheets()) {
      for (int p = 0; p < static_cast<int>(s.layout.pages.size()); ++p) {
        const auto size = s.layout.pages[static_cast<size_t>(p)];
        const int page = s.firstPage + p;
        pages.push_back(TextureStore::createDeferred({size.width, size.height}, [page] { return takePage(page); }));
      }
      for (const auto& [name, e] : s.layout.entries)
        rects[name] = AtlasRect{s.firstPage + e.page, e.x, e.y, e.w, e.h, e.pivotX, e.pivotY};
    }
    return SpriteAtlas(std::move(pages), rects);
  }();
  return a;
}

Image spriteImage(std::string_view name) {
  if (!art::findShape(name)) return Image();
  for (auto& s : drawSheet(sheetOf(name)))
    if (s.name == name) return std::move(s.image);
  return Image();
}

Sprite sprite(std::string_view name) { return atlas().get(name); }

std::vector<Sprite> frames(std::string_view prefix) {
  // A crowded map asks for the same few prefixes thousands of times; the catalogue scan is done once each.
  static std::map<std::string, std::vector<Sprite>, std::less<>> cache;
  if (auto it = cache.find(prefix); it != cache.end()) return it->second;
  std::vector<Sprite> out;
  for (const std::string& n : art::shapeFrames(prefix)) out.push_back(atlas().get(n));
  cache.emplace(std::string(prefix), out);
  return out;
}

Sprite background(std::string_view name) {
  static std::map<std::string, Sprite, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Sprite s;
  if (const art::SpriteShape* shape = art::findShape(name)) {
    const TextureHandle t = TextureStore::createDeferred({shape->width, shape->height},
                                                         [key = std::string(name)] { return takeLayer(key); });
    s = Sprite::whole(t, {0.5f, 0.5f});  // layers are centred on the camera
  }
  cache.emplace(std::string(name), s);
  return s;
}

TextureHandle tilesetTexture(std::string_view look) {
  static std::map<std::string, TextureHandle, std::less<>> cache;
  if (auto it = cache.find(look); it != cache.end()) return it->second;
  TextureHandle h;
  using namespace art::tiles;
  for (std::string_view known : kLooks)
    if (known == look) {
      const int rows = (kCount + kColumns - 1) / kColumns;
      h = TextureStore::createDeferred({kColumns * kTileSize, rows * kTileSize}, [l = std::string(look)] {
        std::vector<art::SpriteDef> tiles;
        art::addTerrainArt(tiles, l);
        return art::tilesetImage(l, tiles);
      });
    }
  cache.emplace(std::string(look), h);
  return h;
}

}  // namespace hq::content
