// Crowded maps: loading and unloading many objects, and simulating a map full of idle coins.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "level/MapLoader.h"
#include "platform/app/Log.h"
#include "platform/engine/Engine.h"
#include "registry/GameManager.h"
#include "scenes/GameContent.h"
#include "settings/Prefs.h"

using namespace hq;

namespace {

const std::string kLevel = std::string(HQ_SOURCE_DIR) + "/data/Maps/level01.tmx";

// A flat map with a player on the floor and `coins` coins in rows 2..15, starting at column 20
// so the idle player never reaches them. Written once per size into the temp folder.
std::string crowdMap(int coins) {
  constexpr int kRows = 14;
  const int width = 24 + (coins + kRows - 1) / kRows;
  const auto path = std::filesystem::temp_directory_path() / ("hq-bench-crowd-" + std::to_string(coins) + ".tmx");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
      << width << "\" height=\"20\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n";
  out << "<objectgroup name=\"physics\"><object x=\"0\" y=\"544\" width=\"" << width * 32
      << "\" height=\"96\"/></objectgroup>\n";
  out << "<objectgroup name=\"player\"><object x=\"96\" y=\"480\" width=\"32\" height=\"32\"/></objectgroup>\n";
  out << "<objectgroup name=\"coins\">";
  for (int i = 0; i < coins; ++i)
    out << "<object x=\"" << (20 + i / kRows) * 32 << "\" y=\"" << (2 + i % kRows) * 32
        << "\" width=\"32\" height=\"32\"/>";
  out << "</objectgroup>\n</map>\n";
  return path.string();
}

void prepare() {
  Log::setEcho(false);
  registerGameContent();
  GameManager::ResetInstanceForTests();
  Prefs::resetToMemory();
  World::registerScene("Empty", [](World&) {});
}

// The game scene with a map of `range(0)` map objects through the real loader, then unloading it;
// with `range(1)` set, play starts and one physics step runs in between.
void BM_LoadAndUnloadCrowdedMap(benchmark::State& state) {
  prepare();
  const std::string map = crowdMap(static_cast<int>(state.range(0)) - 2);
  EngineOptions eo;
  eo.headless = true;
  Engine engine(eo);
  World& w = engine.world();
  GameManager::Instance().levelFiles = {kLevel};
  w.loadSceneNow("GameScene");  // warm the templates on the small level
  w.loadSceneNow("Empty");
  size_t objects = 0;
  for (auto _ : state) {
    GameManager::ResetInstanceForTests();
    GameManager::Instance().levelFiles = {map};
    w.loadSceneNow("GameScene");
    objects = w.objectCount();
    if (state.range(1)) {
      startPlay(w);
      w.frame(Time::fixedDeltaTime);
    }
    w.loadSceneNow("Empty");
    w.frame(1.f / 60.f);
  }
  state.counters["world_objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadAndUnloadCrowdedMap)
    ->ArgsProduct({{10'000, 25'000, 100'000}, {0, 1}})
    ->ArgNames({"objects", "step"})
    ->Unit(benchmark::kMillisecond);

// One simulated second of a map holding `range(0)` coins nobody touches.
void BM_SimulateIdleCoinsSecond(benchmark::State& state) {
  prepare();
  const std::string map = crowdMap(static_cast<int>(state.range(0)));
  GameManager::Instance().levelFiles = {map};
  EngineOptions eo;
  eo.headless = true;
  Engine engine(eo);
  World& w = engine.world();
  w.loadSceneNow("GameScene");
  startPlay(w);
  engine.runHeadless(60);  // let the player land and settle
  for (auto _ : state) engine.runHeadless(60);
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["world_objects"] = static_cast<double>(w.objectCount());
}
// A fixed number of simulated seconds: well inside the level's countdown, so the level is still playing.
BENCHMARK(BM_SimulateIdleCoinsSecond)->Arg(5'000)->Arg(20'000)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
