/*
 * Checks the pixel drawing helpers on small images whose right result can be worked out by hand.
 * The drawing tests paint on a fresh, transparent image, then read single pixels with get or count
 * a colour with countColour. Shapes with curved or slanted edges are held to an area within a
 * tolerance instead of an exact pixel count. The last tests cover the seeded random sequence and
 * the font's glyphs and text widths.
 */
#include <gtest/gtest.h>

#include "content/art/Painter.h"
#include "content/art/PixelFont.h"
#include "content/art/SpriteSheet.h"

namespace hq::art {
namespace {

int countColour(const Image& img, Color c) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += get(img, x, y) == c;
  return n;
}

TEST(Painter, AsciiGridMapsCharactersAndSkipsDotsAndUnknowns) {
  const Image img = fromAscii({"ab.", "?b", "a"}, {{'a', pal::kRed}, {'b', pal::kSea}});
  ASSERT_EQ(img.width, 3);
  ASSERT_EQ(img.height, 3);
  EXPECT_EQ(get(img, 0, 0), pal::kRed);
  EXPECT_EQ(get(img, 1, 0), pal::kSea);
  EXPECT_EQ(get(img, 2, 0).a, 0);
  EXPECT_EQ(get(img, 0, 1).a, 0);  // '?' has no colour
  EXPECT_EQ(get(img, 1, 1), pal::kSea);
  EXPECT_EQ(get(img, 0, 2), pal::kRed);
  EXPECT_EQ(get(img, 2, 2).a, 0);  // short rows are padded with transparency
}

TEST(Painter, OutlineRingsTheShapeOutsideOnly) {
  Image img(7, 7);
  fillRect(img, 2, 2, 3, 3, pal::kGrass);
  autoOutline(img, pal::kInk);
  EXPECT_EQ(countColour(img, pal::kGrass), 9);  // the shape itself is untouched
  EXPECT_EQ(countColour(img, pal::kInk), 12);   // 3 per side, no corners (4-neighbour)
  // The square covers 2 to 4 on both axes, so 1,1 touches it only at a corner and stays clear,
  // while 1,2 and 3,5 lie directly beside its left and lower sides.
  EXPECT_EQ(get(img, 1, 1).a, 0);
  EXPECT_EQ(get(img, 1, 2), pal::kInk);
  EXPECT_EQ(get(img, 3, 5), pal::kInk);
  // Shapes touching the border still outline without writing outside.
  Image edge(2, 1);
  put(edge, 0, 0, pal::kRed);
  autoOutline(edge, pal::kInk);
  EXPECT_EQ(get(edge, 1, 0), pal::kInk);
}

TEST(Painter, MirrorsFlipTheRightAxis) {
  Image img(3, 2);
  put(img, 0, 0, pal::kRed);
  put(img, 2, 1, pal::kSea);
  // Mirroring in x turns column x into 2 - x, so red moves from 0,0 to 2,0; mirroring in y swaps
  // the two rows and moves it to 0,1.
  const Image mx = mirrorX(img), my = mirrorY(img);
  EXPECT_EQ(get(mx, 2, 0), pal::kRed);
  EXPECT_EQ(get(mx, 0, 1), pal::kSea);
  EXPECT_EQ(get(my, 0, 1), pal::kRed);
  EXPECT_EQ(get(my, 2, 0), pal::kSea);
  EXPECT_TRUE(mirrorX(mx).rgba == img.rgba);
}

TEST(Painter, EllipseIsSymmetricAndSizedByItsRadii) {
  Image img(21, 11);
  // The centre lies in the middle of pixel 10,5, the middle pixel of the image, so both mirror
  // images can match exactly.
  fillEllipse(img, 10.5f, 5.5f, 10.f, 5.f, pal::kGold);
  EXPECT_TRUE(mirrorX(img).rgba == img.rgba);
  EXPECT_TRUE(mirrorY(img).rgba == img.rgba);
  const int area = countColour(img, pal::kGold);
  // The ideal area is about 157, so counts from 146 to 169 pass.
  EXPECT_NEAR(area, 3.14159 * 10 * 5, 12);
  EXPECT_EQ(get(img, 0, 0).a, 0);
  EXPECT_EQ(get(img, 10, 5), pal::kGold);
}

TEST(Painter, ShadedDomeIsLightTopLeftAndDarkBottomRight) {
  Image img(20, 20);
  const Ramp r = ramps::kBlue;
  fillShadedEllipse(img, 10, 10, 9, 9, r);
  // Gives the position of the pixel's colour in the ramp, where a higher position is lighter, or
  // -1 for a colour that is not in it.
  auto level = [&](int x, int y) {
    for (int i = 0; i < r.n; ++i)
      if (r[i] == get(img, x, y)) return i;
    return -1;
  };
  EXPECT_GT(level(6, 6), level(14, 14));
  EXPECT_GE(level(6, 6), 3);
  EXPECT_LE(level(15, 15), 1);
}

TEST(Painter, GradientUsesOnlyItsStopsAndGoesFromFirstToLast) {
  Image img(8, 64);
  verticalGradient(img, 0, 0, 8, 64, {pal::kNavy, pal::kSky, pal::kIce});
  // The three counts reach 512 only if every pixel is filled and no blended colour lies between
  // the stops.
  EXPECT_EQ(countColour(img, pal::kNavy) + countColour(img, pal::kSky) + countColour(img, pal::kIce), 8 * 64);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(get(img, x, 0), pal::kNavy);
    EXPECT_EQ(get(img, x, 63), pal::kIce);
  }
}

