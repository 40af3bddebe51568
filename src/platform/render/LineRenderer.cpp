/*
 * Draws a line through points as one quad per segment, computed in pixels and sent in a single
 * call. boundsAt and draw both start from worldPoints and shift local points by the gap between
 * the drawing position and the transform, so the two agree.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace hq {

std::vector<Vec2> LineRenderer::worldPoints() const {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec3& p : points) out.push_back(useWorldSpace ? p.xy() : transform().transformPoint(p).xy());
  return out;
}

Rect LineRenderer::boundsAt(Vec3 position) const {
  const auto pts = worldPoints();
  if (pts.empty()) return {position.x, position.y, 0, 0};
  // Local points follow the drawing position, which may differ from the transform between physics steps.
  const Vec2 shift = useWorldSpace ? Vec2{} : position.xy() - transform().position().xy();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x + shift.x);
    x1 = std::max(x1, p.x + shift.x);
    y0 = std::min(y0, p.y + shift.y);
    y1 = std::max(y1, p.y + shift.y);
  }
  // Half the width is added on every side: a line from (0, 0) to (4, 0) of width 1 gives {-0.5,
  // -0.5, 5, 1}.
  const float r = width / 2;
  return {x0 - r, y0 - r, x1 - x0 + 2 * r, y1 - y0 + 2 * r};
}

void LineRenderer::draw(DrawState& st) {
  if (color.a <= 0 || width <= 0 || points.size() < 2) return;
  auto pts = worldPoints();
  if (!useWorldSpace) {
    const Vec2 shift = st.positionOf(gameObject()).xy() - transform().position().xy();
    for (Vec2& p : pts) p += shift;
  }
  // With only two points a closing segment would retrace the first.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  std::vector<Vertex> v;
  std::vector<int> idx;
  const float half = width / 2;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 a = st.view.worldToPixel(pts[i]), b = st.view.worldToPixel(pts[i + 1]);
    const Vec2 d = b - a;
    const float len = d.length();
    // Repeated points have no direction, and dividing by their length would give invalid corners.
    if (len <= 1e-4f) continue;
    // Half the width across the segment, in pixels of each axis.
    const Vec2 n{-d.y / len * half * st.view.scaleX(), d.x / len * half * st.view.scaleY()};
    const int base = static_cast<int>(v.size());
    // The corners run around the quad, so triangles 0, 1, 2 and 0, 2, 3 share its diagonal. base
    // offsets the indices; the second quad starts at 4.
    for (Vec2 p : {a + n, a - n, b - n, b + n}) v.push_back({p, color, {}});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  if (!v.empty())
    st.ctx.drawGeometry({}, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace hq
