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
  v.world.x = std::round(v.world.x * sx) / sx;
  const float top = std::round((v.world.y + v.world.h) * sy) / sy;
  v.world.y = top - v.world.h;
  return v;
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
  drawFrame(world);
  if (!capturePath_.empty()) {
    if (!window_.screenshot(capturePath_)) Log::warning("Screenshot failed: " + capturePath_);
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
  if (cam && &cam->world() == &world) {
    viewport_ = cam->viewportFor(ctx.width(), ctx.height());
    ctx.setClip(&viewport_);
    ctx.fillRect(viewport_, cam->backgroundColor);
    DrawState st{ctx, snapped(cam->view(viewport_)), positions_ ? &positions_ : nullptr};
    queue_.clear();
    for (Renderer* r : Renderer::all()) {
      if (r->isDestroyed() || !r->isActiveAndEnabled() || &r->world() != &world) continue;
      if (!r->boundsAt(st.positionOf(r->gameObject())).overlaps(st.view.world)) {
        ++stats_.culled;
        continue;
      }
      queue_.push_back(r);
    }
    std::vector<std::pair<int, Renderer*>> keyed;
    keyed.reserve(queue_.size());
    for (Renderer* r : queue_) keyed.emplace_back(r->sortingLayerIndex(), r);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first < b.first;
      if (a.second->orderInLayer != b.second->orderInLayer) return a.second->orderInLayer < b.second->orderInLayer;
      return a.second->serial() < b.second->serial();
    });
    for (auto& [layer, r] : keyed) r->draw(st);
    stats_.drawn = static_cast<int>(keyed.size());
    ctx.setClip(nullptr);
  }

  // Overlays may add or remove overlays while drawing; walk a copy.
  const auto overlays = overlays_;
  for (const Overlay& o : overlays) {
    o.draw(ctx);
    ctx.setClip(nullptr);
  }
  stats_.drawCalls = ctx.drawCalls();
}

}  // namespace hq
