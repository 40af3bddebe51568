#pragma once
#include <string>

#include "platform/render/Renderer.h"

namespace hq {

/// A line (or lines) of text placed in the world, rasterised at the screen's resolution.
class TextRenderer : public Renderer {
 public:
  std::string text;
  float size = 1.f;                      ///< font size in world units
  bool bold = false;
  TextAlign alignment = TextAlign::Center;  ///< which end of the text sits at the object's x
  int outline = 0;                       ///< outline in output pixels
  Color outlineColor = Color::black();

  /// Size of the text in world units.
  Vec2 worldSize() const;

  Rect boundsAt(Vec3 position) const override;
  void draw(DrawState& state) override;
};

}  // namespace hq
