// What a run pays for the art before it can start: a headless run only lays the atlas out from the recorded
// shapes; a window also draws every sprite and its pages, and the background look its first level shows.
#include <benchmark/benchmark.h>

#include "content/art/ArtCatalogue.h"
#include "content/art/ArtParts.h"
#include "content/art/SpriteSheet.h"

namespace {

void BM_LayoutFromRecordedShapes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(hq::art::packAtlas(hq::art::spriteShapes()));
}
BENCHMARK(BM_LayoutFromRecordedShapes)->Unit(benchmark::kMillisecond);

void BM_DrawEverySpriteAndItsPages(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<hq::art::SpriteDef> all;
    for (auto add : {&hq::art::addPlayerArt, &hq::art::addTerrainArt, &hq::art::addWorldArt, &hq::art::addEnemyArt,
                     &hq::art::addBossArt, &hq::art::addInterfaceArt})
      add(all);
    benchmark::DoNotOptimize(hq::art::buildAtlas(all));
  }
}
BENCHMARK(BM_DrawEverySpriteAndItsPages)->Unit(benchmark::kMillisecond);

void BM_DrawOneBackgroundLook(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(hq::art::drawBackgroundLook("world1"));
}
BENCHMARK(BM_DrawOneBackgroundLook)->Unit(benchmark::kMillisecond);

}  // namespace
