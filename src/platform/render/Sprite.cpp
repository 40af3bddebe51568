/*
 * Builds sprites from whole textures or from named rectangles on atlas pages. Images go into the
 * texture store first, and the atlas then works on the handles alone, so both constructors share
 * one path.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace hq {

Sprite Sprite::whole(TextureHandle t, Vec2 pivot, float pixelsPerUnit) {
  const TextureSize s = TextureStore::size(t);
  return {t, {0, 0, s.width, s.height}, pivot, pixelsPerUnit};
}

Sprite Sprite::fromImage(Image image, Vec2 pivot, float pixelsPerUnit) {
  return whole(TextureStore::create(std::move(image)), pivot, pixelsPerUnit);
}

namespace {
std::vector<TextureHandle> store(std::vector<Image> pages) {
  std::vector<TextureHandle> out;
  out.reserve(pages.size());
  // An image the store refuses still takes its place as an empty handle, so the page numbers in
  // the rectangles keep matching.
  for (auto& p : pages) out.push_back(TextureStore::create(std::move(p)));
  return out;
}
}  // namespace

SpriteAtlas::SpriteAtlas(std::vector<Image> pages, const std::unordered_map<std::string, AtlasRect>& rects,
                         float pixelsPerUnit)
    : SpriteAtlas(store(std::move(pages)), rects, pixelsPerUnit) {}

SpriteAtlas::SpriteAtlas(std::vector<TextureHandle> pages, const std::unordered_map<std::string, AtlasRect>& rects,
                         float pixelsPerUnit)
    : pages_(std::move(pages)) {
  // Marks each page as holding many pictures before any sprite is cut from it.
  for (TextureHandle p : pages_) TextureStore::setManyPictures(p, true);
  for (const auto& [name, r] : rects) {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (r.page < 0 || static_cast<size_t>(r.page) >= pages_.size() || !pages_[r.page]) continue;
    sprites_[name] = Sprite{pages_[r.page], {r.x, r.y, r.w, r.h}, {r.pivotX, r.pivotY}, pixelsPerUnit};
  }
}

// The map's hash accepts a string_view, so a lookup builds no temporary string.
const Sprite* SpriteAtlas::find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

Sprite SpriteAtlas::get(std::string_view name) const {
  const Sprite* s = find(name);
  return s ? *s : Sprite{};
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (const auto& [n, s] : sprites_) out.push_back(n);
  // The hash map has no useful order, so sorting gives callers a stable list.
  std::sort(out.begin(), out.end());
  return out;
}

void SpriteAtlas::add(std::string name, Sprite s) { sprites_[std::move(name)] = s; }

}  // namespace hq
