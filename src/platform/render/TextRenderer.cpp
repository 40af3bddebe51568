/*
 * Measures text at a fixed 32 pixels per unit but draws it at the view's own scale. Bounds
 * therefore don't change with the camera's zoom, though they can differ slightly from the drawn
 * pixels.
 */
#include "platform/render/TextRenderer.h"

#include <cmath>

namespace hq {
namespace {

constexpr float kMeasurePixelsPerUnit = 32.f;

float alignX(TextAlign a) { return a == TextAlign::Left ? 0.f : a == TextAlign::Center ? 0.5f : 1.f; }

}  // namespace

Vec2 TextRenderer::worldSize() const {
  TextStyle st;
  // A size of 0.5 measures at 16 pixels; tiny sizes are held at 1.
  st.pixelSize = std::max(1, static_cast<int>(std::lround(size * kMeasurePixelsPerUnit)));
  st.bold = bold;
  return measureText(text, st) / kMeasurePixelsPerUnit;
}

Rect TextRenderer::boundsAt(Vec3 p) const {
  const Vec2 s = worldSize();
  // The alignment fraction moves the box left: right-aligned text 4 units wide starts at x - 4.
  return {p.x - alignX(alignment) * s.x, p.y - s.y / 2, s.x, s.y};
}

void TextRenderer::draw(DrawState& st) {
  if (text.empty() || color.a <= 0 || size <= 0) return;
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(size * st.view.scaleY())));
  style.bold = bold;
  style.outline = outline;
  style.outlineColor = outlineColor;
  style.align = alignment;
  const Vec2 anchor = st.view.worldToPixel(st.positionOf(gameObject()).xy());
  st.ctx.drawText(text, anchor, style, color, {alignX(alignment), 0.5f});
}

}  // namespace hq
