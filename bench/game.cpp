// The shipped first level: loading it, simulating it headless, and drawing a window frame.
#include <benchmark/benchmark.h>

#include <string>

#include "content/scenes/GameContent.h"
#include "flow/Prefs.h"
#include "level/MapLoader.h"
#include "platform/app/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "registry/GameManager.h"

using namespace hq;

namespace {

const std::string kLevel = std::string(HQ_SOURCE_DIR) + "/data/Maps/level01.tmx";

void prepare() {
  Log::setEcho(false);
  registerGameContent();
  GameManager::ResetInstanceForTests();
  Prefs::resetToMemory();
  MapLoader::SetMapsOverride({kLevel});
}

// Parse and spawn: the whole game scene with the level, as a level start does it.
void BM_LoadLevel01(benchmark::State& state) {
  prepare();
  EngineOptions eo;
  eo.headless = true;
  Engine engine(eo);
  World& w = engine.world();
  World::registerScene("Empty", [](World&) {});
  w.loadSceneNow("GameScene");  // warm the generated art once
  for (auto _ : state) {
    // Unloading the previous level is not part of loading this one.
    state.PauseTiming();
    w.loadSceneNow("Empty");
    w.frame(1.f / 60.f);
    GameManager::ResetInstanceForTests();
    state.ResumeTiming();
    w.loadSceneNow("GameScene");
  }
}
BENCHMARK(BM_LoadLevel01)->Unit(benchmark::kMillisecond);

// One simulated second of level 01 with the player running right.
void BM_SimulateLevel01Second(benchmark::State& state) {
  prepare();
  EngineOptions eo;
  eo.headless = true;
  Engine engine(eo);
  World& w = engine.world();
  w.loadSceneNow("GameScene");
  startPlay(w);
  Input::keyDown(Key::Right);
  for (auto _ : state) {
    engine.runHeadless(60, [](int) { Input::keyDown(Key::Right); });
    state.PauseTiming();
    if (GameManager::Instance().player && GameManager::Instance().player->transform().position().y < -12) {
      GameManager::ResetInstanceForTests();
      w.loadSceneNow("GameScene");
      startPlay(w);
    }
    state.ResumeTiming();
  }
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateLevel01Second)->Unit(benchmark::kMillisecond);

// Update and render of one frame into a 1280x720 software surface.
void BM_WindowFrameSoftware(benchmark::State& state) {
  prepare();
  EngineOptions eo;
  eo.headless = true;
  Engine engine(eo);
  World& w = engine.world();
  auto window = Window::createOffscreen(1280, 720);
  RenderSystem::install(w, *window);
  w.loadSceneNow("GameScene");
  startPlay(w);
  for (int i = 0; i < 30; ++i) engine.frame(1.f / 60.f);
  for (auto _ : state) engine.frame(1.f / 60.f);
}
BENCHMARK(BM_WindowFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
