/*
 * Draws text, lines and particle bursts off screen and judges them by counting or probing pixels,
 * next to the sizes, bounds and counters the components report. Text is also checked for how often
 * it is rasterised, since the render context caches the result. Particle tests advance time by
 * hand with simulate, or through world frames where starting and self-destruction matter. Random
 * numbers come from one shared generator, so a repeatable burst needs the seed set just before it
 * is emitted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "platform/app/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/TextRenderer.h"

using namespace hq;
using namespace hq::test;

namespace {

// Counts the pixels in the area that differ from c by more than 8 in some colour channel, so 0
// proves the area untouched. Fractional edges are cut to whole pixels and the right and bottom
// edges are excluded. The area is not clipped to the image, so it has to lie inside it.
int countNot(const Image& img, Rgba c, Rect area) {
  int n = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
      if (!near(pixel(img, x, y), c, 8)) ++n;
  return n;
}

}  // namespace

TEST(Text, WorldTextDrawsPixelsAndIsRasterisedOnce) {
  Scene s;
  GameObject& o = s.world.createObject("label");
  auto* t = o.addComponent<TextRenderer>();
  t->text = "Score: 1200";
  t->size = 1;
  t->color = Color{1, 1, 0, 1};
  const Vec2 ws = t->worldSize();
  EXPECT_GT(ws.x, 3);  // eleven glyphs of a 1-unit font
  EXPECT_LT(ws.x, 8);
  Image img = s.draw();
  const int lit = countNot(img, kBack, {0, 0, 190, 110});
  EXPECT_GT(lit, 60);
  // Everything lit is inside the measured box, centred on the position.
  const float halfW = ws.x * 22 / 2 + 2, halfH = ws.y * 22 / 2 + 2;
  // The four strips around the measured box must be empty. The box is scaled by 22 pixels per unit
  // and widened by 2 pixels, which absorbs soft glyph edges and the rounding down in countNot.
  EXPECT_EQ(countNot(img, kBack, {0, 0, 95 - halfW, 110}), 0);
  EXPECT_EQ(countNot(img, kBack, {95 + halfW, 0, 95 - halfW, 110}), 0);
  EXPECT_EQ(countNot(img, kBack, {0, 0, 190, 55 - halfH}), 0);
  EXPECT_EQ(countNot(img, kBack, {0, 55 + halfH, 190, 55 - halfH}), 0);
  EXPECT_GT(countNot(img, kBack, {0, 0, 95, 110}), 30);  // and on both sides of it
  EXPECT_GT(countNot(img, kBack, {95, 0, 95, 110}), 30);
  // Taken after the first draw, so the five unchanged redraws must add nothing and the new string
  // exactly one.
  const auto rasterised = s.window->context().textRasterCount();
  for (int i = 0; i < 5; ++i) s.draw();
  EXPECT_EQ(s.window->context().textRasterCount(), rasterised);
  t->text = "Score: 1300";
  img = s.draw();
  EXPECT_EQ(s.window->context().textRasterCount(), rasterised + 1);
  // Left alignment puts the text to the right of the position.
  t->alignment = TextAlign::Left;
  img = s.draw();
  EXPECT_EQ(countNot(img, kBack, {0, 0, 95, 110}), 0);
  EXPECT_GT(countNot(img, kBack, {95, 0, 95, 110}), 60);
}

TEST(Text, CacheIsBoundedLeastRecentFirst) {
  auto w = Window::createOffscreen(64, 32);
  RenderContext& ctx = w->context();
  // Three entries fill the cache, so the next new string has to push one out. The raster count
  // rises only on a miss, which makes it the probe for what is still cached.
  ctx.setTextCacheCapacity(3);
  TextStyle st;
  for (const char* s : {"a", "b", "c"}) ctx.drawText(s, {0, 0}, st, Color::white());
  EXPECT_EQ(ctx.textCacheSize(), 3u);
  EXPECT_EQ(ctx.textRasterCount(), 3u);
  ctx.drawText("a", {0, 0}, st, Color::white());  // refreshes "a"
  ctx.drawText("d", {0, 0}, st, Color::white());  // evicts "b", the least recent
  EXPECT_EQ(ctx.textCacheSize(), 3u);
  // Still cached thanks to its refresh, so the count stays at 4. Eviction by age of insertion
  // would have dropped "a" instead of "b" and given 5 here.
  ctx.drawText("a", {0, 0}, st, Color::white());
  EXPECT_EQ(ctx.textRasterCount(), 4u);
  ctx.drawText("b", {0, 0}, st, Color::white());
  EXPECT_EQ(ctx.textRasterCount(), 5u);
  st.bold = true;  // another style is another entry
  ctx.drawText("b", {0, 0}, st, Color::white());
  EXPECT_EQ(ctx.textRasterCount(), 6u);
}

TEST(Text, OutlineAndShadowDrawAroundTheGlyphs) {
  auto w = Window::createOffscreen(120, 40);
  RenderContext& ctx = w->context();
  TextStyle plain;
  plain.pixelSize = 24;
  ctx.clear(Color::black());
  const Vec2 size = ctx.drawText("HQ", {4, 4}, plain, Color::white());
  EXPECT_EQ(size, measureText("HQ", plain));
  // The baseline for the other two styles; kBack is black, like the clear colour here.
  const int bare = countNot(w->readPixels(), kBack, {0, 0, 120, 40});
  TextStyle outlined = plain;
  outlined.outline = 2;
  outlined.outlineColor = Color{1, 0, 0, 1};
  ctx.clear(Color::black());
  ctx.drawText("HQ", {4, 4}, outlined, Color::white());
  const Image img = w->readPixels();
  const int withOutline = countNot(img, kBack, {0, 0, 120, 40});
  // An outline of 2 pixels round thin strokes must add more than half as many lit pixels again.
  EXPECT_GT(withOutline, bare * 3 / 2);
  int red = 0;
  // The wide tolerance of 40 also accepts outline pixels slightly blended at their edges.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) red += near(pixel(img, x, y), kRed, 40) ? 1 : 0;
  EXPECT_GT(red, 20);
  TextStyle shadowed = plain;
  shadowed.shadowOffset = {3, 3};
  shadowed.shadowColor = Color{0, 0, 1, 1};
  ctx.clear(Color::black());
  ctx.drawText("HQ", {4, 4}, shadowed, Color::white());
  EXPECT_GT(countNot(w->readPixels(), kBack, {0, 0, 120, 40}), bare);
  EXPECT_EQ(measureText("", plain), (Vec2{0, 0}));
  // Width is that of the widest line, so repeating the same line leaves it unchanged while the
  // height grows.
  const Vec2 two = measureText("HQ\nHQ", plain);
  EXPECT_FLOAT_EQ(two.x, size.x);
  EXPECT_GT(two.y, size.y * 1.5f);
}

TEST(Line, DrawsAStripOfItsWidthAlongThePoints) {
  Scene s;
  GameObject& o = s.world.createObject("line");
  o.transform().setPosition({0, 1, 0});
  auto* l = o.addComponent<LineRenderer>();
  l->points = {{-2, 0, 0}, {2, 0, 0}, {2, -2, 0}};
  l->useWorldSpace = false;  // so the line sits one unit up: y 1, then down to y -1
  l->width = 0.5f;           // 11 pixels
  l->color = Color{0, 1, 0, 1};
  const Image img = s.draw();
  EXPECT_TRUE(near(pixel(img, 95, 33), kGreen));  // on the horizontal part (y = 1)
  // The strip reaches 5.5 pixels to each side of its centre line, so 4 pixels off is covered and 8
  // pixels off is not.
  EXPECT_TRUE(near(pixel(img, 95, 33 - 4), kGreen));
  EXPECT_TRUE(near(pixel(img, 95, 33 - 8), kBack));    // beyond half the width
  EXPECT_TRUE(near(pixel(img, 95 + 44, 66), kGreen));  // on the vertical part (x = 2, y = -0.5)
  EXPECT_TRUE(near(pixel(img, 95 + 44 - 9, 66), kBack));
  EXPECT_TRUE(near(pixel(img, 95, 55), kBack));
  // Bounds include the object's position and grow by half the width: x from -2 - 0.25 to 2 + 0.25,
  // y from -1 - 0.25 to 1 + 0.25.
  const Rect b = l->bounds();
  EXPECT_FLOAT_EQ(b.x, -2.25f);
  EXPECT_FLOAT_EQ(b.y, -1.25f);
  EXPECT_FLOAT_EQ(b.w, 4.5f);
  EXPECT_FLOAT_EQ(b.h, 2.5f);
}

TEST(Particles, SameSeedSameBurstAndGravityPullsThemDown) {
  auto run = [](std::uint64_t seed) {
    World w;
    GameObject& o = w.createObject("burst");
    auto* p = o.addComponent<ParticleBurst>();
    p->settings.gravity = {0, -10};
    // Ten seconds outlast the 0.6 s simulated below, so no particle dies and all 20 leave three
    // values each: 60.
    p->settings.lifetimeMin = p->settings.lifetimeMax = 10;
    Random::seed(seed);
    p->emit(20);
    std::vector<float> out;
    for (int i = 0; i < 30; ++i) p->simulate(0.02f);
    for (const Particle& q : p->particles()) {
      out.push_back(q.position.x);
      out.push_back(q.position.y);
      out.push_back(q.velocity.y);
    }
    return out;
  };
  const auto a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), 60u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // After 0.6 s at -10 every particle has lost 6 units per second of upward speed.
  World w;
  GameObject& o = w.createObject("burst");
  auto* p = o.addComponent<ParticleBurst>();
  p->settings.gravity = {0, -10};
  p->settings.speedMin = p->settings.speedMax = 3;
  p->settings.spread = 0;
  p->settings.angle = 0;  // straight right
  p->emit(1);
  for (int i = 0; i < 30; ++i) p->simulate(0.02f);
  EXPECT_NEAR(p->particles()[0].velocity.x, 3, 1e-4);
  EXPECT_NEAR(p->particles()[0].velocity.y, -6, 1e-3);
  // Constant acceleration gives a fall of 10 × 0.6² / 2 = 1.8 units. Stepping shifts that
  // slightly, so the limit of -1.5 does not depend on whether speed or position is updated first.
  EXPECT_LT(p->particles()[0].position.y, -1.5f);
}

TEST(Particles, ColourAndSizeOverLifeThenDieAndCleanUp) {
  Scene s;
  GameObject& o = s.world.createObject("burst");
  auto* p = o.addComponent<ParticleBurst>();
  p->settings.gravity = {0, 0};
  p->settings.speedMin = p->settings.speedMax = 0;
  p->settings.lifetimeMin = p->settings.lifetimeMax = 0.5f;
  p->settings.sizeStart = 1;
  p->settings.sizeEnd = 0;
  p->settings.colorStart = Color{1, 0, 0, 1};
  p->settings.colorEnd = Color{0, 0, 1, 1};
  // Both must be set before the first frame, because that is when the component starts and emits.
  p->emitOnStart = 3;
  p->destroyWhenDone = true;
  s.world.frame(1 / 60.f);  // start emits, then the first update
  ASSERT_EQ(p->aliveCount(), 3u);
  Image img = s.draw();
  EXPECT_GT(pixel(img, 95, 55)[0], 200);  // nearly red, nearly full size
  // After one frame 1/30 of the life is gone: the size is about 0.97 units, or 10.6 pixels to each
  // side, so 9 pixels left of the centre is still covered.
  EXPECT_TRUE(near(pixel(img, 95 - 9, 55), pixel(img, 95, 55), 3));
  // The first frame already used 1/60 s, so this brings the age to 0.25 of 0.5 s. At size 0.5 the
  // square reaches only 5.5 pixels, which leaves the probe 9 pixels out on the background.
  p->simulate(0.25f - 1 / 60.f);  // halfway: half size, purple
  EXPECT_NEAR(p->sizeOf(p->particles()[0]), 0.5f, 1e-3);
  const Color mid = p->colorOf(p->particles()[0]);
  EXPECT_NEAR(mid.r, 0.5f, 1e-3);
  EXPECT_NEAR(mid.b, 0.5f, 1e-3);
  img = s.draw();
  EXPECT_TRUE(near(pixel(img, 95, 55), {128, 0, 128, 255}, 6));
  EXPECT_TRUE(near(pixel(img, 95 - 9, 55), kBack));
  p->setTint(Color{1, 1, 1, 0});  // an alpha tween fades the whole burst
  EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kBack));
  Ref<GameObject> ref(&o);
  // A quarter of a second is left, about 15 frames; 20 allow for the deferred destroy. The
  // reference turns false once the object is gone, and o and p must not be touched after that.
  for (int i = 0; i < 20 && ref; ++i) s.world.frame(1 / 60.f);
  EXPECT_FALSE(ref);
}
