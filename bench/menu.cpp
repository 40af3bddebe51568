// The menu scene: building it as the game opens, and one drawn frame of the title next to one of a level.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "SceneLoads.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "session/LevelSession.h"

using namespace hq;

namespace {

SessionOptions options() { return bench::quietOptions(); }

// The title menu with its level selection built behind it, as the first scene of the game.
void BM_LoadMenuScene(benchmark::State& state) {
  LevelSession session(options());
  bench::timeSceneLoads(state, session, "MenuScene");
}
BENCHMARK(BM_LoadMenuScene)->Unit(benchmark::kMillisecond);

// Update and render of one frame of a 1280x720 software window (SDL's dummy driver will do): the title with
// its twinkles running, or a level in play.
void BM_FrameSoftware(benchmark::State& state, bool menu) {
  SessionOptions o = options();
  o.engine.headless = false;
  o.engine.sound = false;
  o.engine.window.accelerated = false;
  o.engine.window.width = 1280;
  o.engine.window.height = 720;
  LevelSession session(o);
  Engine& engine = session.engine();
  if (!engine.window()) {
    state.SkipWithError("no window");
    return;
  }
  if (menu) {
    session.loadMenu();
  } else {
    session.loadLevel();
    session.startPlay();
  }
  for (int i = 0; i < 30; ++i) engine.frame(1.f / 60.f);
  // HQ_BENCH_SHOT=PREFIX saves the frame measured, to see that it is the whole screen.
  if (const char* shot = std::getenv("HQ_BENCH_SHOT")) {
    engine.renderSystem()->captureNextFrame(std::string(shot) + (menu ? "-title.png" : "-level.png"));
    engine.frame(1.f / 60.f);
  }
  for (auto _ : state) engine.frame(1.f / 60.f);
}
BENCHMARK_CAPTURE(BM_FrameSoftware, title, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSoftware, level01, false)->Unit(benchmark::kMillisecond);

}  // namespace
