/*
 * Turns images and texts into draw calls on the render context, working in output pixels with y
 * down. Each drawUi multiplies its colour by the state tint and group alpha and stops early when
 * nothing would show. An image then fits its rect to the sprite's shape and is drawn whole, cut
 * straight or swept around its centre, while a text scales its sizes to pixels and hangs from an
 * anchor in its rect.
 */
#include "platform/ui/UiGraphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hq {
namespace {

// Rounds the two edges, not the size, so rects that share an edge still meet. With x = 0.4 and w =
// 10.2 the edges become 0 and 11, giving a width of 11 where rounding w alone would give 10.
Rect rounded(const Rect& r) {
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// Texture coordinate of a point at fractions (fx from the left, fy from the top) of a sprite.
Vec2 uvOf(const Sprite& s, TextureSize t, float fx, float fy) {
  return {(static_cast<float>(s.rect.x) + fx * static_cast<float>(s.rect.w)) / static_cast<float>(t.width),
          (static_cast<float>(s.rect.y) + fy * static_cast<float>(s.rect.h)) / static_cast<float>(t.height)};
}

// Draws the part of `full` between fractions (fx0, fy0) and (fx1, fy1), y measured from the top.
void drawPart(RenderContext& ctx, const Sprite& s, const Rect& full, float fx0, float fy0, float fx1, float fy1,
              Color c) {
  const Rect part = rounded({full.x + fx0 * full.w, full.y + fy0 * full.h, (fx1 - fx0) * full.w, (fy1 - fy0) * full.h});
  // Rounding can shrink a thin slice to nothing: 0.004 of a 100 pixel width at x = 0 ends at 0.4,
  // which rounds to 0.
  if (part.w <= 0 || part.h <= 0) return;
  if (!s.valid()) {
    ctx.fillRect(part, c);
    return;
  }
  const TextureSize t = TextureStore::size(s.texture);
  // uvOf divides by the texture size, so a texture without a width is not drawn.
  if (t.width <= 0) return;
  const Vertex v[4] = {{{part.x, part.y}, c, uvOf(s, t, fx0, fy0)},
                       {{part.x + part.w, part.y}, c, uvOf(s, t, fx1, fy0)},
                       {{part.x + part.w, part.y + part.h}, c, uvOf(s, t, fx1, fy1)},
                       {{part.x, part.y + part.h}, c, uvOf(s, t, fx0, fy1)}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  ctx.drawGeometry(s.texture, v, 4, idx, 6);
}

// Builds a triangle fan with the centre as vertex 0 and one point on the rectangle's border for
// each angle in ts.
void drawRadial(RenderContext& ctx, const Sprite& s, const Rect& r, float amount, int origin, bool clockwise, Color c) {
  const float hw = r.w / 2, hh = r.h / 2;
  const Vec2 centre{r.x + hw, r.y + hh};
  // The double modulo keeps negative origins in 0..3: -1 becomes 3, a start at 270 degrees.
  const float start = static_cast<float>(((origin % 4) + 4) % 4) * 90.f;
  const float dir = clockwise ? 1.f : -1.f;
  const float total = amount * 360.f;
  // Sweep positions where the edge turns a corner, so the fan hugs the rectangle.
  const float a = std::atan2(hw, hh) * kRad2Deg;
  std::vector<float> ts{0.f, total};
  for (float corner : {a, 180.f - a, 180.f + a, 360.f - a}) {
    // Degrees swept from the start before this corner is reached. Adding 720 keeps the fmod input
    // positive: clockwise from 90, a corner at 45 gives 675, then 315, so a half fill (total 180)
    // leaves it out.
    float t = std::fmod(dir * (corner - start) + 720.f, 360.f);
    if (t > 0 && t < total) ts.push_back(t);
  }
  std::sort(ts.begin(), ts.end());
  const TextureSize tex = s.valid() ? TextureStore::size(s.texture) : TextureSize{};
  auto vertexAt = [&](Vec2 p) {
    const float fx = r.w > 0 ? (p.x - r.x) / r.w : 0, fy = r.h > 0 ? (p.y - r.y) / r.h : 0;
    return Vertex{p, c, tex.width > 0 ? uvOf(s, tex, fx, fy) : Vec2{}};
  };
  std::vector<Vertex> v{vertexAt(centre)};
  std::vector<int> idx;
  for (float t : ts) {
    const float th = (start + dir * t) * kDeg2Rad;
    const Vec2 d{std::sin(th), -std::cos(th)};  // clockwise from the top, on a y-down screen
    // Length of the ray to the nearer side of the rectangle. 1e30 rules out a side the ray runs
    // parallel to: with hw = 50 and hh = 20, a ray to the right gives 50.
    const float k = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f,
                             std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f);
    v.push_back(vertexAt(centre + d * k));
    // From the second border point on, each point closes a triangle with the centre and the point
    // before it.
    if (v.size() >= 3) {
      idx.push_back(0);
      idx.push_back(static_cast<int>(v.size()) - 2);
      idx.push_back(static_cast<int>(v.size()) - 1);
    }
  }
  if (!idx.empty())
    ctx.drawGeometry(tex.width > 0 ? s.texture : TextureHandle{}, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

}  // namespace

Color UiGraphic::drawColor(float groupAlpha) const {
  return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * groupAlpha};
}

Rect UiImage::fittedRect(const Rect& r) const {
  if (!preserveAspect || !sprite.valid() || r.w <= 0 || r.h <= 0) return r;
  const float aspect = static_cast<float>(sprite.rect.w) / static_cast<float>(sprite.rect.h);
  // The rect is wider than the sprite, so height is the limit: a square sprite in 200 by 100
  // becomes 100 wide, shifted right by 50.
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

void UiImage::drawUi(UiDrawState& st) {
  const Color c = drawColor(st.alpha);
  if (c.a <= 0) return;
  const Rect r = fittedRect(st.rect);
  // Without a fill method fillAmount is ignored, so the image is drawn whole even at 0.
  const float f = fillMethod == FillMethod::None ? 1.f : clamp01(fillAmount);
  if (f <= 0 || r.w <= 0 || r.h <= 0) return;
  switch (fillMethod) {
    case FillMethod::None:
      if (sprite.valid())
        st.ctx.drawSprite(sprite, rounded(r), c);
      else
        st.ctx.fillRect(rounded(r), c);
      break;
    case FillMethod::Horizontal:
      if (fillOrigin == 1)
        drawPart(st.ctx, sprite, r, 1 - f, 0, 1, 1, c);
      else
        drawPart(st.ctx, sprite, r, 0, 0, f, 1, c);
      break;
    case FillMethod::Vertical:
      // Fractions run from the top, so filling a quarter from the bottom draws 0.75 to 1.
      if (fillOrigin == 1)
        drawPart(st.ctx, sprite, r, 0, 0, 1, f, c);
      else
        drawPart(st.ctx, sprite, r, 0, 1 - f, 1, 1, c);
      break;
    case FillMethod::Radial360:
      drawRadial(st.ctx, sprite, r, f, fillOrigin, fillClockwise, c);
      break;
  }
}

void UiText::drawUi(UiDrawState& st) {
  const Color c = drawColor(st.alpha);
  if (text.empty() || c.a <= 0 || fontSize <= 0) return;
  TextStyle ts;
  ts.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * st.scale)));
  ts.bold = bold;
  ts.align = alignment;
  // A wanted outline never rounds away: 1 unit at scale 0.3 still gives 1 pixel.
  ts.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * st.scale))) : 0;
  ts.outlineColor = outlineColor;
  // The offset is y up and the output y down, so {2, -2} at scale 1.5 becomes {3, 3}.
  ts.shadowOffset = {shadowOffset.x * st.scale, -shadowOffset.y * st.scale};
  ts.shadowColor = shadowColor;
  const float ax = alignment == TextAlign::Left ? 0.f : alignment == TextAlign::Center ? 0.5f : 1.f;
  const float ay = verticalAlignment == VerticalAlign::Top      ? 0.f
                   : verticalAlignment == VerticalAlign::Middle ? 0.5f
                                                                : 1.f;
  const Vec2 anchor{st.rect.x + ax * st.rect.w, st.rect.y + ay * st.rect.h};
  st.ctx.drawText(text, anchor, ts, c, {ax, ay});
}

}  // namespace hq
