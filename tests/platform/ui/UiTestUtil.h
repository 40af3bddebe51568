#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"

namespace hq::test {

/// Logs every pointer event it gets as "name:kind:id" into a shared list.
struct Recorder : Component, PointerHandler {
  std::string name;
  std::vector<std::string>* log = nullptr;
  PointerEvent last;
  void add(const char* kind, const PointerEvent& e) {
    last = e;
    if (log) log->push_back(name + ":" + kind + ":" + std::to_string(e.pointerId));
  }
  void onPointerDown(const PointerEvent& e) override { add("down", e); }
  void onPointerUp(const PointerEvent& e) override { add("up", e); }
  void onPointerDrag(const PointerEvent& e) override { add("drag", e); }
  void onPointerEnter(const PointerEvent& e) override { add("enter", e); }
  void onPointerExit(const PointerEvent& e) override { add("exit", e); }
  void onPointerClick(const PointerEvent& e) override { add("click", e); }
};

/// A headless world with one 1280 × 720 canvas covering a 1280 × 720 output: one reference unit per pixel,
/// so canvas point (x, y) is output pixel (x, 720 - y).
struct UiScene {
  UiScene() {
    ui = &UiSystem::install(world);
    ui->setScreenSize(1280, 720);
    GameObject& c = world.createObject("Canvas");
    canvas = c.addComponent<Canvas>();
    canvas->area = CanvasArea::Window;
  }
  /// A child element with a UiRect.
  GameObject& element(const std::string& name, Vec2 anchoredPos, Vec2 size, GameObject* parent = nullptr,
                      Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = world.createObject(name, parent ? &parent->transform() : &canvas->transform());
    auto* r = o.addComponent<UiRect>();
    r->anchoredPosition = anchoredPos;
    r->sizeDelta = size;
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    return o;
  }
  /// An element with a flat-coloured image (a raycast target).
  GameObject& image(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = element(name, pos, size, parent);
    o.addComponent<UiImage>();
    return o;
  }
  Recorder* record(GameObject& o) {
    auto* r = o.addComponent<Recorder>();
    r->name = o.name;
    r->log = &log;
    return r;
  }
  /// Output pixel of a canvas point.
  static Vec2 px(float x, float y) { return {x, 720 - y}; }

  World world;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> log;
};

}  // namespace hq::test
