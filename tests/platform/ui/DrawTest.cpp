/*
 * These tests render small canvases into an off-screen window, read the picture back and check
 * colours or count lit pixels. Each test builds a DrawScene, puts images or text under its canvas,
 * sets their fields and calls draw(). That call renders the present state afresh, so a field
 * changed between two calls shows in the second picture. As the background is black and one
 * reference unit is one pixel, expected areas can be worked out by hand: a centred 100 × 100 image
 * covers x 110..210 and y 40..140.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "UiTestUtil.h"
#include "platform/render/RenderSystem.h"

using namespace hq;
using namespace hq::test;

namespace {

using Rgba = std::array<int, 4>;

Rgba pixel(const Image& img, int x, int y) {
  const std::uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// Compares red, green and blue only; alpha is ignored although callers pass one. With the default
// tolerance 128 matches 125 to 131, which absorbs rounding in blended colours.
bool near(const Rgba& a, const Rgba& b, int tol = 3) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tol) return false;
  return true;
}

// Counts the pixels with x0 <= x < x1 and y0 <= y < y1 whose three colour channels add up to more
// than 60. A negative x1 or y1 stands for the image's far edge, while an explicit 0 gives an empty
// area and a count of 0, which the "empty" fill case relies on.
int lit(const Image& img, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = img.width;
  if (y1 < 0) y1 = img.height;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += pixel(img, x, y)[0] + pixel(img, x, y)[1] + pixel(img, x, y)[2] > 60 ? 1 : 0;
  return n;
}

/// A 320 × 180 off-screen window with no camera (so the world part is just black) and a canvas whose
/// reference resolution equals the output: one reference unit per pixel.
struct DrawScene {
  DrawScene() : window(Window::createOffscreen(320, 180)) {
    // The UI system is installed with a reference to the render system, so this one has to come
    // first.
    render = &RenderSystem::install(world, *window);
    ui = &UiSystem::install(world, *render);
    GameObject& c = world.createObject("Canvas");
    canvas = c.addComponent<Canvas>();
    canvas->referenceResolution = {320, 180};
    canvas->area = CanvasArea::Window;
  }
  // Without a parent the image hangs directly under the canvas. The caller gets the UiImage and
  // reaches the object's other components through gameObject().
  UiImage* image(Vec2 size, GameObject* parent = nullptr, Vec2 pos = {0, 0}) {
    GameObject& o = world.createObject("img", parent ? &parent->transform() : &canvas->transform());
    auto* r = o.addComponent<UiRect>();
    r->sizeDelta = size;
    r->anchoredPosition = pos;
    return o.addComponent<UiImage>();
  }
  Image draw() {
    render->drawFrame(world);
    return window->readPixels();
  }
  // Declared before the world so that it is destroyed after it: the render system installed in the
  // world was given a reference to this window.
  std::unique_ptr<Window> window;
  World world;
  RenderSystem* render = nullptr;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace

TEST(UiDraw, CanvasGroupAlphaMultipliesDownTheTree) {
  struct Case {
    float outer, inner, image;
    int grey;
  };
  // The expected grey is 255 times the product of the three alphas, since white is blended over
  // black: 0.5 × 0.5 × 1 gives 63.75, so 64.
  const Case cases[] = {{1, 1, 1, 255}, {0.5f, 1, 1, 128}, {0.5f, 0.5f, 1, 64}, {1, 0.5f, 0.5f, 64}, {0, 1, 1, 0}};
  for (const Case& c : cases) {
    DrawScene s;
    GameObject& outer = s.world.createObject("outer", &s.canvas->transform());
    outer.addComponent<CanvasGroup>()->alpha = c.outer;
    GameObject& inner = s.world.createObject("inner", &outer.transform());
    inner.addComponent<CanvasGroup>()->alpha = c.inner;
    UiImage* img = s.image({100, 100}, &inner);
    img->color = Color{1, 1, 1, c.image};
    const Image out = s.draw();
    EXPECT_TRUE(near(pixel(out, 160, 90), {c.grey, c.grey, c.grey, 255}, 3))
        << c.outer << " " << c.inner << " " << c.image << " got " << pixel(out, 160, 90)[0];
    // Five pixels left of the image's edge at x 110, where the background must stay black.
    EXPECT_TRUE(near(pixel(out, 105, 90), {0, 0, 0, 255}));
  }
}

TEST(UiDraw, UiIsDrawnOverTheWorldInHierarchyOrder) {
  DrawScene s;
  UiImage* under = s.image({100, 100});
  under->color = Color{1, 0, 0, 1};
  UiImage* over = s.image({50, 50});
  over->color = Color{0, 0, 1, 1};
  const Image out = s.draw();
  EXPECT_TRUE(near(pixel(out, 160, 90), {0, 0, 255, 255}));
  EXPECT_TRUE(near(pixel(out, 120, 90), {255, 0, 0, 255}));
  // The blue image covers x 135..185 and lies wholly inside the red one, so it adds nothing to the
  // lit area.
  EXPECT_EQ(lit(out), 100 * 100);
  over->gameObject().setActive(false);
  EXPECT_TRUE(near(pixel(s.draw(), 160, 90), {255, 0, 0, 255}));
}

TEST(UiDraw, FillAmountDrawsTheRightFraction) {
  struct Case {
    const char* name;
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    int x0, y0, x1, y1;  // area of the 100 × 100 image (at 110..210, 40..140) that should be lit
  };
  // The origin picks the starting edge: 0 is left or bottom, 1 is right or top, and the radial
  // fills with origin 0 start at the top centre. A quarter from the left ends at 110 + 0.25 × 100
  // = 135; 0.4 from the bottom begins at 140 - 40 = 100.
  const Case cases[] = {
      {"horizontal quarter", FillMethod::Horizontal, 0.25f, 0, true, 110, 40, 135, 140},
      {"horizontal from the right", FillMethod::Horizontal, 0.25f, 1, true, 185, 40, 210, 140},
      {"vertical from the bottom", FillMethod::Vertical, 0.4f, 0, true, 110, 100, 210, 140},
      {"vertical from the top", FillMethod::Vertical, 0.4f, 1, true, 110, 40, 210, 80},
      {"radial half", FillMethod::Radial360, 0.5f, 0, true, 160, 40, 210, 140},
      {"radial quarter", FillMethod::Radial360, 0.25f, 0, true, 160, 40, 210, 90},
      {"radial quarter anticlockwise", FillMethod::Radial360, 0.25f, 0, false, 110, 40, 160, 90},
      {"radial whole", FillMethod::Radial360, 1.f, 0, true, 110, 40, 210, 140},
      {"empty", FillMethod::Horizontal, 0.f, 0, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DrawScene s;
    UiImage* img = s.image({100, 100});
    img->fillMethod = c.method;
    img->fillAmount = c.amount;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    const Image out = s.draw();
    const int area = (c.x1 - c.x0) * (c.y1 - c.y0);
    const int inside = lit(out, c.x0, c.y0, c.x1, c.y1);
    // Both counts are needed: the one inside shows that the expected area is filled, this one that
    // nothing is drawn elsewhere. For an area of 2500 the tolerance is 1 + 2500 / 50 = 51 pixels.
    const int total = lit(out);
    // Triangle edges may rasterise a pixel either way: allow a thin seam.
    EXPECT_NEAR(inside, area, 1 + area / 50) << c.name;
    EXPECT_NEAR(total, area, 1 + area / 50) << c.name;
  }
  // A sweep of 0.3 (108 degrees) from the top: two eighths of the square plus the triangle reaching
  // 50 tan 18° below the right edge's midpoint, 2500 + 25 × 16.25 pixels.
  DrawScene s;
  UiImage* img = s.image({100, 100});
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.3f;
  EXPECT_NEAR(lit(s.draw()), 2906, 40);
  EXPECT_EQ(lit(s.draw(), 110, 40, 160, 140), 0);  // nothing left of the centre line
}

TEST(UiDraw, FilledSpriteShowsTheMatchingPartOfItsTexture) {
  Image tex(4, 1);  // red, green, blue, white
  const std::uint8_t cols[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) tex.at(i, 0)[k] = cols[i][k];
  DrawScene s;
  UiImage* img = s.image({100, 40});  // x 110..210
  img->sprite = Sprite::fromImage(tex);
  img->fillMethod = FillMethod::Horizontal;
  // The fill cuts the sprite off instead of squeezing it. Each texel spans 25 pixels, so red shows
  // at 110..135 and green at 135..160; a sprite squeezed into that half would be white at x 150.
  img->fillAmount = 0.5f;
  Image out = s.draw();
  EXPECT_TRUE(near(pixel(out, 120, 90), {255, 0, 0, 255}));
  EXPECT_TRUE(near(pixel(out, 150, 90), {0, 255, 0, 255}));
  EXPECT_TRUE(near(pixel(out, 175, 90), {0, 0, 0, 255}));
  // Filled from the right, the visible half is 160..210: blue up to 185, then white.
  img->fillOrigin = 1;
  out = s.draw();
  EXPECT_TRUE(near(pixel(out, 120, 90), {0, 0, 0, 255}));
  EXPECT_TRUE(near(pixel(out, 170, 90), {0, 0, 255, 255}));
  EXPECT_TRUE(near(pixel(out, 200, 90), {255, 255, 255, 255}));
  // Preserving the aspect of a 4:1 sprite in a 100 × 100 rect leaves a 100 × 25 band.
  img->fillMethod = FillMethod::None;
  img->gameObject().getComponent<UiRect>()->sizeDelta = {100, 100};
  img->preserveAspect = true;
  out = s.draw();
  // All four texel colours pass the threshold of lit(), so the count is the exact area of the
  // band.
  EXPECT_EQ(lit(out), 100 * 25);
}

TEST(UiDraw, TextSitsInsideItsRectByAlignment) {
  DrawScene s;
  GameObject& o = s.world.createObject("label", &s.canvas->transform());
  auto* r = o.addComponent<UiRect>();
  r->sizeDelta = {300, 60};  // x 10..310, y 60..120
  auto* t = o.addComponent<UiText>();
  t->text = "x350";
  t->fontSize = 30;
  t->alignment = TextAlign::Left;
  Image out = s.draw();
  const int total = lit(out);
  // Guards the comparisons below, which would also hold if no glyph were drawn at all.
  EXPECT_GT(total, 100);
  EXPECT_EQ(lit(out, 10, 60, 160, 120), total);  // all in the left half of the rect
  t->alignment = TextAlign::Right;
  out = s.draw();
  EXPECT_EQ(lit(out, 160, 60, 310, 120), lit(out));
  t->verticalAlignment = VerticalAlign::Top;
  out = s.draw();
  EXPECT_EQ(lit(out, 160, 60, 310, 100), lit(out));
  // An outline adds pixels around the glyphs; a group alpha of zero hides it all.
  t->outlineWidth = 2;
  t->outlineColor = Color{1, 0, 0, 1};
  EXPECT_GT(lit(s.draw()), total * 3 / 2);
  // The group sits on the label itself: its alpha applies to its own object, not just to children.
  o.addComponent<CanvasGroup>()->alpha = 0;
  EXPECT_EQ(lit(s.draw()), 0);
}

TEST(UiDraw, ButtonStateTintsItsImage) {
  DrawScene s;
  UiImage* img = s.image({100, 100});
  auto* b = img->gameObject().addComponent<UiButton>();
  b->pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
  // The test never calls applyState(), so drawing the frame has to bring the tint up to date.
  EXPECT_TRUE(near(pixel(s.draw(), 160, 90), {255, 255, 255, 255}));
  s.ui->pointerDown(0, {160, 90});
  EXPECT_TRUE(near(pixel(s.draw(), 160, 90), {128, 128, 128, 255}));
  // Pointer 0 is a finger, which stops hovering on release, so the image goes back to plain white
  // and not to the highlighted colour.
  s.ui->pointerUp(0, {160, 90});
  EXPECT_TRUE(near(pixel(s.draw(), 160, 90), {255, 255, 255, 255}));
}

// A veil over a canvas held to the camera's view must also dim the margins beside it on a wider window.
TEST(UiDraw, AVeilThatCoversTheWindowReachesPastTheLetterboxedCanvas) {
  for (const bool covers : {false, true}) {
    SCOPED_TRACE(covers);
    DrawScene s;
    s.canvas->area = CanvasArea::CameraViewport;
    GameObject& o = s.world.createObject("veil", &s.canvas->transform());
    o.addComponent<UiRect>()->stretch();
    auto* veil = o.addComponent<UiImage>();
    veil->color = Color{1, 0, 0, 1};
    veil->coversWindow = covers;
    const Image out = s.draw();
    EXPECT_TRUE(near(pixel(out, 160, 90), {255, 0, 0, 255}));
    // Column 0 lies in the margin beside the camera's view, so it is red only if the veil covers
    // the window; the centre is red either way.
    EXPECT_EQ(near(pixel(out, 0, 90), {255, 0, 0, 255}), covers);
  }
}
