// Every shipped level: parse and spawn the whole game scene with it, as a level start does; and play it
// through with its committed replay, the player moving all the way to the flag or the boss's fall.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SceneLoads.h"
#include "platform/app/Json.h"
#include "session/LevelSession.h"
#include "settings/StaticStrings.h"

using namespace hq;

namespace {

void BM_LoadLevel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SessionOptions o = bench::quietOptions(bench::shippedMaps());
  o.level = n;  // the level's own number picks its look
  LevelSession session(o);
  bench::timeSceneLoads(state, session, "GameScene");
}
BENCHMARK(BM_LoadLevel)->DenseRange(1, StaticStrings::LevelsCount)->Unit(benchmark::kMillisecond);

// The replay's game time against the wall clock: x_realtime is how many times faster than real time the
// level runs.
void BM_PlayLevel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string err;
  const auto script = LevelSession::readScript(bench::levelFile(n, "Replays", ".txt"), &err);
  const auto record = parseJson(bench::slurp(bench::levelFile(n, "Replays", ".json")), &err);
  if (!script || !record) {
    state.SkipWithError(err.c_str());
    return;
  }
  const int frames = static_cast<int>((*record)["finishTime"].get<double>() * LevelSession::kFramesPerSecond);
  SessionOptions o = bench::quietOptions(bench::shippedMaps());
  o.level = n;
  double played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelSession session(o);
    session.loadLevel();
    session.playScript(*script);
    session.startPlay();
    state.ResumeTiming();
    session.runFrames(frames);
    played += session.time();
  }
  state.counters["x_realtime"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayLevel)->DenseRange(1, StaticStrings::LevelsCount)->Unit(benchmark::kMillisecond);

}  // namespace
