// Screens of another shape than the view: the bars show the scenery running on past the view's edge.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestUtil.h"
#include "platform/render/TileLayerRenderer.h"

using namespace hq;
using namespace hq::test;

namespace {

SpriteRenderer* backdrop(Scene& s, const Image& img, Vec2 size) {
  SpriteRenderer* r = s.sprite(Sprite::fromImage(img), {0, 0, 0}, "backdrop");
  r->drawMode = SpriteDrawMode::Tiled;
  r->size = size;
  r->scenery = true;
  return r;
}

}  // namespace

// 300 × 110: the 190 × 110 view sits between bars 55 pixels wide; world x 0 is pixel 150.
TEST(Margins, SideBarsShowTheSceneryAtTheViewsScaleButNoActors) {
  for (bool fill : {true, false}) {
    SCOPED_TRACE(fill);
    Scene s(300, 110);
    s.camera->sceneryInMargins = fill;
    backdrop(s, solid(32, 32, kBlue), {20, 5});
    s.sprite(Sprite::fromImage(solid(32, 32, kGreen)), {5.5f, 0, 0}, "post")->scenery = true;  // pixels 260-282
    s.sprite(Sprite::fromImage(solid(32, 32, kRed)), {-5.5f, 0, 0}, "enemy");                  // pixels 18-40
    const Image img = s.draw();
    EXPECT_TRUE(near(pixel(img, 100, 55), kBlue));  // inside the view either way
    const Rgba side = fill ? kBlue : kBars;
    EXPECT_TRUE(near(pixel(img, 5, 55), side));
    EXPECT_TRUE(near(pixel(img, 29, 55), side));  // the actor is not drawn into the bar
    EXPECT_TRUE(near(pixel(img, 255, 55), side));
    EXPECT_TRUE(near(pixel(img, 263, 55), fill ? kGreen : kBars));
    EXPECT_TRUE(near(pixel(img, 279, 55), fill ? kGreen : kBars));
    EXPECT_TRUE(near(pixel(img, 285, 55), side));
  }
}

// 190 × 200: bars 45 pixels high above and below the view.
TEST(Margins, BackdropsRunOnFromTheirTopAndBottomRows) {
  Scene s(190, 200);
  s.camera->sceneryInMargins = true;
  Image img = solid(32, 32, kBlue);
  paint(img, 0, 0, 32, 1, kGreen);
  paint(img, 0, 31, 32, 1, kRed);
  backdrop(s, img, {10, 5});  // exactly the view's height
  const Image out = s.draw();
  EXPECT_TRUE(near(pixel(out, 95, 100), kBlue));
  for (int y : {2, 40}) EXPECT_TRUE(near(pixel(out, 95, y), kGreen)) << y;
  for (int y : {160, 197}) EXPECT_TRUE(near(pixel(out, 95, y), kRed)) << y;
}

TEST(Margins, TheGroundGoesOnDownAsItsBottomRow) {
  Scene s(190, 200);
  s.camera->sceneryInMargins = true;
  GameObject& o = s.world.createObject("tiles");
  o.transform().setPosition({-5, -0.5f, 0});  // rows down to y -2.5, the view's bottom edge
  auto* t = o.addComponent<TileLayerRenderer>();
  Image img(4, 4);
  paint(img, 0, 0, 2, 2, kGreen);
  paint(img, 2, 0, 2, 2, kBlue);
  Tileset ts;
  ts.texture = TextureStore::create(img);
  ts.columns = 2;
  ts.tileWidth = 2;
  ts.tileHeight = 2;
  t->tilesets.push_back(ts);
  t->scenery = true;
  std::vector<std::uint32_t> gids(10, 1);  // a green row over a blue one
  gids.resize(20, 2);
  t->setTiles(10, 2, gids);
  const Image out = s.draw();
  EXPECT_TRUE(near(pixel(out, 95, 122), kGreen));  // first row, in the view
  EXPECT_TRUE(near(pixel(out, 95, 144), kBlue));   // last row, in the view
  for (int y : {160, 197}) EXPECT_TRUE(near(pixel(out, 95, y), kBlue)) << y;
  EXPECT_TRUE(near(pixel(out, 95, 20), kBack));  // nothing above the map: the camera's colour
}
