// One frame of 500 behaviours, each with a repeating named step, a running sequence and a tween.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/World.h"

using namespace hq;

namespace {

struct Busy : Behaviour {
  int ticks = 0;
  float acc = 0;
  void awake() override { step("Tick", [this] { ++ticks; }); }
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
