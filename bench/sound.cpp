// How long the sound bank takes to synthesise its clips; generation is lazy, so this is the cost of the
// first request for each.
#include <benchmark/benchmark.h>

#include <string>

#include "content/sound/SoundBank.h"

namespace {

void BM_AllEffects(benchmark::State& state) {
  const auto names = hq::content::soundNames();
  for (auto _ : state) {
    for (const std::string& n : names) benchmark::DoNotOptimize(hq::content::generateSound(n));
  }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_Track(benchmark::State& state, const char* name) {
  for (auto _ : state) benchmark::DoNotOptimize(hq::content::generateMusic(name));
}
BENCHMARK_CAPTURE(BM_Track, menu, "menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Track, main, "main")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Track, star, "star")->Unit(benchmark::kMillisecond);

void BM_AllTracks(benchmark::State& state) {
  const auto names = hq::content::musicNames();
  for (auto _ : state) {
    for (const std::string& n : names) benchmark::DoNotOptimize(hq::content::generateMusic(n));
  }
}
BENCHMARK(BM_AllTracks)->Unit(benchmark::kMillisecond);

}  // namespace
