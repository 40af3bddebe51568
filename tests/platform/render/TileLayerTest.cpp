#include <gtest/gtest.h>

#include <vector>

#include "RenderTestUtil.h"
#include "platform/render/TileLayerRenderer.h"

using namespace hq;
using namespace hq::test;

namespace {

// A 4 × 4 texel tileset of 2 × 2 texel tiles: gid 1 reads [[red, green], [white, white]] (top row first),
// gid 2 is green, gid 3 blue, gid 4 transparent.
Tileset markerTileset() {
  Image img(4, 4);
  paint(img, 0, 0, 1, 1, kRed);
  paint(img, 1, 0, 1, 1, kGreen);
  paint(img, 0, 1, 2, 1, kWhite);
  paint(img, 2, 0, 2, 2, kGreen);
  paint(img, 0, 2, 2, 2, kBlue);
  Tileset t;
  t.texture = TextureStore::create(img);
  t.firstGid = 1;
  t.columns = 2;
  t.tileWidth = 2;
  t.tileHeight = 2;
  return t;
}

TileLayerRenderer* layer(Scene& s, Vec3 topLeft, int w, int h, std::vector<std::uint32_t> gids) {
  GameObject& o = s.world.createObject("tiles");
  o.transform().setPosition(topLeft);
  auto* t = o.addComponent<TileLayerRenderer>();
  t->tilesets.push_back(markerTileset());
  t->setTiles(w, h, std::move(gids));
  return t;
}

}  // namespace

TEST(TileLayer, FlipBitsTurnAndMirrorEachTile) {
  using T = TileLayerRenderer;
  const Rgba R = kRed, G = kGreen, W = kWhite;
  struct Case {
    const char* name;
    std::uint32_t bits;
    Rgba tl, tr, bl, br;
  };
  const Case cases[] = {
      {"none", 0, R, G, W, W},
      {"H", T::kFlipH, G, R, W, W},
      {"V", T::kFlipV, W, W, R, G},
      {"HV", T::kFlipH | T::kFlipV, W, W, G, R},
      {"D", T::kFlipD, R, W, G, W},
      {"DH", T::kFlipD | T::kFlipH, W, R, W, G},
      {"DV", T::kFlipD | T::kFlipV, G, W, R, W},
      {"DHV", T::kFlipD | T::kFlipH | T::kFlipV, W, G, W, R},
  };
  std::vector<std::uint32_t> gids;
  for (const Case& c : cases) gids.push_back(1u | c.bits);
  Scene s;
  layer(s, {-4, 0.5f, 0}, 8, 1, gids);  // one row of 22-pixel tiles from pixel (7, 44)
  const Image img = s.draw();
  for (int i = 0; i < 8; ++i) {
    const Case& c = cases[i];
    const int x = 7 + 22 * i, y = 44;
    EXPECT_TRUE(near(pixel(img, x + 5, y + 5), c.tl)) << c.name << " top-left";
    EXPECT_TRUE(near(pixel(img, x + 16, y + 5), c.tr)) << c.name << " top-right";
    EXPECT_TRUE(near(pixel(img, x + 5, y + 16), c.bl)) << c.name << " bottom-left";
    EXPECT_TRUE(near(pixel(img, x + 16, y + 16), c.br)) << c.name << " bottom-right";
  }
}

TEST(TileLayer, DrawsOnlyItsOwnTilesFromTheTopLeftCorner) {
  Scene s;
  // Two rows from world (-1, 1): [green, empty, blue] and [blue, green, out-of-range].
  auto* t = layer(s, {-1, 1, 0}, 3, 2, {2, 0, 3, 3, 2, 99});
  const Image img = s.draw();
  const int x0 = 95 - 22, y0 = 55 - 22;
  struct Probe {
    int col, row;
    Rgba expect;
  };
  const Probe probes[] = {{0, 0, kGreen}, {1, 0, kBack}, {2, 0, kBlue}, {0, 1, kBlue}, {1, 1, kGreen}, {2, 1, kBack}};
  for (const Probe& p : probes) {
    EXPECT_TRUE(near(pixel(img, x0 + 22 * p.col + 1, y0 + 22 * p.row + 1), p.expect)) << p.col << "," << p.row;
    EXPECT_TRUE(near(pixel(img, x0 + 22 * p.col + 20, y0 + 22 * p.row + 20), p.expect)) << p.col << "," << p.row;
  }
  EXPECT_TRUE(near(pixel(img, x0 - 1, y0 + 5), kBack));
  EXPECT_TRUE(near(pixel(img, x0 + 5, y0 - 1), kBack));
  EXPECT_TRUE(near(pixel(img, x0 + 5, y0 + 44), kBack));
  EXPECT_EQ(t->lastDrawnTiles(), 4);
  EXPECT_EQ(t->gid(2, 0), 3u);
  EXPECT_EQ(t->gid(5, 0), 0u);
  const Rect b = t->bounds();
  EXPECT_FLOAT_EQ(b.x, -1);
  EXPECT_FLOAT_EQ(b.y, -1);
  EXPECT_FLOAT_EQ(b.w, 3);
  EXPECT_FLOAT_EQ(b.h, 2);
}

TEST(TileLayer, PicksTheTilesetByFirstGidAndDrawsOnlyVisibleTiles) {
  Scene s;
  const int w = 1000, h = 40;
  std::vector<std::uint32_t> gids(static_cast<size_t>(w) * h, 11);
  auto* t = layer(s, {-500, 20, 0}, w, h, gids);
  Tileset red;
  red.texture = TextureStore::create(solid(32, 32, kRed));
  red.firstGid = 11;
  red.columns = 1;
  t->tilesets.push_back(red);
  const Image img = s.draw();
  EXPECT_TRUE(near(pixel(img, 3, 3), kRed));
  EXPECT_TRUE(near(pixel(img, 186, 106), kRed));
  // The view is 8.6 × 5 units, so at most 10 × 6 cells touch it out of 40000.
  EXPECT_EQ(t->lastDrawnTiles(), 60);
  s.camera->transform().setPosition({600, 0, 0});  // past the layer's right end
  s.draw();
  EXPECT_EQ(s.system->lastFrame().culled, 1);
  EXPECT_EQ(s.system->lastFrame().drawn, 0);
}

TEST(TileLayer, SkipsTilesThatLieOffThePicture) {
  // Tileset numbers come from map files; a tile whose source rectangle leaves the 4 x 4 picture (or
  // whose position would not even fit in an int) is left out instead of being cut from garbage.
  struct Case {
    const char* name;
    int tileWidth, columns, spacing, tileCount;
    std::uint32_t gid;  // drawn in the second cell, next to a gid 2
    int drawn;
  };
  const Case cases[] = {
      {"row below the picture", 2, 2, 0, 8, 5, 1},
      {"column past the right edge", 2, 3, 0, 0, 3, 1},
      {"huge tiles", 1 << 30, 4, 0, 8, 3, 0},
      {"huge spacing", 2, 4, 1 << 30, 8, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    auto* t = layer(s, {-1, 1, 0}, 2, 1, {2, c.gid});
    Tileset& ts = t->tilesets.front();
    ts.tileWidth = c.tileWidth;
    ts.columns = c.columns;
    ts.spacing = c.spacing;
    ts.tileCount = c.tileCount;
    const Image img = s.draw();
    EXPECT_EQ(t->lastDrawnTiles(), c.drawn);
    EXPECT_TRUE(near(pixel(img, 95 + 10, 55 - 12), kBack));
    if (c.drawn == 1) {
      EXPECT_TRUE(near(pixel(img, 73 + 10, 55 - 12), kGreen));
    }
  }
}
