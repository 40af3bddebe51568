// Every shipped level: parse and spawn the whole game scene with it, as a level start does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "SceneLoads.h"
#include "session/LevelSession.h"
#include "settings/StaticStrings.h"

using namespace hq;

namespace {

void BM_LoadLevel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> maps;
  for (int k = 1; k <= StaticStrings::LevelsCount; ++k) maps.push_back(bench::levelFile(k));
  SessionOptions o = bench::quietOptions(std::move(maps));
  o.level = n;  // the level's own number picks its look
  LevelSession session(o);
  bench::timeSceneLoads(state, session, "GameScene");
}
BENCHMARK(BM_LoadLevel)->DenseRange(1, StaticStrings::LevelsCount)->Unit(benchmark::kMillisecond);

}  // namespace
