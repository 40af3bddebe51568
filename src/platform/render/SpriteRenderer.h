#pragma once
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <vector>

namespace hq {

/// How a sprite fills its area.
enum class SpriteDrawMode {
  Simple,  ///< once, at its own size
  Tiled,   ///< repeated across `size`
};

/// Draws one sprite at its object's position, turned and scaled by the transform.
class SpriteRenderer : public Renderer {
 public:
  /// A renderer with no sprite yet.
  SpriteRenderer() = default;
  /// A renderer showing `s`.
  explicit SpriteRenderer(Sprite s) : sprite(s) {}

  Sprite sprite;       ///< invalid draws nothing
  bool flipX = false;  ///< mirror left-right about the pivot
  bool flipY = false;  ///< mirror top-bottom about the pivot
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  ///< area covered in Tiled mode, world units before scale
  /// Texture scroll in texture widths and heights; wraps, so 1.25 reads as 0.25 (positive x shows
  /// texture further right, as a material offset does).
  Vec2 textureOffset{0, 0};

  /// Frames shown in turn whenever the renderer draws, each for `flipSeconds` of game time counted from
  /// `flipStart`; empty leaves `sprite` alone. A flipbook costs nothing while nothing draws it.
  std::vector<Sprite> flipbook;
  float flipSeconds = 0.1f;
  double flipStart = 0;
  /// Puts the flipbook's frame for game time `t` into `sprite`; returns its index (0 without a flipbook).
  size_t turnFlipbook(double t);

  /// Size of the drawn area in world units before the transform's scale.
  Vec2 areaSize() const { return drawMode == SpriteDrawMode::Tiled ? size : sprite.worldSize(); }

  /// Box of the drawn area after pivot, flips, scale and rotation.
  Rect boundsAt(Vec3 position) const override;
  /// Draws the sprite (in pieces when scrolled or tiled).
  void draw(DrawState& state) override;

 private:
  void drawEdgeBands(DrawState& st, Vec2 p, float l0, float b0, float w, float h, float totalX, bool fx, bool fy) const;
};

}  // namespace hq
