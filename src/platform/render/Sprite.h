#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace hq {

/// A pixel rectangle inside a texture, x and y from its top-left corner.
struct PixelRect {
  /// Pixels.
  int x = 0, y = 0, w = 0, h = 0;
  /// Same rectangle.
  constexpr bool operator==(const PixelRect&) const = default;
};

/// A drawable piece of a texture with its pivot; 32 pixels make one world unit by default.
struct Sprite {
  TextureHandle texture;       ///< the page it lives on
  PixelRect rect;              ///< its pixels on that page
  Vec2 pivot{0.5f, 0.5f};      ///< 0..1 from the left and from the bottom
  float pixelsPerUnit = 32.f;  ///< texture pixels per world unit

  /// True when it names a texture and a non-empty rectangle.
  bool valid() const { return texture.valid() && rect.w > 0 && rect.h > 0; }
  /// Size in world units.
  Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  /// A sprite covering a whole texture.
  static Sprite whole(TextureHandle t, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 32.f);
  /// Uploads a picture to the store and returns a sprite covering it.
  static Sprite fromImage(Image image, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 32.f);
  /// Same texture, rectangle, pivot and scale.
  bool operator==(const Sprite&) const = default;
};

/// Where a named sprite sits in an atlas: page index, pixel rectangle and pivot.
struct AtlasRect {
  /// Index of the page image.
  int page = 0;
  /// None
  int x = 0, y = 0, w = 0, h = 0;
  float pivotX = 0.5f;  ///< from the left, 0..1
  float pivotY = 0.5f;  ///< from the bottom, 0..1
};

/// Named sprites cut from one or more atlas pages.
class SpriteAtlas {
 public:
  /// An empty atlas.
  SpriteAtlas() = default;
  /// Uploads the pages and cuts the named rectangles; rectangles on a missing page are skipped.
  SpriteAtlas(std::vector<Image> pages, const std::unordered_map<std::string, AtlasRect>& rects,
              float pixelsPerUnit = 32.f);
  /// Cuts the named rectangles from pages already in the store; deferred pages stay undrawn.
  SpriteAtlas(std::vector<TextureHandle> pages, const std::unordered_map<std::string, AtlasRect>& rects,
              float pixelsPerUnit = 32.f);
  /// The sprite of that name, or null.
  const Sprite* find(std::string_view name) const;
  /// The sprite of that name, or an invalid sprite.
  Sprite get(std::string_view name) const;
  /// True when the name is known.
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  /// Number of named sprites.
  size_t size() const { return sprites_.size(); }
  /// The uploaded pages, in the order given.
  const std::vector<TextureHandle>& pages() const { return pages_; }
  /// Every sprite name, sorted.
  std::vector<std::string> names() const;
  /// Adds (or replaces) one sprite.
  void add(std::string name, Sprite s);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<TextureHandle> pages_;
  std::unordered_map<std::string, Sprite, Hash, std::equal_to<>> sprites_;
};

}  // namespace hq
