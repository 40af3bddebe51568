#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/render/Image.h"

namespace hq {

/// Opaque id of a picture kept by the TextureStore; id 0 is "no texture".
struct TextureHandle {
  /// Store index plus one.
  std::uint32_t id = 0;
  /// True unless it is the empty handle.
  constexpr bool valid() const { return id != 0; }
  /// Same as valid().
  explicit constexpr operator bool() const { return id != 0; }
  /// Same texture.
  constexpr bool operator==(const TextureHandle&) const = default;
};

/// Pixel size of a texture.
struct TextureSize {
  /// Pixels across.
  int width = 0;
  /// Pixels down.
  int height = 0;
  /// Same size.
  constexpr bool operator==(const TextureSize&) const = default;
};

/// Process-wide keeper of every picture the game draws. It holds the pixels itself, so sizes are known in
/// headless runs and a texture can be uploaded (again) whenever a window's renderer first needs it.
/// Main thread only.
class TextureStore {
 public:
  /// Keeps a copy of the picture and returns its handle (invalid for an empty picture).
  static TextureHandle create(Image image);
  /// A picture of a known size whose pixels are made by `draw` the first time anything needs them (a renderer
  /// uploading it, image()), so a run that never draws never pays for them. `draw` must return exactly that
  /// size; a wrong one is logged and replaced by transparent pixels.
  static TextureHandle createDeferred(TextureSize size, std::function<Image()> draw);
  /// True when the pixels are in memory (always, except for a deferred picture not yet needed).
  static bool isDrawn(TextureHandle h);
  /// Replaces the pixels; every renderer uploads the new picture on its next draw.
  static bool update(TextureHandle h, Image image);
  /// Frees the picture and its uploaded copies; the handle then reads as unknown.
  static void release(TextureHandle h);
  /// True for a handle that was created and not released.
  static bool contains(TextureHandle h);
  /// Size in pixels ({0, 0} for an unknown handle).
  static TextureSize size(TextureHandle h);
  /// The kept pixels, or null for an unknown handle; draws a deferred picture first.
  static const Image* image(TextureHandle h);
  /// Bumped by every update of the picture.
  static unsigned revision(TextureHandle h);
  /// Pictures currently kept.
  static size_t count();
  /// True lets go of a deferred picture's pixels once a renderer has them (drawing them again if anything
  /// asks later), for a window whose renderer keeps its own copies on the GPU.
  static void setDropUploadedPixels(bool drop);
  /// Marks a picture as a page of many small ones (an atlas): it is drawn piece by piece, never whole, so the
  /// software renderer scales the piece drawn rather than a copy of the whole page.
  static void setManyPictures(TextureHandle h, bool many);
  /// True for a picture marked as a page of many.
  static bool hasManyPictures(TextureHandle h);
  /// Uploaded copies that exist right now, over all renderers (0 in a headless run).
  static size_t uploadedCount();
};

}  // namespace hq
