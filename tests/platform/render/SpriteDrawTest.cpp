/*
 * Renders small scenes off screen and probes single pixels to pin down where sprites land, how
 * they are coloured and which one is on top. Each scene goes through the same path: sprites are
 * placed in a world, the render system sorts, culls and draws them through the camera, and the
 * finished picture is read back. Expected pixels are worked out by hand from the scale of 22
 * pixels per unit, so changing the scene's size or camera invalidates them. The sorting layer list
 * is shared by all scenes, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "platform/render/SortingLayers.h"

using namespace hq;
using namespace hq::test;

// In these scenes world (0, 0) is pixel (95, 55) and one unit is 22 pixels; y grows upwards.

TEST(SpriteDraw, RedSpriteLandsWhereTheCameraMathSays) {
  struct Case {
    Vec3 at;
    Vec2 pivot;
    int x0, y0;  // expected top-left pixel of the 22 × 22 square
  };
  // The pivot is the point of the sprite that sits on the position. At (1, 0.5) with a centred
  // pivot that point is pixel (95 + 22, 55 - 11) = (117, 44), and half a sprite up and left of it
  // is (106, 33). With pivot (1, 1) at (3, 1) the top-right corner is at (161, 33), so the left
  // edge is 161 - 22 = 139.
  const Case cases[] = {
      {{0, 0}, {0.5f, 0.5f}, 84, 44},
      {{1, 0.5f}, {0.5f, 0.5f}, 106, 33},
      {{-2, -1}, {0, 0}, 51, 55},  // pivot at the bottom-left corner
      {{3, 1}, {1, 1}, 139, 33},   // pivot at the top-right corner
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, so that no sprite of an earlier one is left in the picture.
    Scene s;
    s.sprite(Sprite::fromImage(solid(32, 32, kRed), c.pivot), c.at);
    const Image img = s.draw();
    const std::string where = std::to_string(c.at.x) + "," + std::to_string(c.at.y);
    // Two opposite corners inside and one pixel beyond each of the four sides fix both place and
    // size: offset 21 is the last covered pixel and 22 the first free one.
    EXPECT_TRUE(near(pixel(img, c.x0, c.y0), kRed)) << where;
    EXPECT_TRUE(near(pixel(img, c.x0 + 21, c.y0 + 21), kRed)) << where;
    EXPECT_TRUE(near(pixel(img, c.x0 - 1, c.y0 + 5), kBack)) << where;
    EXPECT_TRUE(near(pixel(img, c.x0 + 22, c.y0 + 5), kBack)) << where;
    EXPECT_TRUE(near(pixel(img, c.x0 + 5, c.y0 - 1), kBack)) << where;
    EXPECT_TRUE(near(pixel(img, c.x0 + 5, c.y0 + 22), kBack)) << where;
    // The same answer from the camera's own conversion.
    const Vec2 corner =
        s.camera->worldToScreen({c.at.x - c.pivot.x, c.at.y + 1 - c.pivot.y}, s.camera->viewportFor(190, 110));
    // The top-left corner lies pivot.x left of the position and 1 - pivot.y above it, for a sprite
    // of 1 × 1 unit.
    EXPECT_NEAR(corner.x, c.x0, 0.01) << where;
    EXPECT_NEAR(corner.y, c.y0, 0.01) << where;
  }
}

TEST(SpriteDraw, FlipsAndNegativeScaleMirrorAboutThePivot) {
  Image lr(32, 32);
  paint(lr, 0, 0, 16, 32, kRed);  // left half red, right half blue
  paint(lr, 16, 0, 16, 32, kBlue);
  Image tb(32, 32);
  paint(tb, 0, 0, 32, 16, kRed);  // top half red, bottom half blue
  paint(tb, 0, 16, 32, 16, kBlue);
  struct Case {
    const char* name;
    bool topBottom;
    Vec2 pivot;
    bool flipX, flipY;
    Vec3 scale;
    int px, py;  // a pixel to probe
    Rgba expect;
  };
  // A centred sprite covers pixels 84 to 105 both ways, so x 86 and 104 probe its left and right
  // halves, y 46 and 64 its top and bottom. With the pivot on the left edge it covers 95 to 116,
  // and mirrored 73 to 94: the image's red left side stays next to the position at 93, and its
  // blue right side swings out to 74.
  const Case cases[] = {
      {"plain left", false, {0.5f, 0.5f}, false, false, {1, 1, 1}, 86, 55, kRed},
      {"flipX left", false, {0.5f, 0.5f}, true, false, {1, 1, 1}, 86, 55, kBlue},
      {"flipX right", false, {0.5f, 0.5f}, true, false, {1, 1, 1}, 104, 55, kRed},
      {"scale -1 left", false, {0.5f, 0.5f}, false, false, {-1, 1, 1}, 86, 55, kBlue},
      {"flipX and scale -1 cancel", false, {0.5f, 0.5f}, true, false, {-1, 1, 1}, 86, 55, kRed},
      // Pivot on the left edge: mirroring swings the sprite to the other side of the position.
      {"left pivot plain", false, {0, 0.5f}, false, false, {1, 1, 1}, 90, 55, kBack},
      {"left pivot flipped far", false, {0, 0.5f}, true, false, {1, 1, 1}, 74, 55, kBlue},
      {"left pivot flipped near", false, {0, 0.5f}, true, false, {1, 1, 1}, 93, 55, kRed},
      {"plain top", true, {0.5f, 0.5f}, false, false, {1, 1, 1}, 95, 46, kRed},
      {"flipY top", true, {0.5f, 0.5f}, false, true, {1, 1, 1}, 95, 46, kBlue},
      {"scale y -1 bottom", true, {0.5f, 0.5f}, false, false, {1, -1, 1}, 95, 64, kRed},
  };
  for (const Case& c : cases) {
    Scene s;
    auto* r = s.sprite(Sprite::fromImage(c.topBottom ? tb : lr, c.pivot), {0, 0, 0});
    // Flips belong to the renderer and the scale to the transform. The two combine, so one of each
    // on the same axis cancels out.
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    r->transform().setLocalScale(c.scale);
    const Image img = s.draw();
    EXPECT_TRUE(near(pixel(img, c.px, c.py), c.expect)) << c.name;
  }
}

TEST(SpriteDraw, TintAndAlphaMultiplyTheSprite) {
  struct Case {
    Color tint;
    Rgba expect;
  };
  // The sprite is white on black, so the pixel shows the tint itself, weighted by its alpha: 255 ×
  // 0.5 is 127.5, which appears as about 128.
  const Case cases[] = {
      {{1, 1, 1, 0}, kBack},  // alpha 0 draws nothing
      {{1, 1, 1, 0.5f}, {128, 128, 128, 255}},
      {{0, 1, 1, 1}, {0, 255, 255, 255}},
      {{1, 0.5f, 0, 1}, {255, 128, 0, 255}},
  };
  for (const Case& c : cases) {
    Scene s;
    auto* r = s.sprite(Sprite::fromImage(solid(32, 32, kWhite)), {0, 0, 0});
    r->setTint(c.tint);
    EXPECT_EQ(r->tint(), c.tint);
    const Image img = s.draw();
    EXPECT_TRUE(near(pixel(img, 95, 55), c.expect, 4))
        << pixel(img, 95, 55)[0] << " " << pixel(img, 95, 55)[1] << " " << pixel(img, 95, 55)[2];
  }
}

TEST(SpriteDraw, LayerThenOrderThenCreationDecideWhatIsOnTop) {
  struct Case {
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;  // A is created first
  };
  // Layer is compared first, then order, then creation, with the greater one drawn later and so on
  // top. Background with order 9 therefore still loses to Default with order 0, and -3 beats -4.
  const Case cases[] = {
      {"Default", 0, "Default", 0, false},                                             // creation order breaks the tie
      {"Default", 1, "Default", 0, true},                                              // higher order in layer wins
      {"Default", -3, "Default", -4, true},   {"Foreground", 0, "Default", 50, true},  // the layer outranks the order
      {"Background", 9, "Default", 0, false}, {"UI", 0, "Foreground", 99, true},
      {"NoSuchLayer", 1, "Default", 0, true},  // unknown names sort as Default
  };
  for (const Case& c : cases) {
    Scene s;
    auto* a = s.sprite(Sprite::fromImage(solid(32, 32, kRed)), {0, 0, 0}, "A");
    // A quarter unit moves B by 5.5 pixels, so both sprites still cover pixel 95 and its colour
    // tells which was drawn last.
    auto* b = s.sprite(Sprite::fromImage(solid(32, 32, kBlue)), {0.25f, 0, 0}, "B");
    a->sortingLayer = c.layerA;
    a->orderInLayer = c.orderA;
    b->sortingLayer = c.layerB;
    b->orderInLayer = c.orderB;
    const Image img = s.draw();
    EXPECT_TRUE(near(pixel(img, 95, 55), c.aOnTop ? kRed : kBlue))
        << c.layerA << c.orderA << " vs " << c.layerB << c.orderB;
  }
}

TEST(SpriteDraw, SortingLayerListIsConfigurable) {
  SortingLayers::set({"Sky", "Default", "Front"});
  EXPECT_EQ(SortingLayers::index("Front"), 2);
  // Foreground is not in the new list, so it gets the index of Default.
  EXPECT_EQ(SortingLayers::index("Foreground"), 1);
  {
    Scene s;
    auto* a = s.sprite(Sprite::fromImage(solid(32, 32, kRed)), {0, 0, 0});
    auto* b = s.sprite(Sprite::fromImage(solid(32, 32, kBlue)), {0, 0, 0});
    a->sortingLayer = "Front";
    b->sortingLayer = "Sky";
    // The red sprite was created first and would be underneath in a tie; its layer lifts it to the
    // top.
    EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kRed));
    // Layers are looked up by name when drawing, so a new list reorders existing sprites without
    // touching them.
    SortingLayers::set({"Front", "Sky"});  // now Front is drawn first
    EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kBlue));
  }
  // An empty list brings back the four built-in layers. The list outlives the scene, so skipping
  // this would leave later tests in the same process with the wrong order. The checks above are
  // EXPECT, not ASSERT, so a failure there still reaches this line.
  SortingLayers::set({});
  EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Background", "Default", "Foreground", "UI"}));
}

TEST(SpriteDraw, LetterboxKeepsTheViewAtNineteenToEleven) {
  struct Case {
    int w, h;
    Rect viewport;
  };
  // 110 rows allow 110 × 19 / 11 = 190 columns, which leaves (300 - 190) / 2 = 55 on each side. In
  // the tall window 190 columns allow 110 rows, which leaves (200 - 110) / 2 = 45 above and below.
  const Case cases[] = {{300, 110, {55, 0, 190, 110}}, {190, 200, {0, 45, 190, 110}}};
  for (const Case& c : cases) {
    Scene s(c.w, c.h);
    // A sprite hanging over the right edge of the view must be cut at the viewport.
    s.sprite(Sprite::fromImage(solid(32, 32, kRed)), {s.camera->viewRect().x + s.camera->viewRect().w, 0, 0});
    const Image img = s.draw();
    const Rect& vp = s.system->viewport();
    EXPECT_FLOAT_EQ(vp.x, c.viewport.x);
    EXPECT_FLOAT_EQ(vp.y, c.viewport.y);
    EXPECT_FLOAT_EQ(vp.w, c.viewport.w);
    EXPECT_FLOAT_EQ(vp.h, c.viewport.h);
    const int x0 = static_cast<int>(vp.x), y0 = static_cast<int>(vp.y);
    const int x1 = x0 + static_cast<int>(vp.w), y1 = y0 + static_cast<int>(vp.h);
    EXPECT_TRUE(near(pixel(img, x0 + 2, y0 + 2), kBack));
    EXPECT_TRUE(near(pixel(img, x1 - 2, (y0 + y1) / 2), kRed));  // the sprite, inside
    EXPECT_TRUE(near(pixel(img, x1 - 2, y1 - 2), kBack));
    // Each size has just one pair of bars. The check also keeps the probe at x0 - 1 from reading
    // outside the image when the view starts at column 0; the one for y0 does the same for rows.
    if (x0 > 0) {
      EXPECT_TRUE(near(pixel(img, x0 - 1, y0 + 2), kBars));
      EXPECT_TRUE(near(pixel(img, x1, (y0 + y1) / 2), kBars));  // the sprite's outer half is clipped
    }
    if (y0 > 0) {
      EXPECT_TRUE(near(pixel(img, 5, y0 - 1), kBars));
      EXPECT_TRUE(near(pixel(img, 5, y1), kBars));
    }
  }
}

TEST(SpriteDraw, RotationTurnsAboutThePivot) {
  Scene s;
  auto* r = s.sprite(Sprite::fromImage(solid(64, 32, kRed)), {0, 0, 0});  // 2 × 1 units
  Image img = s.draw();
  // The sprite reaches 22 pixels sideways but only 11 up and down, so a probe 18 pixels out is
  // covered along its long side alone. A quarter turn must swap the two answers.
  EXPECT_TRUE(near(pixel(img, 95 + 18, 55), kRed));
  EXPECT_TRUE(near(pixel(img, 95, 55 - 18), kBack));
  r->transform().setRotation(Quat::euler(0, 0, 90));
  img = s.draw();
  EXPECT_TRUE(near(pixel(img, 95 + 18, 55), kBack));
  EXPECT_TRUE(near(pixel(img, 95, 55 - 18), kRed));
  EXPECT_TRUE(near(pixel(img, 95, 55 + 18), kRed));
  // The bounds enclose the turned sprite, so width and height change places; the tolerance absorbs
  // rounding in the rotation.
  const Rect b = r->bounds();
  EXPECT_NEAR(b.w, 1, 1e-4);
  EXPECT_NEAR(b.h, 2, 1e-4);
}

TEST(SpriteDraw, TextureOffsetScrollsAndWrapsAndTiledRepeats) {
  Image stripes(4, 2);  // columns red, green, blue, white; 2 texels per unit makes each 11 pixels wide
  const Rgba cols[] = {kRed, kGreen, kBlue, kWhite};
  for (int i = 0; i < 4; ++i) paint(stripes, i, 0, 1, 2, cols[i]);
  const Sprite sp = Sprite::fromImage(stripes, {0.5f, 0.5f}, 2.f);
  struct Case {
    const char* name;
    float offset;
    bool tiled;
    bool flip;
    std::vector<int> expect;  // stripe index seen in each 11-pixel column from the left edge
  };
  // The offset is a fraction of the texture: 0.25 is one of the four stripes, so the first column
  // shows stripe 1 and the last wraps to 0. Only the fraction counts, so 1.25 looks the same, and
  // -0.25 starts at stripe 3. Flipping a tiled sprite mirrors the whole run, not only the order of
  // the tiles.
  const Case cases[] = {
      {"none", 0, false, false, {0, 1, 2, 3}},
      {"quarter", 0.25f, false, false, {1, 2, 3, 0}},
      {"wraps above one", 1.25f, false, false, {1, 2, 3, 0}},
      {"negative", -0.25f, false, false, {3, 0, 1, 2}},
      {"tiled", 0, true, false, {0, 1, 2, 3, 0, 1, 2, 3}},
      {"tiled offset", 0.5f, true, false, {2, 3, 0, 1, 2, 3, 0, 1}},
      {"tiled flipped", 0, true, true, {3, 2, 1, 0, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    Scene s;
    auto* r = s.sprite(sp, {0, 0, 0});
    r->textureOffset = {c.offset, 0};
    r->flipX = c.flip;
    if (c.tiled) {
      r->drawMode = SpriteDrawMode::Tiled;
      // The image is 4 / 2 = 2 units wide, so 4 units hold two repeats, or eight stripes.
      r->size = {4, 1};
    }
    const Image img = s.draw();
    // Half the total width left of the centre: 95 - 22 = 73 for four stripes, 95 - 44 = 51 for
    // eight.
    const int left = 95 - static_cast<int>(c.expect.size()) * 11 / 2;
    for (size_t k = 0; k < c.expect.size(); ++k) {
      // Adding 5 probes the middle of an 11-pixel stripe, away from its blended edges.
      const int x = left + static_cast<int>(k) * 11 + 5;
      EXPECT_TRUE(near(pixel(img, x, 55), cols[c.expect[k]])) << c.name << " column " << k;
    }
    // Background on both sides shows that the offset moves the texture within the sprite and not
    // the sprite itself.
    EXPECT_TRUE(near(pixel(img, left - 1, 55), kBack)) << c.name;
    EXPECT_TRUE(near(pixel(img, left + static_cast<int>(c.expect.size()) * 11, 55), kBack)) << c.name;
  }
}

TEST(SpriteDraw, VerticalTextureOffsetScrollsUpward) {
  Image rows(1, 4);  // rows red, green, blue, white from the top
  const Rgba cols[] = {kRed, kGreen, kBlue, kWhite};
  for (int i = 0; i < 4; ++i) paint(rows, 0, i, 1, 1, cols[i]);
  Scene s;
  auto* r = s.sprite(Sprite::fromImage(rows, {0.5f, 0.5f}, 2.f), {0, 0, 0});
  r->textureOffset = {0, 0.25f};
  const Image img = s.draw();
  // Showing texture further up: the top row now shows white (wrapped), then red, green, blue.
  const int expect[] = {3, 0, 1, 2};
  // Four rows at 2 per unit make the sprite 44 pixels high, so it starts at 55 - 22 = 33 and each
  // row takes 11.
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(near(pixel(img, 95, 33 + 11 * k + 5), cols[expect[k]])) << k;
}

TEST(RenderSystemFrame, CullsOffscreenAndUsesThePositionProvider) {
  Scene s;
  auto* on = s.sprite(Sprite::fromImage(solid(32, 32, kRed)), {0, 0, 0});
  s.sprite(Sprite::fromImage(solid(32, 32, kBlue)), {30, 0, 0});
  Image img = s.draw();
  // The view is only about 4.3 units to each side, so the sprite at x 30 is counted as culled and
  // not drawn.
  EXPECT_EQ(s.system->lastFrame().drawn, 1);
  EXPECT_EQ(s.system->lastFrame().culled, 1);
  EXPECT_TRUE(near(pixel(img, 95, 55), kRed));
  // A provider (physics interpolation in the game) moves where objects are drawn, not where they are.
  s.system->setPositionProvider([&](const GameObject& o) {
    return &o == &on->gameObject() ? o.transform().position() + Vec3{2, 0, 0} : o.transform().position();
  });
  img = s.draw();
  EXPECT_TRUE(near(pixel(img, 95, 55), kBack));
  EXPECT_TRUE(near(pixel(img, 95 + 44, 55), kRed));
  EXPECT_FLOAT_EQ(on->transform().position().x, 0);
  // Clearing the provider makes drawing use the transforms again.
  s.system->setPositionProvider(nullptr);
  EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kRed));
}

TEST(RenderSystemFrame, SkipsInactiveAndDestroyedAndDrawsOverlaysLast) {
  Scene s;
  auto* r = s.sprite(Sprite::fromImage(solid(32, 32, kRed)), {0, 0, 0});
  r->gameObject().setActive(false);
  EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kBack));
  r->gameObject().setActive(true);
  std::vector<int> order;
  // Registered first but with the higher order, so it must run second. The returned handle is what
  // removeOverlay takes.
  const int late = s.system->addOverlay(
      [&](RenderContext& ctx) {
        order.push_back(2);
        ctx.fillRect({90, 50, 4, 4}, Color{0, 1, 0, 1});
      },
      5);
  s.system->addOverlay([&](RenderContext&) { order.push_back(1); }, 1);
  Image img = s.draw();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // The filled square lies within the sprite's pixels 84 to 105, so green here means the overlay
  // was painted over it, while (100, 60) lies outside the square and stays red.
  EXPECT_TRUE(near(pixel(img, 91, 51), kGreen));
  EXPECT_TRUE(near(pixel(img, 100, 60), kRed));
  s.system->removeOverlay(late);
  // Emptied before the world frame, because that frame draws too and is meant to be counted.
  order.clear();
  s.world.destroy(r->gameObject());
  s.world.frame(1 / 60.f);  // the deferred destroy happens at the end of this frame
  img = s.draw();
  // The remaining overlay ran twice: once in the world frame and once in the explicit draw.
  EXPECT_EQ(order, (std::vector<int>{1, 1}));
  EXPECT_TRUE(near(pixel(img, 100, 60), kBack));
}

TEST(RenderSystemFrame, WorldFrameDrawsThroughTheSystemAndCanCaptureIt) {
  Scene s;
  s.sprite(Sprite::fromImage(solid(32, 32, kRed)), {0, 0, 0});
  const std::string path = ::testing::TempDir() + "hq_render_capture.png";
  // Removing any leftover first means a file found afterwards was written by this run.
  std::remove(path.c_str());
  // Has to be requested before the frame that is to be saved.
  s.system->captureNextFrame(path);
  s.world.frame(1 / 60.f);
  EXPECT_TRUE(near(pixel(s.window->readPixels(), 95, 55), kRed));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // ASSERT, because reading from a null file below would crash.
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  // A PNG file starts with one non-text byte followed by the letters PNG, so the second byte is
  // enough to recognise the format.
  EXPECT_EQ(sig[1], 'P');
  std::remove(path.c_str());
}

TEST(SpriteDraw, TransparentTexelsShowWhatIsBehind) {
  Image holed = solid(32, 32, kBlue);
  paint(holed, 0, 0, 16, 32, {0, 0, 0, 0});  // left half fully transparent
  Image faint = solid(32, 32, {0, 255, 0, 128});
  struct Case {
    const Image* front;
    int px;
    Rgba expect;
  };
  // Alpha 128 of 255 blends to 255 × 128 / 255 = 128 green over 255 × 127 / 255 = 127 red. The
  // holed image covers 84 to 105, so 88 falls in its clear half and 102 in the blue one.
  const Case cases[] = {{&holed, 88, kRed}, {&holed, 102, kBlue}, {&faint, 95, {127, 128, 0, 255}}};
  for (const Case& c : cases) {
    Scene s;
    // Created first, so it is drawn first and lies behind the sprite under test.
    s.sprite(Sprite::fromImage(solid(32, 32, kRed)), {0, 0, 0});
    s.sprite(Sprite::fromImage(*c.front), {0, 0, 0});
    EXPECT_TRUE(near(pixel(s.draw(), c.px, 55), c.expect, 4)) << c.px;
  }
}

TEST(SpriteDraw, FlipbookShowsTheFrameOfItsClock) {
  SpriteRenderer r;
  // The images are alike; the differing pivots 0, 0.5 and 1 serve as marks that tell which frame
  // was put into the sprite.
  for (float p : {0.f, 0.5f, 1.f}) r.flipbook.push_back(Sprite::fromImage(solid(4, 4, kRed), {p, p}));
  r.flipSeconds = 0.1f;
  r.flipStart = 2.0;
  struct Case {
    double t;
    size_t frame;
  };
  // The frame is the number of whole 0.1 s steps since the start, modulo 3: 2.29 is 2 steps in,
  // and 3001 steps leave a remainder of 1. The float 0.1 is slightly above the exact value, so a
  // plain division at 2.1 lands just under 1; a time right on a boundary still has to count as the
  // new frame.
  const Case cases[] = {
      {2.0, 0},
      {2.05, 0},
      {2.1, 1},  // a frame timed to start now shows now
      {2.29, 2},
      {2.3, 0},                      // wraps round
      {1.0, 0},                      // before its start: the first frame
      {2.0 + 0.1 * 3001 + 0.05, 1},  // long after, still in step
  };
  for (const Case& c : cases) {
    // turnFlipbook both returns the index and replaces the renderer's sprite, so the call has to
    // come before the pivot is compared.
    EXPECT_EQ(r.turnFlipbook(c.t), c.frame) << c.t;
    EXPECT_EQ(r.sprite.pivot.x, r.flipbook[c.frame].pivot.x) << c.t;
  }
  r.flipbook.clear();
  r.sprite.pivot = {0.25f, 0.25f};
  EXPECT_EQ(r.turnFlipbook(5.0), 0u);
  EXPECT_EQ(r.sprite.pivot.x, 0.25f) << "without a flipbook the sprite stays";
}
