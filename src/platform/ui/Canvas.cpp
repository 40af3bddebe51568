/*
 * Turns UI layout into output pixels and back. A frame pairs an element's unscaled rectangle with
 * a transform into canvas units; the canvas then maps those units to pixels. Frames are rebuilt on
 * each query by climbing to the nearest canvas and applying each child's layout and scale on the
 * way back down, so results follow the current field values.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiLayout.h"

namespace hq {
namespace {

std::vector<Canvas*>& canvases() {
  static std::vector<Canvas*> c;
  return c;
}

}  // namespace

Canvas::Canvas() { canvases().push_back(this); }
Canvas::~Canvas() { std::erase(canvases(), this); }
const std::vector<Canvas*>& Canvas::all() { return canvases(); }

float Canvas::scaleFactor() const {
  // A factor of 1 for an empty area or reference keeps the divisions in size() and
  // screenToCanvas() away from zero.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen_.w <= 0 || screen_.h <= 0) return 1.f;
  if (fitInside) return std::min(screen_.w / referenceResolution.x, screen_.h / referenceResolution.y);
  // Blending logarithms makes opposite ratios cancel: width ×2 and height ×0.5 at a match of 0.5
  // give 1, where a plain average would give 1.25.
  const float lw = std::log2(screen_.w / referenceResolution.x), lh = std::log2(screen_.h / referenceResolution.y);
  return std::exp2(lerp(lw, lh, clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  const float k = scaleFactor();
  return {screen_.w / k, screen_.h / k};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
  const float k = scaleFactor();
  return {screen_.x + p.x * k, screen_.y + screen_.h - p.y * k};
}

Vec2 Canvas::screenToCanvas(Vec2 px) const {
  const float k = scaleFactor();
  return {(px.x - screen_.x) / k, (screen_.y + screen_.h - px.y) / k};
}

Rect UiRect::layoutIn(const Rect& p) const {
  const float minX = p.x + anchorMin.x * p.w, maxX = p.x + anchorMax.x * p.w;
  const float minY = p.y + anchorMin.y * p.h, maxY = p.y + anchorMax.y * p.h;
  const Vec3 lp = transform().localPosition();
  // With anchors 0 to 1 in a 200-wide parent, a sizeDelta.x of -20 gives 180; a centred pivot then
  // leaves 10 units each side.
  const float w = maxX - minX + sizeDelta.x, h = maxY - minY + sizeDelta.y;
  const float px = minX + (maxX - minX) * pivot.x + anchoredPosition.x + lp.x;
  const float py = minY + (maxY - minY) * pivot.y + anchoredPosition.y + lp.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void UiRect::stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

Canvas* UiRect::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

Rect UiRect::screenRect() const { return uiScreenRect(gameObject()); }

Vec2 UiRect::screenToLocal(Vec2 px) const {
  UiFrame f;
  return uiFrameOf(gameObject(), f) ? f.screenToLocal(px) : Vec2{};
}

Rect uiScreenRect(const GameObject& o) {
  UiFrame f;
  return uiFrameOf(o, f) ? f.screenRect() : Rect{};
}

// ---- frames -----------------------------------------------------------------------------------

Rect UiFrame::screenRect() const {
  if (!canvas) return {};
  const Vec2 a = canvas->canvasToScreen(toCanvas.apply({local.x, local.y + local.h}));
  const Vec2 b = canvas->canvasToScreen(toCanvas.apply({local.x + local.w, local.y}));
  // Negative scale can swap the corners, hence the minimum and absolute differences.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 UiFrame::screenToLocal(Vec2 px) const {
  if (!canvas) return {};
  return toCanvas.invert(canvas->screenToCanvas(px)) - pivot;
}

UiFrame canvasFrame(Canvas& c) {
  UiFrame f;
  f.canvas = &c;
  const Vec2 s = c.size();
  f.local = {0, 0, s.x, s.y};
  f.pivot = {s.x / 2, s.y / 2};
  return f;
}

UiFrame childFrame(const UiFrame& parent, const GameObject& child) {
  UiFrame f = parent;
  const UiRect* r = child.getComponent<UiRect>();
  if (!r) return f;  // a plain object fills its parent
  // Uses the parent's unscaled rectangle, because ancestor scales are carried in toCanvas and
  // would otherwise count twice.
  f.local = r->layoutIn(parent.local);
  f.pivot = {f.local.x + r->pivot.x * f.local.w, f.local.y + r->pivot.y * f.local.h};
  const Vec3 s = child.transform().localScale();
  // The offset keeps the pivot fixed: at pivot 50 and scale 2 it is -50, so 50 stays 50 and 60
  // becomes 70.
  const UiAffine about{s.x, s.y, f.pivot.x - s.x * f.pivot.x, f.pivot.y - s.y * f.pivot.y};
  f.toCanvas = parent.toCanvas.then(about);
  return f;
}

bool uiFrameOf(const GameObject& o, UiFrame& out) {
  // A canvas ends the climb, so objects above it don't affect its frame.
  if (Canvas* c = o.getComponent<Canvas>()) {
    out = canvasFrame(*c);
    return true;
  }
  const Transform* p = o.transform().parent();
  if (!p) return false;
  UiFrame parent;
  if (!uiFrameOf(p->gameObject(), parent)) return false;
  out = childFrame(parent, o);
  return true;
}

}  // namespace hq
