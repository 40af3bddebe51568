/*
 * Draws a world and its overlays into a window, and can skip frames that would look the same.
 * render may run drawFrame twice: a dry pass for the fingerprint, then a real one if it changed.
 * drawFrame picks the viewport from the main camera, fills the margins, draws the visible
 * renderers in order and then the overlays. viewport_, stats_ and queue_ are rewritten by each
 * pass, dry ones included, so they describe the latest pass.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"

namespace hq {
namespace {

// Moves the view by less than a pixel so that the world grid lands on whole output pixels: every sprite
// then shifts by whole pixels together and nothing shimmers as the camera scrolls.
View snapped(View v) {
  const float sx = v.scaleX(), sy = v.scaleY();
  if (sx <= 0 || sy <= 0) return v;
  // At 32 pixels per unit, x 1.01 is 32.32 pixels, which rounds to 32 and gives 1.0.
  v.world.x = std::round(v.world.x * sx) / sx;
  // The top edge is snapped rather than the bottom one because output pixels count down from the
  // top.
  const float top = std::round((v.world.y + v.world.h) * sy) / sy;
  v.world.y = top - v.world.h;
  return v;
}

// The same view spread over the whole output: the world runs on at the same scale past its edges.
View spread(const View& v, float w, float h) {
  const float sx = v.scaleX(), sy = v.scaleY();
  if (sx <= 0 || sy <= 0) return v;
  const float top = v.world.y + v.world.h + v.viewport.y / sy;
  // With 100 pixels per unit and a viewport 800 wide starting at pixel 100 of a 1000-pixel output,
  // a view from x 0 to 8 becomes -1 to 9.
  return {{v.world.x - v.viewport.x / sx, top - h / sy, w / sx, h / sy}, {0, 0, w, h}};
}

// The bars around the viewport: left and right, or top and bottom.
std::vector<Rect> marginsAround(const Rect& vp, float w, float h) {
  std::vector<Rect> out;
  if (vp.x > 0) out.push_back({0, 0, vp.x, h});
  if (vp.x + vp.w < w) out.push_back({vp.x + vp.w, 0, w - vp.x - vp.w, h});
  if (vp.y > 0) out.push_back({0, 0, w, vp.y});
  if (vp.y + vp.h < h) out.push_back({0, vp.y + vp.h, w, h - vp.y - vp.h});
  return out;
}

}  // namespace

RenderSystem::RenderSystem(Window& window) : window_(window) {}

RenderSystem& RenderSystem::install(World& world, Window& window) {
  return static_cast<RenderSystem&>(world.addSystem(std::make_unique<RenderSystem>(window)));
}

void RenderSystem::setPositionProvider(std::function<Vec3(const GameObject&)> provider) {
  positions_ = std::move(provider);
}

int RenderSystem::addOverlay(std::function<void(RenderContext&)> draw, int order) {
  const int id = nextOverlay_++;
  Overlay o{id, order, std::move(draw)};
  // A new overlay goes after those of equal order, so among equals the one added last is drawn on
  // top.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int ord, const Overlay& x) { return ord < x.order; });
  overlays_.insert(at, std::move(o));
  return id;
}

void RenderSystem::removeOverlay(int id) {
  std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::captureNextFrame(std::string path) { capturePath_ = std::move(path); }

void RenderSystem::render(World& world) {
  // A pending capture needs a frame that is really drawn, so it turns skipping off.
  if (skipUnchangedFrames && capturePath_.empty()) {
    RenderContext& ctx = window_.context();
    ctx.setDry(true);
    // Renderers and overlays run here and again in the real pass, so their draw code must not
    // advance any state, or the two passes would differ.
    drawFrame(world);
    ctx.setDry(false);
    const std::uint64_t print =
        ctx.fingerprint() ^ (static_cast<std::uint64_t>(ctx.width()) << 32) ^ static_cast<std::uint64_t>(ctx.height());
    if (drawnValid_ && print == drawnPrint_) {
      ++skipped_;
      return;
    }
    drawnPrint_ = print;
    drawnValid_ = true;
  } else {
    // This frame is drawn without a stored fingerprint, so the old one no longer describes the
    // window and must not cause a skip.
    drawnValid_ = false;
  }
  ++presented_;
  drawFrame(world);
  if (!capturePath_.empty()) {
    if (!window_.screenshot(capturePath_)) Log::warning("Screenshot failed: " + capturePath_);
    // Cleared even after a failure, so one request makes one attempt.
    capturePath_.clear();
  }
  if (presentEachFrame) window_.present();
}

void RenderSystem::drawFrame(World& world) {
  RenderContext& ctx = window_.context();
  ctx.resetStats();
  stats_ = {};
  ctx.setClip(nullptr);
  ctx.clear(letterboxColor);
  viewport_ = letterbox(ctx.width(), ctx.height(), Camera::kDefaultAspect);

  Camera* cam = Camera::main();
  // Without a main camera in this world, the output is just the letterbox colour and the overlays.
  if (cam && &cam->world() == &world) {
    viewport_ = cam->viewportFor(ctx.width(), ctx.height());
    const View view = snapped(cam->view(viewport_));
    if (cam->sceneryInMargins) drawMargins(world, *cam, view);
    ctx.setClip(&viewport_);
    ctx.fillRect(viewport_, cam->backgroundColor);
    DrawState st{ctx, view, positions_ ? &positions_ : nullptr};
    stats_.drawn = drawQueue(world, st, false);
    ctx.setClip(nullptr);
  }

  // Overlays may add or remove overlays while drawing; walk a copy.
  const auto overlays = overlays_;
  for (const Overlay& o : overlays) {
    o.draw(ctx);
    // A clip left behind by one overlay must not cut off the next.
    ctx.setClip(nullptr);
  }
  stats_.drawCalls = ctx.drawCalls();
}

}  // namespace hq

namespace hq {

int RenderSystem::drawQueue(World& world, DrawState& st, bool sceneryOnly) {
  queue_.clear();
  for (Renderer* r : Renderer::all()) {
    if (r->isDestroyed() || !r->isActiveAndEnabled() || &r->world() != &world) continue;
    if (sceneryOnly && !r->scenery) continue;
    // Culling trusts boundsAt: a renderer that draws outside its box vanishes while still partly
    // in view.
    if (!r->boundsAt(st.positionOf(r->gameObject())).overlaps(st.view.world)) {
      if (!sceneryOnly) ++stats_.culled;
      continue;
    }
    queue_.push_back(r);
  }
  std::vector<std::pair<int, Renderer*>> keyed;
  keyed.reserve(queue_.size());
  for (Renderer* r : queue_) keyed.emplace_back(r->sortingLayerIndex(), r);
  // The serial settles ties, since std::sort does not keep equal items in order; overlapping
  // renderers could otherwise swap and alter the fingerprint.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second->orderInLayer != b.second->orderInLayer) return a.second->orderInLayer < b.second->orderInLayer;
    return a.second->serial() < b.second->serial();
  });
  for (auto& [layer, r] : keyed) r->draw(st);
  return static_cast<int>(keyed.size());
}

// Only backdrops and tiles go into the margins: actors past the view's edge are not in play yet.
void RenderSystem::drawMargins(World& world, const Camera& cam, const View& view) {
  RenderContext& ctx = window_.context();
  const auto w = static_cast<float>(ctx.width()), h = static_cast<float>(ctx.height());
  for (const Rect& m : marginsAround(viewport_, w, h)) {
    // Each bar draws with the same widened view and only the clip differs, so scenery lines up
    // with the picture in the viewport.
    ctx.setClip(&m);
    ctx.fillRect(m, cam.backgroundColor);
    DrawState st{ctx, spread(view, w, h), positions_ ? &positions_ : nullptr, true};
    drawQueue(world, st, true);
  }
  ctx.setClip(nullptr);
}

}  // namespace hq