TEST(Painter, PartContourAppearsOnlyWhereThePartCoversEarlierPixels) {
  Image canvas(10, 4);
  fillRect(canvas, 0, 0, 5, 4, pal::kGrass);  // left half already drawn
  Image part(10, 4);
  fillRect(part, 3, 1, 5, 2, pal::kRed);
  // The part covers columns 3 to 7 and the grass columns 0 to 4. Its left edge therefore lies over
  // grass and turns to ink, while its right edge at column 7 has nothing beneath it.
  blitPart(canvas, part, 0, 0, pal::kInk);
  EXPECT_EQ(get(canvas, 3, 1), pal::kInk);  // edge over grass
  EXPECT_EQ(get(canvas, 7, 1), pal::kRed);  // edge over nothing stays the part's colour
  EXPECT_EQ(get(canvas, 5, 1), pal::kRed);
  EXPECT_EQ(get(canvas, 0, 0), pal::kGrass);
}

TEST(Painter, PolygonFillCoversATriangleHalfTheBox) {
  Image img(10, 10);
  fillPolygon(img, {{0, 0}, {10, 0}, {0, 10}}, pal::kLeaf);
  // The slanted side runs through ten pixels: leaving them all out gives 45, taking them all in
  // gives 55, and both pass.
  EXPECT_NEAR(countColour(img, pal::kLeaf), 50, 6);
  EXPECT_EQ(get(img, 1, 1), pal::kLeaf);
  EXPECT_EQ(get(img, 9, 9).a, 0);
}

TEST(Painter, RandomSequenceDependsOnlyOnTheSeed) {
  Rng a(42), b(42), c(43);
  for (int i = 0; i < 100; ++i) {
    const auto va = a.next();
    EXPECT_EQ(va, b.next());
    // Even neighbouring seeds must differ at each of the first 100 steps.
    EXPECT_NE(va, c.next());
  }
  Rng r(7);
  for (int i = 0; i < 1000; ++i) {
    const int v = r.range(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 3);
    const float u = r.unit();
    EXPECT_GE(u, 0.f);
    EXPECT_LT(u, 1.f);
  }
}

TEST(PixelFont, EveryCharacterOfEverySpriteNameHasAGlyph) {
  for (const auto* table : {&allSprites(), &allBackgrounds()})
    for (const auto& s : *table)
      for (char ch : s.name) EXPECT_TRUE(hasGlyph(ch)) << "'" << ch << "' in " << s.name;
  Image img(20, 8);
  drawText(img, 0, 0, "A1", pal::kWhite);
  EXPECT_GT(countColour(img, pal::kWhite), 10);
  EXPECT_EQ(textWidth("A1"), 11);
  EXPECT_EQ(textWidth(""), 0);
}

}  // namespace
}  // namespace hq::art
