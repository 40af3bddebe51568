#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

namespace hq::test {

using Rgba = std::array<int, 4>;

inline Rgba pixel(const Image& img, int x, int y) {
  const std::uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

/// True when the pixel matches within a small tolerance per channel (alpha ignored).
inline bool near(const Rgba& a, const Rgba& b, int tol = 3) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tol) return false;
  return true;
}

inline Image solid(int w, int h, Rgba c) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.at(x, y);
      for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(c[i]);
    }
  return img;
}

inline void paint(Image& img, int x0, int y0, int w, int h, Rgba c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      std::uint8_t* p = img.at(x, y);
      for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(c[i]);
    }
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBack{0, 0, 0, 255};      // camera background in these scenes
constexpr Rgba kBars{255, 0, 255, 255};  // letterbox bars in these scenes

/// A world with a black-background camera at the origin (half height 2.5, so 22 pixels per unit in a
/// 190 × 110 output) and a render system drawing into an off-screen window.
struct Scene {
  explicit Scene(int w = 190, int h = 110) : window(Window::createOffscreen(w, h)) {
    GameObject& camObj = world.createObject("Main Camera");
    camObj.tag = "MainCamera";
    camera = camObj.addComponent<Camera>();
    camera->setOrthographicSize(2.5f);
    camera->backgroundColor = Color::black();
    system = &RenderSystem::install(world, *window);
    system->letterboxColor = Color{1, 0, 1, 1};
  }
  SpriteRenderer* sprite(const Sprite& s, Vec3 at, const std::string& name = "sprite") {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<SpriteRenderer>(s);
  }
  Image draw() {
    system->drawFrame(world);
    return window->readPixels();
  }
  std::unique_ptr<Window> window;  // outlives the world, which the render system points at
  World world;
  Camera* camera = nullptr;
  RenderSystem* system = nullptr;
};

}  // namespace hq::test
