/*
 * Works out which world rectangle a camera shows and how it fits an output of another shape, and
 * picks the main camera. Cameras join a shared list when constructed and leave it when destroyed,
 * and main() searches that list.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace hq {
namespace {

// Created on first use, so it exists even for a camera constructed during static initialisation.
std::vector<Camera*>& cameras() {
  static std::vector<Camera*> c;
  return c;
}

}  // namespace

Rect letterbox(int w, int h, float aspect) {
  if (w <= 0 || h <= 0 || aspect <= 0) return {0, 0, 0, 0};
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Too wide, so bars go left and right: 1920 x 1080 at 19/11 gives a width of 1865 and x = 27,
  // leaving 28 pixels on the right.
  if (fw / fh > aspect) {
    const float vw = std::round(fh * aspect);
    return {std::floor((fw - vw) / 2), 0, vw, fh};
  }
  const float vh = std::round(fw / aspect);
  return {0, std::floor((fh - vh) / 2), fw, vh};
}

Camera::Camera() { cameras().push_back(this); }

Camera::~Camera() { std::erase(cameras(), this); }

void Camera::setProjection(float left, float right, float bottom, float top) {
  explicit_ = true;
  left_ = left;
  right_ = right;
  bottom_ = bottom;
  top_ = top;
}

Rect Camera::viewRect() const {
  const Vec3 p = transform().position() + Vec3{viewOffset.x, viewOffset.y, 0};
  if (explicit_) return {p.x + left_, p.y + bottom_, right_ - left_, top_ - bottom_};
  const float h = 2.f * orthoSize_, w = h * aspect_;
  return {p.x - w / 2, p.y - h / 2, w, h};
}

float Camera::visibleWidth() const { return explicit_ ? right_ - left_ : 2.f * orthoSize_ * aspect_; }
float Camera::visibleHeight() const { return explicit_ ? top_ - bottom_ : 2.f * orthoSize_; }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace hq
