// Start-up cost of the generated art: drawing every sprite, packing the atlas, drawing the backgrounds.
#include <benchmark/benchmark.h>

#include "content/art/ArtParts.h"
#include "content/art/SpriteSheet.h"

namespace {

std::vector<hq::art::SpriteDef> drawSprites() {
  std::vector<hq::art::SpriteDef> out;
  hq::art::addPlayerArt(out);
  hq::art::addTerrainArt(out);
  hq::art::addWorldArt(out);
  return out;
}

void BM_DrawAllSprites(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(drawSprites());
}
BENCHMARK(BM_DrawAllSprites)->Unit(benchmark::kMillisecond);

void BM_BuildAtlas(benchmark::State& state) {
  const auto& sprites = hq::art::allSprites();
  for (auto _ : state) benchmark::DoNotOptimize(hq::art::buildAtlas(sprites));
}
BENCHMARK(BM_BuildAtlas)->Unit(benchmark::kMillisecond);

// What the game pays at start-up: every sprite drawn and packed.
void BM_SpritesPlusAtlas(benchmark::State& state) {
  for (auto _ : state) {
    auto sprites = drawSprites();
    benchmark::DoNotOptimize(hq::art::buildAtlas(sprites));
  }
}
BENCHMARK(BM_SpritesPlusAtlas)->Unit(benchmark::kMillisecond);

void BM_DrawAllBackgrounds(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<hq::art::SpriteDef> out;
    hq::art::addBackgroundArt(out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_DrawAllBackgrounds)->Unit(benchmark::kMillisecond);

}  // namespace
