#pragma once
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace hq {

/// How far an object stands from the main camera across the level; infinitely far without a camera,
/// so nothing wakes in a scene that has none.
inline float cameraDistanceX(const Transform& t) {
  const Camera* cam = Camera::main();
  if (!cam) return std::numeric_limits<float>::infinity();
  return std::fabs(t.position().x - cam->transform().position().x);
}

}  // namespace hq
