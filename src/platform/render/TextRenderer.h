#pragma once
#include <string>

#include "platform/render/Renderer.h"

namespace hq {

/// A line (or lines) of text placed in the world, rasterised at the screen's resolution.
class TextRenderer : public Renderer {
 public:
  /// UTF-8 text; newlines start new lines.
  std::string text;
  float size = 1.f;  ///< font size in world units
  bool bold = false;
  TextAlign alignment = TextAlign::Center;  ///< which end of the text sits at the object's x
  int outline = 0;                          ///< outline in output pixels
  Color outlineColor = Color::black();

  /// Size of the text in world units.
  Vec2 worldSize() const;

  /// Box of the text around its anchor.
  Rect boundsAt(Vec3 position) const override;
  /// Draws the text, vertically centred on the position.
  void draw(DrawState& state) override;
};

}  // namespace hq
