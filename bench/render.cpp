// Cost of drawing a level-sized frame in software, of cached HUD text, and of the UI pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileLayerRenderer.h"
#include "platform/ui/UiSystem.h"

using namespace hq;

namespace {

// Squares of 8 pixels whose first channel alternates between 0 and 200: at (8, 0) the sum is 1 and
// gives 200, at (8, 8) it is 2 and gives 0. The fourth channel is 255 throughout.
Image checker(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = img.at(x, y);
      p[0] = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) * 200);
      p[1] = 90;
      p[2] = 40;
      p[3] = 255;
    }
  return img;
}

// A level-like scene: a 300 × 20 tile layer, `sprites` sprites along it, a parallax background, and
// a camera in the middle of it.
struct Level {
  // Declared before the world because members are destroyed in reverse order: the window must
  // outlast the world whose render system is installed on it.
  std::unique_ptr<Window> window = Window::createOffscreen(1280, 720);
  World world;
  RenderSystem* render = nullptr;
  explicit Level(int sprites) {
    GameObject& cam = world.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    cam.transform().setPosition({150, 0, -10});
    render = &RenderSystem::install(world, *window);
    Tileset ts;
    ts.texture = TextureStore::create(checker(256, 256));
    ts.columns = 8;
    GameObject& tiles = world.createObject("tiles");
    tiles.transform().setPosition({0, 10, 0});
    auto* layer = tiles.addComponent<TileLayerRenderer>();
    layer->tilesets.push_back(ts);
    // Gid 0 is an empty cell in Tiled's numbering, so rows 0 to 13 stay blank and just the bottom
    // six are filled.
    std::vector<std::uint32_t> gids(300 * 20, 0);
    // The leading 1 keeps filled cells off the empty gid, and the modulo keeps them within 1 to
    // 64. Row 14, column 0 gives 98 % 64 + 1 = 35.
    for (int r = 14; r < 20; ++r)
      for (int c = 0; c < 300; ++c) gids[r * 300 + c] = 1 + static_cast<std::uint32_t>((r * 7 + c) % 64);
    layer->setTiles(300, 20, gids);
    GameObject& bg = world.createObject("background");
    bg.transform().setPosition({150, 0, 0});
    auto* back = bg.addComponent<SpriteRenderer>(Sprite::fromImage(checker(512, 640)));
    back->drawMode = SpriteDrawMode::Tiled;
    back->size = {40, 20};
    back->textureOffset = {0.37f, 0};
    back->sortingLayer = "Background";
    // One sprite shared by the whole crowd, so the objects differ in position and order but not in
    // texture.
    const Sprite s = Sprite::fromImage(checker(32, 32));
    for (int i = 0; i < sprites; ++i) {
      GameObject& o = world.createObject("s");
      // x wraps after 300 sprites while y cycles through -6 to 6, so later rounds do not land on
      // earlier ones: sprite 0 is at (0, -6), sprite 300 at (0, -5).
      o.transform().setPosition({static_cast<float>(i % 300), static_cast<float>(i % 13) - 6.f, 0});
      o.addComponent<SpriteRenderer>(s)->orderInLayer = i % 5;
    }
  }
};

// Times drawing alone, since the world is never stepped. The scene therefore stays the same, and
// the last frame's counters describe every iteration.
void BM_LevelFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state) level.render->drawFrame(level.world);
  state.counters["drawn"] = level.render->lastFrame().drawn;
  state.counters["culled"] = level.render->lastFrame().culled;
  state.counters["calls"] = level.render->lastFrame().drawCalls;
}
BENCHMARK(BM_LevelFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_HudTextCached(benchmark::State& state) {
  auto w = Window::createOffscreen(320, 64);
  TextStyle st;
  st.pixelSize = 28;
  st.bold = true;
  for (auto _ : state) w->context().drawText("Score: 12000", {4, 4}, st, Color::white());
}
BENCHMARK(BM_HudTextCached)->Unit(benchmark::kMicrosecond);

// The counter makes a new string each iteration, so no earlier text can be reused; building that
// string is part of the measured time.
void BM_HudTextChanging(benchmark::State& state) {
  auto w = Window::createOffscreen(320, 64);
  TextStyle st;
  st.pixelSize = 28;
  st.bold = true;
  int n = 0;
  for (auto _ : state) w->context().drawText("Score: " + std::to_string(n++), {4, 4}, st, Color::white());
}
BENCHMARK(BM_HudTextChanging)->Unit(benchmark::kMicrosecond);

// The UI pass of a HUD (30 elements) in a world holding `objects` other objects.
void BM_UiPass(benchmark::State& state) {
  auto window = Window::createOffscreen(1280, 720);
  World world;
  UiSystem& ui = UiSystem::install(world);
  ui.setScreenSize(1280, 720);
  // Parentless objects without UI components: comparing 0 with 2000 shows whether the pass slows
  // down with world size.
  for (int i = 0; i < state.range(0); ++i) world.createObject("filler");
  GameObject& c = world.createObject("Canvas");
  c.addComponent<Canvas>();
  for (int i = 0; i < 30; ++i) {
    GameObject& o = world.createObject("e", &c.transform());
    auto* r = o.addComponent<UiRect>();
    // Centres run from -450 to 420 in steps of 30, which leaves gaps of 6 between elements 24
    // wide.
    r->anchoredPosition = {static_cast<float>(i * 30 - 450), 300};
    r->sizeDelta = {24, 24};
    o.addComponent<UiImage>();
    if (i % 3 == 0) o.addComponent<UiButton>();
  }
  for (auto _ : state) ui.draw(window->context());
}
BENCHMARK(BM_UiPass)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
