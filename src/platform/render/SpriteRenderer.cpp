/*
 * Draws a sprite by cutting its area into runs of texels on both axes, so single, scrolled and
 * tiled sprites all take the same path. Each frame, draw() turns the flipbook, works out the area
 * around the pivot, and sends one texture call per pair of runs. Scenery drawn for the margins
 * then gets its edge rows stretched into the bars. boundsAt() repeats the same pivot, flip and
 * scale arithmetic, so a change to one must be made in the other.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Time.h"

namespace hq {
namespace {

// A run along one axis of the drawn area: where it starts and how long it is (texels from the area's start)
// and where it starts inside the sprite (texels from the sprite's left or bottom edge).
struct Run {
  float pos, len;
  int src;
};

// Cuts `total` texels into runs that wrap around a sprite `tex` texels long, starting `phase` texels in.
template <class Out>
void runs(float total, int tex, int phase, Out out) {
  // With total 100, tex 32 and phase 8 the runs are 24 texels from 8, then 32, 32 and 12 from 0.
  // The small tolerance stops a rounding remainder from adding a sliver. The phase must be below
  // tex, or the first run would have no length.
  float pos = 0;
  int p = phase;
  while (pos < total - 1e-3f) {
    const float take = std::min(static_cast<float>(tex - p), total - pos);
    out(Run{pos, take, p});
    pos += take;
    p = 0;
  }
}

// Keeps only the fraction of the offset, so for 32 texels 1.25 gives 8 and -0.25 gives 24. An
// offset of 0.99 rounds to 32, which wraps to 0.
int phaseOf(float offset, int tex) {
  const float f = offset - std::floor(offset);
  int p = static_cast<int>(std::lround(f * static_cast<float>(tex)));
  return p >= tex ? 0 : p;
}

}  // namespace

Rect SpriteRenderer::boundsAt(Vec3 position) const {
  if (!sprite.valid()) return {position.x, position.y, 0, 0};
  const Vec3 sc = transform().lossyScale();
  const Vec2 area = areaSize();
  const float w = area.x * std::fabs(sc.x), h = area.y * std::fabs(sc.y);
  float l = -sprite.pivot.x * w, b = -sprite.pivot.y * h;
  // A flip and a negative scale cancel out. Mirroring swaps the edges about the pivot: an area
  // from -1 to 3 becomes -3 to 1, so l goes from -1 to -3.
  if (flipX != (sc.x < 0)) l = -(l + w);
  if (flipY != (sc.y < 0)) b = -(b + h);
  const float deg = transform().rotation().zDegrees();
  if (deg == 0) return {position.x + l, position.y + b, w, h};
  const float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
  // A turned area is boxed by rotating its four corners about the pivot and keeping the extremes.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 k : {Vec2{l, b}, Vec2{l + w, b}, Vec2{l, b + h}, Vec2{l + w, b + h}}) {
    const float x = k.x * c - k.y * s, y = k.x * s + k.y * c;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  return {position.x + x0, position.y + y0, x1 - x0, y1 - y0};
}

size_t SpriteRenderer::turnFlipbook(double t) {
  if (flipbook.empty() || flipSeconds <= 0) return 0;
  // A hair over the boundary, so a frame timed to show now is not read as the one before it.
  const double turns = std::floor((t - flipStart) / static_cast<double>(flipSeconds) + 1e-6);
  // Before flipStart the first frame stays. With three frames of 0.1 s, 0.45 s after the start is
  // turn 4, which shows index 1.
  const size_t index = turns <= 0 ? 0 : static_cast<size_t>(std::fmod(turns, static_cast<double>(flipbook.size())));
  sprite = flipbook[index];
  return index;
}

void SpriteRenderer::draw(DrawState& st) {
  // This must come before the validity test, since it replaces the sprite being tested.
  if (!flipbook.empty()) turnFlipbook(Time::time());
  if (!sprite.valid() || color.a <= 0) return;
  const Vec3 pos = st.positionOf(gameObject());
  const Vec3 sc = transform().lossyScale();
  const Vec2 area = areaSize();
  const float w = area.x * std::fabs(sc.x), h = area.y * std::fabs(sc.y);
  if (w <= 0 || h <= 0) return;
  const bool fx = flipX != (sc.x < 0), fy = flipY != (sc.y < 0);
  const float deg = transform().rotation().zDegrees();
  const float l0 = -sprite.pivot.x * w, b0 = -sprite.pivot.y * h;
  const int texW = sprite.rect.w, texH = sprite.rect.h;
  const Vec2 sw = sprite.worldSize();
  // The area measured in texels: a tiled width of 3 units with a 32-texel sprite at 32 pixels per
  // unit gives 96, or three full runs when not scrolled.
  const float totalX = area.x / sw.x * static_cast<float>(texW);
  const float totalY = area.y / sw.y * static_cast<float>(texH);
  const Vec2 p = st.view.worldToPixel(pos.xy());
  const float sx = st.view.scaleX(), sy = st.view.scaleY();
  const bool snap = deg == 0;

  runs(totalX, texW, phaseOf(textureOffset.x, texW), [&](Run rx) {
    runs(totalY, texH, phaseOf(textureOffset.y, texH), [&](Run ry) {
      float a = l0 + rx.pos / totalX * w, b = l0 + (rx.pos + rx.len) / totalX * w;
      float c = b0 + ry.pos / totalY * h, d = b0 + (ry.pos + ry.len) / totalY * h;
      if (fx) {  // mirror about the pivot
        const float t = a;
        // The ends swap as well as change sign, so a stays below b: 1 to 3 becomes -3 to -1.
        a = -b;
        b = -t;
      }
      if (fy) {
        const float t = c;
        c = -d;
        d = -t;
      }
      // A run shorter than half a texel would round to 0, so at least one texel is read.
      const int srcW = std::max(1, static_cast<int>(std::lround(rx.len)));
      const int srcH = std::max(1, static_cast<int>(std::lround(ry.len)));
      // Runs count up from the sprite's bottom but texture rows count down from the top, so the
      // row is turned over: 8 rows from the bottom of a 32-row sprite start at row 24.
      const PixelRect src{sprite.rect.x + rx.src, sprite.rect.y + texH - ry.src - srcH, srcW, srcH};
      float x0 = p.x + a * sx, x1 = p.x + b * sx, y0 = p.y - d * sy, y1 = p.y - c * sy;
      // Edges are rounded rather than sizes, so neighbouring pieces share the same rounded edge
      // with no gap or overlap. Turned sprites keep their fractions.
      if (snap) {
        x0 = std::round(x0);
        x1 = std::round(x1);
        y0 = std::round(y0);
        y1 = std::round(y1);
      }
      // The last argument is the pivot measured from this piece's corner, which is the same output
      // point for all pieces.
      st.ctx.drawTexture(sprite.texture, src, {x0, y0, x1 - x0, y1 - y0}, color, fx, fy, -deg, {p.x - x0, p.y - y0});
    });
  });
  if (st.margin && snap) drawEdgeBands(st, p, l0, b0, w, h, totalX, fx, fy);
}

// Into the bars above and below, a backdrop runs on as its top and bottom rows of pixels.
void SpriteRenderer::drawEdgeBands(DrawState& st, Vec2 p, float l0, float b0, float w, float h, float totalX, bool fx,
                                   bool fy) const {
  // The edges are computed and rounded as in draw(), so the bands line up with the sprite's own
  // columns.
  const float sx = st.view.scaleX(), sy = st.view.scaleY();
  const float top = std::round(p.y - (b0 + h) * sy), bottom = std::round(p.y - b0 * sy);
  const auto outH = static_cast<float>(st.ctx.height());
  const int texW = sprite.rect.w, texH = sprite.rect.h;
  // An upside-down sprite shows its last texture row at the top, so the two rows trade places.
  const int topRow = fy ? sprite.rect.y + texH - 1 : sprite.rect.y;
  const int bottomRow = fy ? sprite.rect.y : sprite.rect.y + texH - 1;
  runs(totalX, texW, phaseOf(textureOffset.x, texW), [&](Run rx) {
    float a = l0 + rx.pos / totalX * w, b = l0 + (rx.pos + rx.len) / totalX * w;
    if (fx) {
      const float t = a;
      a = -b;
      b = -t;
    }
    const float x0 = std::round(p.x + a * sx), x1 = std::round(p.x + b * sx);
    const int srcW = std::max(1, static_cast<int>(std::lround(rx.len)));
    // A band is drawn only where the sprite stops short of the output's edge.
    if (top > 0)
      st.ctx.drawTexture(sprite.texture, {sprite.rect.x + rx.src, topRow, srcW, 1}, {x0, 0, x1 - x0, top}, color, fx,
                         false, 0, {0, 0});
    if (bottom < outH)
      st.ctx.drawTexture(sprite.texture, {sprite.rect.x + rx.src, bottomRow, srcW, 1},
                         {x0, bottom, x1 - x0, outH - bottom}, color, fx, false, 0, {0, 0});
  });
}

}  // namespace hq
