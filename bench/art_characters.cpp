// Start-up cost of the enemy, boss and interface art, each category on its own.
#include <benchmark/benchmark.h>

#include "content/art/ArtParts.h"

namespace {

template <void (*Add)(std::vector<hq::art::SpriteDef>&)>
void BM_Draw(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<hq::art::SpriteDef> out;
    Add(out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Draw<&hq::art::addEnemyArt>)->Name("BM_DrawEnemies")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw<&hq::art::addBossArt>)->Name("BM_DrawBosses")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw<&hq::art::addInterfaceArt>)->Name("BM_DrawInterface")->Unit(benchmark::kMillisecond);

}  // namespace
