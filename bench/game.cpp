// The shipped first level: loading it, simulating it headless, and drawing a window frame.
#include <benchmark/benchmark.h>

#include <string>

#include "SceneLoads.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "registry/GameManager.h"
#include "session/LevelSession.h"

using namespace hq;

namespace {

SessionOptions options() { return bench::quietOptions(); }

// Parse and spawn: the whole game scene with the level, as a level start does it.
void BM_LoadLevel01(benchmark::State& state) {
  LevelSession session(options());
  bench::timeSceneLoads(state, session, "GameScene");
}
BENCHMARK(BM_LoadLevel01)->Unit(benchmark::kMillisecond);

// One simulated second of level 01 with the player running right.
void BM_SimulateLevel01Second(benchmark::State& state) {
  LevelSession session(options());
  session.loadLevel();
  session.startPlay();
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) {
      session.hold(Key::Right);
      session.frame();
    }
    state.PauseTiming();
    if (GameManager::Instance().player && GameManager::Instance().player->transform().position().y < -12) {
      session.freshRegistry();
      session.loadLevel();
      session.startPlay();
    }
    state.ResumeTiming();
  }
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateLevel01Second)->Unit(benchmark::kMillisecond);

// Update and render of one frame into a 1280x720 software surface.
void BM_WindowFrameSoftware(benchmark::State& state) {
  LevelSession session(options());
  Engine& engine = session.engine();
  World& w = engine.world();
  auto window = Window::createOffscreen(1280, 720);
  RenderSystem::install(w, *window);
  session.loadLevel();
  session.startPlay();
  for (int i = 0; i < 30; ++i) engine.frame(1.f / 60.f);
  for (auto _ : state) engine.frame(1.f / 60.f);
}
BENCHMARK(BM_WindowFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
