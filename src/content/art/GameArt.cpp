#include "content/art/GameArt.h"

#include <map>
#include <string>
#include <unordered_map>

#include "content/art/ArtCatalogue.h"
#include "content/art/SpriteSheet.h"
#include "content/art/TileIds.h"
#include "content/art/Tilesets.h"

namespace hq::content {
namespace {

// Where every sprite sits, worked out from the recorded sizes: knowing it draws nothing.
const art::AtlasLayout& layout() {
  static const art::AtlasLayout l = art::packAtlas(art::spriteShapes());
  return l;
}

// The atlas pages painted in one go, the first time any is needed; safe from any thread. Each page is handed
// over to its texture once, so the pixels are not kept twice.
std::vector<Image>& paintedPages() {
  static std::vector<Image> pages = [] {
    std::vector<Image> out;
    const auto& sprites = art::allSprites();
    for (int p = 0; p < static_cast<int>(layout().pages.size()); ++p)
      out.push_back(art::paintAtlasPage(layout(), p, sprites));
    return out;
  }();
  return pages;
}

Image takePage(int page) {
  Image img = std::move(paintedPages()[static_cast<size_t>(page)]);
  if (img.width == 0) img = art::paintAtlasPage(layout(), page, art::allSprites());  // handed over before
  return img;
}

// The layers of one background look, drawn when a layer of it is first shown, so the first screen waits for
// its own look only. Main thread only, as the textures asking for them.
Image takeLayer(const std::string& name) {
  static std::map<std::string, std::vector<art::SpriteDef>, std::less<>> looks;
  const size_t from = name.find('/') + 1, to = name.find('/', from);
  const std::string look = name.substr(from, to - from);
  auto it = looks.find(look);
  if (it == looks.end()) it = looks.emplace(look, art::drawBackgroundLook(look)).first;
  for (auto& layer : it->second)
    if (layer.name == name && layer.image.width > 0) return std::move(layer.image);  // each layer is taken once
  const art::SpriteDef* def = art::findSprite(name);
  return def ? def->image : Image();
}

}  // namespace

void prepareArt() { paintedPages(); }

const SpriteAtlas& atlas() {
  static const SpriteAtlas a = [] {
    const art::AtlasLayout& l = layout();
    std::vector<TextureHandle> pages;
    for (int p = 0; p < static_cast<int>(l.pages.size()); ++p) {
      const auto size = l.pages[static_cast<size_t>(p)];
      pages.push_back(TextureStore::createDeferred({size.width, size.height}, [p] { return takePage(p); }));
    }
    std::unordered_map<std::string, AtlasRect> rects;
    rects.reserve(l.entries.size());
    for (const auto& [name, e] : l.entries) rects[name] = AtlasRect{e.page, e.x, e.y, e.w, e.h, e.pivotX, e.pivotY};
    return SpriteAtlas(std::move(pages), rects);
  }();
  return a;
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
      h = TextureStore::createDeferred({kColumns * kTileSize, rows * kTileSize},
                                       [l = std::string(look)] { return art::tilesetImage(l); });
    }
  cache.emplace(std::string(look), h);
  return h;
}

}  // namespace hq::content
