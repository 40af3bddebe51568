/*
 * Keeps the list of attached renderers that the drawing code walks. Attaching adds a renderer and
 * records its place in the list, and detaching or destroying takes it out through the same
 * unregister step. The visibility tests use the transform's position, not the position provider.
 */
#include "platform/render/Renderer.h"

#include "platform/render/SortingLayers.h"

namespace hq {
namespace {

std::vector<Renderer*>& registry() {
  static std::vector<Renderer*> r;
  return r;
}

std::uint64_t gSerial = 0;

}  // namespace

Vec3 DrawState::positionOf(const GameObject& o) const {
  if (positionProvider && *positionProvider) return (*positionProvider)(o);
  return o.transform().position();
}

Renderer::Renderer() : serial_(++gSerial) {}

Renderer::~Renderer() { unregister(); }

// A renderer that already has a slot is left alone, so it can't be listed twice.
void Renderer::onAttached() {
  if (slot_ >= 0) return;
  slot_ = static_cast<std::ptrdiff_t>(registry().size());
  registry().push_back(this);
}

void Renderer::onDetached() { unregister(); }

// Removes in constant time by moving the last renderer into the freed slot: with four listed,
// removing slot 1 moves the one in slot 3 there. Clearing slot_ must come last, because `last` may
// be this renderer; the cleared slot makes a second call harmless.
void Renderer::unregister() {
  if (slot_ < 0) return;
  auto& r = registry();
  Renderer* last = r.back();
  r[static_cast<size_t>(slot_)] = last;
  last->slot_ = slot_;
  r.pop_back();
  slot_ = -1;
}

const std::vector<Renderer*>& Renderer::all() { return registry(); }

int Renderer::sortingLayerIndex() const { return SortingLayers::index(sortingLayer); }

bool Renderer::isVisibleTo(const Camera& cam) const {
  return isActiveAndEnabled() && bounds().overlaps(cam.viewRect());
}

bool Renderer::isVisible() const {
  const Camera* cam = Camera::main();
  return cam && isVisibleTo(*cam);
}

bool Renderer::isVisible(const Renderer& r) { return r.isVisible(); }

}  // namespace hq
