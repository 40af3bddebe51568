#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace hq {

/// How a line of text lines up with its anchor.
enum class TextAlign { Left, Center, Right };

/// Look of a drawn string; sizes are in output pixels.
struct TextStyle {
  int pixelSize = 16;  ///< font size in pixels
  bool bold = false;   ///< DejaVu Sans Bold instead of the regular face
  int outline = 0;     ///< outline thickness in pixels, 0 for none
  Color outlineColor = Color::black();
  Vec2 shadowOffset{0, 0};  ///< pixels right and down; zero for no shadow
  Color shadowColor{0, 0, 0, 0.5f};
  TextAlign align = TextAlign::Left;  ///< line alignment of multi-line text
};

/// A corner of a triangle for drawGeometry: position in output pixels, colour and texture coordinate (0..1).
struct Vertex {
  /// Output pixels.
  Vec2 position;
  /// Multiplies the texture (or is the fill).
  Color color = Color::white();
  /// Texture coordinate, 0..1 over the whole texture.
  Vec2 uv;
};

/// Draws into one window's output for the current frame. Positions are output pixels, origin top-left, y down.
/// Obtained from a Window; never constructed by gameplay.
class RenderContext {
 public:
  /// The SDL side, defined inside the module.
  struct Impl;
  /// Made by Window.
  explicit RenderContext(std::unique_ptr<Impl> impl);
  /// Frees the cached text textures.
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  /// Output size in pixels.
  int width() const;
  int height() const;
  /// Fills the whole output (ignores the clip).
  void clear(Color c);
  /// Fills a rectangle with a colour, blending by its alpha.
  void fillRect(const Rect& px, Color c);
  /// Limits drawing to a rectangle; null removes the limit.
  void setClip(const Rect* px);
  /// Draws part of a texture; `angleDeg` turns clockwise on screen about `center` (relative to dst's top-left).
  void drawTexture(TextureHandle t, const PixelRect& src, const Rect& dst, Color tint = Color::white(),
                   bool flipX = false, bool flipY = false, float angleDeg = 0, Vec2 center = {});
  /// Draws a sprite stretched over dst.
  void drawSprite(const Sprite& s, const Rect& dst, Color tint = Color::white(), bool flipX = false, bool flipY = false,
                  float angleDeg = 0, Vec2 center = {});
  /// Draws triangles, textured when `t` is valid (uv over the whole texture) or flat-coloured otherwise.
  void drawGeometry(TextureHandle t, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  /// Draws a string so that the point `align01` of its box (0,0 top-left, 1,1 bottom-right) sits at `anchor`.
  /// Returns the size of the box in pixels. Each string is rasterised once and kept in a bounded cache.
  Vec2 drawText(std::string_view text, Vec2 anchor, const TextStyle& style, Color color, Vec2 align01 = {0, 0});

  /// While dry, draw calls touch nothing on screen and only fold their arguments into fingerprint(), so a
  /// caller can tell whether a frame would look the same as the last one before paying to draw it.
  void setDry(bool dry);
  bool dry() const;
  /// A hash of every draw call (arguments and picture revisions) since the last resetStats().
  std::uint64_t fingerprint() const;

  /// Draw calls issued since the last resetStats().
  int drawCalls() const;
  /// Sets the draw-call count back to zero.
  void resetStats();
  /// Strings currently held by the text cache, and how many were rasterised since the window opened.
  size_t textCacheSize() const;
  std::uint64_t textRasterCount() const;
  /// Bounds the text cache (least recently drawn strings go first); default 256.
  void setTextCacheCapacity(size_t n);

  /// The SDL side, for the module itself.
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

/// Size in pixels a string would take (works without any window).
Vec2 measureText(std::string_view text, const TextStyle& style);
/// Font files of the regular and bold faces (DejaVu Sans by default).
void setFontFiles(std::string regular, std::string bold);

}  // namespace hq
