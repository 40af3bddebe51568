// One frame of 500 behaviours, each with a repeating named step, a running sequence and a tween.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/World.h"

using namespace hq;

namespace {

struct Busy : Behaviour {
  int ticks = 0;
  float acc = 0;
  void awake() override {
    step("Tick", [this] { ++ticks; });
  }
  void update() override { acc += Time::deltaTime(); }
  Sequence loop() {
    for (;;) {
      co_await wait(0.05f);
      ++ticks;
    }
  }
};

void BM_FrameOf500Behaviours(benchmark::State& state) {
  World w;
  for (int i = 0; i < 500; ++i) {
    GameObject& o = w.createObject("busy");
    auto* b = o.addComponent<Busy>();
    b->invokeRepeating("Tick", 0.f, 0.1f);
    b->startSequence(b->loop());
    TweenParams p;
    p.loop = LoopMode::PingPong;
    p.ease = Ease::EaseInOutSine;
    w.tweens().moveX(o, static_cast<float>(i % 7), 1.f + static_cast<float>(i % 5) * 0.1f, p);
  }
  for (auto _ : state) w.frame(1.f / 60.f);
  state.counters["behaviours"] = 500;
}
BENCHMARK(BM_FrameOf500Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A frame of 100 busy behaviours beside `range(0)` objects whose components have no per-frame hooks
// (as colliders and renderers have none): the crowd should cost nothing per frame.
struct Inert : Component {};

void BM_FrameBesideAnIdleCrowd(benchmark::State& state) {
  World w;
  for (int i = 0; i < 100; ++i) w.createObject("busy").addComponent<Busy>();
  GameObject& root = w.createObject("crowd");
  for (int64_t i = 0; i < state.range(0); ++i) {
    GameObject& o = w.createObject("idle", &root.transform());
    o.addComponent<Inert>();
    w.createObject("part", &o.transform()).addComponent<Inert>();
  }
  w.frame(1.f / 60.f);
  for (auto _ : state) w.frame(1.f / 60.f);
  state.counters["idle_objects"] = static_cast<double>(2 * state.range(0));
}
BENCHMARK(BM_FrameBesideAnIdleCrowd)->Arg(0)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Creating `range(0)` objects under one root (two components each) and destroying the root.
void BM_CreateAndDestroyWideTree(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    GameObject& root = w.createObject("root");
    for (int64_t i = 0; i < state.range(0); ++i) w.createObject("leaf", &root.transform()).addComponent<Inert>();
    w.destroy(root);
    w.frame(1.f / 60.f);
  }
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CreateAndDestroyWideTree)->Arg(10'000)->Arg(40'000)->Arg(160'000)->Unit(benchmark::kMillisecond);

}  // namespace
