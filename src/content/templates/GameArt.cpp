#include "content/templates/GameArt.h"

#include <map>
#include <string>
#include <unordered_map>

#include "content/art/SpriteSheet.h"
#include "content/art/TileIds.h"
#include "content/art/Tilesets.h"

namespace hq::content {
namespace {
// The packed atlas, drawn and packed once; safe to call from any thread (no textures are made here).
// atlas() takes its pages over, so they are not copied.
art::Atlas& packedAtlas() {
  static art::Atlas packed = art::buildAtlas(art::allSprites());
  return packed;
}
}  // namespace

void prepareArt() {
  packedAtlas();
  art::allBackgrounds();
}

const SpriteAtlas& atlas() {
  static const SpriteAtlas a = [] {
    art::Atlas& packed = packedAtlas();
    std::unordered_map<std::string, AtlasRect> rects;
    rects.reserve(packed.entries.size());
    for (const auto& [name, e] : packed.entries) rects[name] = AtlasRect{e.page, e.x, e.y, e.w, e.h, e.pivotX, e.pivotY};
    return SpriteAtlas(std::move(packed.pages), rects);
  }();
  return a;
}

Sprite sprite(std::string_view name) { return atlas().get(name); }

std::vector<Sprite> frames(std::string_view prefix) {
  std::vector<Sprite> out;
  for (const std::string& n : art::animationFrames(prefix)) out.push_back(atlas().get(n));
  return out;
}

Sprite background(std::string_view name) {
  static std::map<std::string, Sprite, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Sprite s;
  if (const art::SpriteDef* def = art::findSprite(name))
    s = Sprite::fromImage(def->image, {0.5f, 0.5f});  // layers are centred on the camera
  cache.emplace(std::string(name), s);
  return s;
}

TextureHandle tilesetTexture(std::string_view look) {
  static std::map<std::string, TextureHandle, std::less<>> cache;
  if (auto it = cache.find(look); it != cache.end()) return it->second;
  TextureHandle h;
  for (std::string_view known : art::tiles::kLooks)
    if (known == look) h = Sprite::fromImage(art::tilesetImage(look)).texture;
  cache.emplace(std::string(look), h);
  return h;
}

}  // namespace hq::content
