// Every shipped level: parse and spawn the whole game scene with it, as a level start does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "registry/GameManager.h"
#include "session/LevelSession.h"
#include "settings/StaticStrings.h"

using namespace hq;

namespace {

std::string levelFile(int n) {
  char name[64];
  std::snprintf(name, sizeof name, "/data/Maps/level%02d.tmx", n);
  return std::string(HQ_SOURCE_DIR) + name;
}

void BM_LoadLevel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SessionOptions o;
  o.log = SessionOptions::LogMode::Quiet;
  for (int k = 1; k <= StaticStrings::LevelsCount; ++k) o.maps.push_back(levelFile(k));
  o.level = n;  // the level's own number picks its look
  LevelSession session(o);
  World& w = session.world();
  World::registerScene("Empty", [](World&) {});
  w.loadSceneNow("GameScene");  // warm the generated art once
  for (auto _ : state) {
    // Unloading the previous level is not part of loading this one.
    state.PauseTiming();
    w.loadSceneNow("Empty");
    w.frame(1.f / 60.f);
    session.freshRegistry();
    state.ResumeTiming();
    w.loadSceneNow("GameScene");
  }
}
BENCHMARK(BM_LoadLevel)->DenseRange(1, StaticStrings::LevelsCount)->Unit(benchmark::kMillisecond);

}  // namespace
