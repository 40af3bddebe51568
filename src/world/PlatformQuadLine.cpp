/*
 * Redraws the line from the platform's position to the centre's on each update while time runs,
 * and draws nothing new if either end or the renderer is gone.
 */
#include "world/PlatformQuadLine.h"

#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"

namespace hq {
namespace {

constexpr int kBehindPlatforms = -1;

}  // namespace

void PlatformQuadLine::start() {
  if (!line) line = Ref<LineRenderer>(getComponent<LineRenderer>());
  if (LineRenderer* l = line.get()) l->orderInLayer = kBehindPlatforms;
  follow();
}

// A paused game leaves the spokes where they were drawn last.
void PlatformQuadLine::update() {
  if (Time::timeScale() != 0) follow();
}

void PlatformQuadLine::follow() {
  LineRenderer* l = line.get();
  const GameObject* from = platform.get();
  const GameObject* to = parent.get();
  if (!l || !from || !to) return;
  // Both points are world positions, so the line must not be read in its object's own frame.
  l->useWorldSpace = true;
  l->points = {from->transform().position(), to->transform().position()};
}

}  // namespace hq
