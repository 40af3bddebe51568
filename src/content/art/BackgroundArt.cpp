// Scrolling backgrounds: for each look a far, a middle and a near strip, 640 px (20 units) tall. Every
// shape is periodic in the strip's width, so each strip repeats left-right without a seam.
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/ArtParts.h"
#include "content/art/Painter.h"

namespace hq::art {
namespace {

// Height shared by all strips. In every look the far strip is 512 wide, the middle one 768 and the
// near one 1024; these widths are repeated as plain numbers in the ridge and wrapped calls and
// must match the image there.
constexpr int kH = 640;
constexpr float kPi = std::numbers::pi_v<float>;

// A skyline height at x, periodic in w: base − Σ amplitude·sin(2π·cycles·x/w + phase).
struct Wave {
  // cycles has to be a whole number, since only then does the sine end at the right edge where it
  // began on the left. amp is in pixels and phase in radians.
  float cycles, amp, phase;
};
float ridgeY(float x, int w, float base, std::initializer_list<Wave> waves) {
  float y = base;
  // The wave is subtracted because y grows downwards, so a positive sine lifts the ridge: base 400
  // with the single wave {1, 40, 0} gives 360 at a quarter of the width.
  for (const auto& wv : waves) y -= wv.amp * std::sin(2.f * kPi * wv.cycles * x / static_cast<float>(w) + wv.phase);
  return y;
}

// Fills everything below a ridge: lit rim, slopes facing the light a step brighter, darker towards the bottom.
template <typename F>
void fillRidge(Image& img, F&& yAt, const Ramp& r, int rimLight, int body, int shade, float shadeFrom,
               std::uint8_t alpha = 255) {
  for (int x = 0; x < img.width; ++x) {
    // Column 0 asks for the height at x = -2, so a profile has to give the wrapped height for
    // small negative x too.
    const float y0 = yAt(static_cast<float>(x)), yl = yAt(static_cast<float>(x) - 2.f);
    const bool facesLight = yl > y0 + 0.4f;  // rising to the right: the slope looks up-left
    const int top = static_cast<int>(std::ceil(y0));
    for (int y = std::max(0, top); y < img.height; ++y) {
      int level = body;
      // The first two rows below the crest take rimLight; on slopes facing the light the next
      // twelve are one step above body, held to the last step of the ramp.
      if (y - top < 2)
        level = rimLight;
      else if (facesLight && y - top < 14)
        level = std::min(r.n - 1, body + 1);
      // t rises from 0 at shadeFrom to 1 at 80 rows below it, and comparing it with the bayer
      // pattern mixes in more and more shade: with shadeFrom = 520, row 560 has t = 0.5. A level
      // is only ever lowered here, and the rim is darkened as well.
      const float t = (static_cast<float>(y) - shadeFrom) / 80.f;
      if (t > bayer(x, y) && level > shade) level = shade;
      put(img, x, y, r[level].withAlpha(alpha));
    }
  }
}

// Draws a shape at x and at its wrapped copies, so that it crosses the seam cleanly.
template <typename F>
void wrapped(int w, float x, F&& draw) {
  // draw runs three times and must paint the same shape each time, so callers take their random
  // numbers before the call. In a strip 512 wide, a shape at 500 is also drawn at -12, which
  // supplies the half that went over the right edge.
  draw(x);
  draw(x - static_cast<float>(w));
  draw(x + static_cast<float>(w));
}

void cloudPuff(Image& img, float cx, float cy, float s, Color light, Color mid, Color shade) {
  // Painted from back to front: the wide shaded base, then the three middle puffs, then two small
  // lights at the upper left. All offsets and radii scale with s.
  fillEllipse(img, cx, cy + s * 0.35f, s * 2.2f, s * 0.55f, shade);
  fillEllipse(img, cx - s * 1.1f, cy, s * 0.9f, s * 0.75f, mid);
  fillEllipse(img, cx + s * 1.2f, cy + s * 0.1f, s * 0.8f, s * 0.65f, mid);
  fillEllipse(img, cx, cy - s * 0.35f, s * 1.1f, s * 0.95f, mid);
  fillEllipse(img, cx - s * 0.35f, cy - s * 0.55f, s * 0.7f, s * 0.6f, light);
  fillEllipse(img, cx - s * 1.25f, cy - s * 0.15f, s * 0.45f, s * 0.4f, light);
}

void roundTree(Image& img, float cx, float groundY, float s, const Ramp& leaves, Color trunk) {
  // The trunk ends about two pixels below groundY, and its upper end disappears behind the leaves
  // painted after it. Small trees still get a trunk two pixels wide.
  fillRect(img, static_cast<int>(cx - s * 0.12f), static_cast<int>(groundY - s * 1.2f),
           std::max(2, static_cast<int>(s * 0.25f)), static_cast<int>(s * 1.2f) + 2, trunk);
  fillShadedEllipse(img, cx, groundY - s * 1.6f, s * 0.9f, s * 1.f, leaves);
  fillShadedEllipse(img, cx - s * 0.55f, groundY - s * 1.1f, s * 0.6f, s * 0.55f, leaves, -0.05f);
  fillShadedEllipse(img, cx + s * 0.55f, groundY - s * 1.15f, s * 0.6f, s * 0.55f, leaves, -0.1f);
}

void pine(Image& img, float cx, float groundY, float s, Color dark, Color light, Color snow) {
  fillRect(img, static_cast<int>(cx - 1.f), static_cast<int>(groundY - s * 0.4f), 3, static_cast<int>(s * 0.4f) + 1,
           pal::kUmberDark);
  // The three tiers go from the bottom up, each painted over the one below. Each is 0.6 s tall but
  // starts only 0.45 s higher, so they overlap; for s = 30 the half widths are 18, 13.5 and 9.
  for (int k = 0; k < 3; ++k) {
    const float y = groundY - s * 0.3f - static_cast<float>(k) * s * 0.45f,
                w = s * (0.6f - static_cast<float>(k) * 0.15f);
    fillPolygon(img, {{cx, y - s * 0.6f}, {cx + w, y}, {cx - w, y}}, dark);
    fillPolygon(img, {{cx, y - s * 0.6f}, {cx - w, y}, {cx - w * 0.4f, y}}, light);
    // A snow colour with zero alpha means a tree without white caps.
    if (snow.a)
      fillPolygon(img, {{cx, y - s * 0.6f}, {cx + w * 0.35f, y - s * 0.4f}, {cx - w * 0.35f, y - s * 0.4f}}, snow);
  }
}

struct Strip {
  // Becomes the last part of the sprite's name in addLook.
  const char* layer;
  Image img;
};

using Layers = std::vector<Strip>;

// As in the other looks, the gradient covers the whole far strip, while the middle and near strips
// stay clear wherever nothing is drawn, so that the layers behind them show through.
Layers grassland() {
  Layers out;
  Image far(512, kH);
  verticalGradient(far, 0, 0, 512, kH, {pal::kSea, pal::kSky, pal::kSky, pal::kIce});
  // The fixed seed gives the same clouds on every run. The number and order of the unit calls are
  // part of the picture: one call more shifts all the clouds after it.
  Rng rng(101);
  for (int i = 0; i < 5; ++i) {
    const float x = static_cast<float>(i) * 102.f + rng.unit() * 40.f, y = 70.f + rng.unit() * 180.f,
                s = 12.f + rng.unit() * 10.f;
    wrapped(512, x, [&](float cx) { cloudPuff(far, cx, y, s, pal::kWhite, pal::kCloud, pal::kMist); });
  }
  // Painted after the clouds, so that the hills cover any that hang low.
  fillRidge(
      far,
      [](float x) {
        return ridgeY(x, 512, 400.f, {{1, 40, 0.3f}, {3, 22, 1.1f}, {7, 6, 2.f}});
      },
      ramp(pal::kSky, pal::kIce, pal::kCloud), 2, 1, 1, 520.f);
  out.push_back({"far", std::move(far)});

  Image mid(768, kH);
  fillRidge(
      mid,
      [](float x) {
        return ridgeY(x, 768, 470.f, {{2, 30, 0.f}, {3, 18, 2.2f}, {5, 7, 0.7f}});
      },
      ramps::kGreen, 4, 3, 2, 520.f);
  for (int i = 0; i < 6; ++i) {
    const float x = 40.f + static_cast<float>(i) * 128.f;
    // Repeats the wave list of the ridge above. The two must change together, or the trees leave
    // the ground; the added 6 sets each foot a little below the crest.
    const float gy = ridgeY(x, 768, 470.f, {{2, 30, 0.f}, {3, 18, 2.2f}, {5, 7, 0.7f}}) + 6.f;
    wrapped(768, x, [&](float cx) { roundTree(mid, cx, gy, 16.f, ramps::kGreen, pal::kUmber); });
  }
  out.push_back({"mid", std::move(mid)});

  Image near(1024, kH);
  fillRidge(
      near,
      [](float x) {
        return ridgeY(x, 1024, 545.f, {{4, 10, 0.5f}, {9, 5, 1.4f}});
      },
      ramps::kGreen, 2, 1, 0, 580.f);
  for (int i = 0; i < 10; ++i) {
    // Ten steps of 102.4 make exactly 1024, so the gap across the seam equals the others. The
    // sizes go 22, 26, 30 in turn.
    const float x = 30.f + static_cast<float>(i) * 102.4f;
    const float gy = ridgeY(x, 1024, 545.f, {{4, 10, 0.5f}, {9, 5, 1.4f}}) + 8.f;
    wrapped(1024, x, [&](float cx) {
      roundTree(near, cx, gy, 22.f + static_cast<float>(i % 3) * 4.f, ramp(pal::kPine, pal::kForest, pal::kLeaf),
                pal::kUmberDark);
    });
  }
  out.push_back({"near", std::move(near)});
  return out;
}

Layers desert() {
  Layers out;
  Image far(512, kH);
  verticalGradient(far, 0, 0, 512, kH, {pal::kSky, pal::kSky, pal::kIce, pal::kCream, pal::kSand});
  // Flat-topped mesas.
  auto mesa = [](float x) {
    // Adding the width first keeps fmod's argument positive for the x = -2 that fillRidge asks
    // for, which becomes 510, on the far side of the seam.
    const float u = std::fmod(x + 512.f, 512.f);
    float y = 470.f;
    // The top is flat at 350 between 60 and 150 and falls 4 pixels per column on either side: u =
    // 45 gives 410. Past 40 and 170 the height jumps to the plain at 470, which makes a short
    // cliff.
    if (u > 40 && u < 170) y = 350.f + (u < 60 ? (60 - u) * 4.f : 0.f) + (u > 150 ? (u - 150) * 4.f : 0.f);
    if (u > 280 && u < 360) y = 390.f + (u < 295 ? (295 - u) * 5.f : 0.f) + (u > 345 ? (u - 345) * 5.f : 0.f);
    // The ripple has eight full cycles over 512 columns, so it closes at the seam as well.
    return std::min(y, 470.f) + 2.f * std::sin(2.f * kPi * 8.f * u / 512.f);
  };
  fillRidge(far, mesa, ramp(pal::kBrown, pal::kTan, pal::kSand), 2, 1, 0, 520.f);
  out.push_back({"far", std::move(far)});

  Image mid(768, kH);
  fillRidge(
      mid,
      [](float x) {
        return ridgeY(x, 768, 490.f, {{2, 26, 0.6f}, {5, 9, 0.1f}});
      },
      ramps::kSandR, 3, 2, 1, 540.f);
  out.push_back({"mid", std::move(mid)});

  Image near(1024, kH);
  fillRidge(
      near,
      [](float x) {
        return ridgeY(x, 1024, 560.f, {{3, 8, 1.f}, {8, 4, 0.3f}});
      },
      ramp(pal::kUmber, pal::kBrown, pal::kTan), 2, 1, 0, 590.f);
  for (int i = 0; i < 7; ++i) {
    const float x = 60.f + static_cast<float>(i) * 146.f, gy = 560.f;
    wrapped(1024, x, [&](float cx) {
      const Ramp c = ramp(pal::kPine, pal::kForest, pal::kLeaf, pal::kGrass);
      // The body is a tall narrow ellipse with two smaller ones 12 pixels to either side as arms,
      // the right one set higher. The two bars at the end join them to the body.
      fillShadedEllipse(near, cx, gy - 28.f, 6.f, 30.f, c);
      fillShadedEllipse(near, cx - 12.f, gy - 34.f, 4.f, 10.f, c);
      fillShadedEllipse(near, cx + 12.f, gy - 42.f, 4.f, 10.f, c);
      fillRect(near, static_cast<int>(cx) - 12, static_cast<int>(gy) - 28, 8, 4, c[1]);
      fillRect(near, static_cast<int>(cx) + 5, static_cast<int>(gy) - 36, 8, 4, c[1]);
    });
  }
  out.push_back({"near", std::move(near)});
  return out;
}

Layers snow() {
  Layers out;
  Image far(512, kH);
  verticalGradient(far, 0, 0, 512, kH, {pal::kOcean, pal::kSea, pal::kSky, pal::kIce});
  auto peaks = [](float x) {
    // A period of 128 fits four peaks into the strip. The height is 330 at u = 64 and about 432 at
    // u = 0, and the slow sine adds up to 10 either way so that the peaks are not all alike.
    const float u = std::fmod(x + 512.f, 128.f);
    return 330.f + std::abs(u - 64.f) * 1.6f + 10.f * std::sin(2.f * kPi * 2.f * x / 512.f);
  };
  fillRidge(far, peaks, ramp(pal::kStoneLight, pal::kMist, pal::kWhite), 2, 1, 0, 480.f);
  out.push_back({"far", std::move(far)});

  Image mid(768, kH);
  // The ridge and the trees both take their height from this one function, so changing the waves
  // moves both.
  auto hills = [](float x) { return ridgeY(x, 768, 480.f, {{2, 24, 0.4f}, {4, 10, 1.6f}}); };
  fillRidge(mid, hills, ramps::kSnow, 3, 2, 1, 560.f);
  for (int i = 0; i < 12; ++i) {
    const float x = 20.f + static_cast<float>(i) * 64.f;
    // The height is taken at x and not at cx, so all three copies of a tree stand at the same
    // level. Twelve steps of 64 fill the 768 columns evenly.
    wrapped(768, x, [&](float cx) { pine(mid, cx, hills(x) + 10.f, 30.f, pal::kTealDark, pal::kTeal, pal::kWhite); });
  }
  out.push_back({"mid", std::move(mid)});

  Image near(1024, kH);
  fillRidge(
      near,
      [](float x) {
        return ridgeY(x, 1024, 560.f, {{4, 8, 0.2f}});
      },
      ramps::kSnow, 3, 2, 1, 600.f);
  for (int i = 0; i < 9; ++i) {
    const float x = 50.f + static_cast<float>(i) * 113.7f;
    wrapped(1024, x, [&](float cx) {
      // Heights go 56, 66, 76 in turn, and the ground line is fixed here instead of following the
      // ridge.
      pine(near, cx, 566.f, 56.f + static_cast<float>(i % 3) * 10.f, pal::kPine, pal::kTealDark, pal::kCloud);
    });
  }
  out.push_back({"near", std::move(near)});
  return out;
}

Layers autumn() {
  Layers out;
  Image far(512, kH);
  verticalGradient(far, 0, 0, 512, kH, {pal::kPlum, pal::kViolet, pal::kOrchid, pal::kPink, pal::kOrange, pal::kGold});
  fillRidge(
      far,
      [](float x) {
        return ridgeY(x, 512, 420.f, {{1, 36, 2.f}, {4, 16, 0.5f}, {9, 5, 1.f}});
      },
      ramp(pal::kPlum, pal::kViolet, pal::kOrchid), 2, 1, 0, 520.f);
  out.push_back({"far", std::move(far)});

  Image mid(768, kH);
  // Shared by the hills and by the trees standing on them, which are sunk 6 pixels below the
  // crest.
  auto hills = [](float x) { return ridgeY(x, 768, 490.f, {{3, 22, 1.f}, {5, 8, 0.2f}}); };
  fillRidge(mid, hills, ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange), 3, 2, 1, 540.f);
  for (int i = 0; i < 8; ++i) {
    const float x = 30.f + static_cast<float>(i) * 96.f;
    wrapped(768, x, [&](float cx) {
      roundTree(mid, cx, hills(x) + 6.f, 15.f, ramp(pal::kRed, pal::kScarlet, pal::kOrange, pal::kGold),
                pal::kUmberDark);
    });
  }
  out.push_back({"mid", std::move(mid)});

  Image near(1024, kH);
  fillRidge(
      near,
      [](float x) {
        return ridgeY(x, 1024, 555.f, {{5, 9, 0.7f}});
      },
      ramp(pal::kUmberDark, pal::kWine, pal::kRed), 2, 1, 0, 590.f);
  for (int i = 0; i < 8; ++i) {
    const float x = 64.f + static_cast<float>(i) * 128.f;
    wrapped(1024, x, [&](float cx) {
      // Uses one ground line for all trees, within the 546 to 564 between which this ridge moves.
      roundTree(near, cx, 560.f, 26.f, ramp(pal::kWine, pal::kRed, pal::kScarlet), pal::kUmberDark);
    });
  }
  out.push_back({"near", std::move(near)});
  return out;
}

Layers castle() {
  Layers out;
  Image far(512, kH);
  verticalGradient(far, 0, 0, 512, kH, {pal::kInk, pal::kNight, pal::kPlum, pal::kWine});
  Rng rng(303);
  // i % 5 is zero for every fifth star, so 8 of the 40 are white and the others kMist.
  for (int i = 0; i < 40; ++i) put(far, rng.range(0, 511), rng.range(10, 300), i % 5 ? pal::kMist : pal::kWhite);
  fillCircle(far, 380.f, 110.f, 26.f, pal::kCloud);
  // Two pixels smaller and moved 8 left and 6 up against the disc below it, so that one's darker
  // colour stays visible as a crescent at the lower right.
  fillCircle(far, 372.f, 104.f, 24.f, pal::kWhite);
  fillCircle(far, 390.f, 118.f, 6.f, pal::kMist);
  // Distant towers.
  for (int i = 0; i < 4; ++i) {
    // Tops alternate between 330 and 370. The last tower ends at column 450, so none reaches the
    // seam and no wrapped copies are needed.
    const int x = 30 + i * 128, w = 36, top = 330 + (i % 2) * 40;
    fillRect(far, x, top, w, kH - top, pal::kSlate);
    for (int m = 0; m < w; m += 12) fillRect(far, x + m, top - 8, 7, 8, pal::kSlate);
    fillRect(far, x + 14, top + 30, 6, 10, pal::kGold);
  }
  // Comes after the towers and hides their feet.
  fillRidge(
      far,
      [](float x) {
        return ridgeY(x, 512, 470.f, {{2, 8, 0.f}});
      },
      ramp(pal::kNight, pal::kSlate), 1, 0, 0, 600.f);
  out.push_back({"far", std::move(far)});

  Image mid(768, kH);
  // A crenellated wall with arched windows.
  const int wallTop = 400;
  for (int y = wallTop; y < kH; ++y)
    for (int x = 0; x < 768; ++x) {
      // Bricks are 32 by 16, and every second course is shifted by half a brick: joints stand at x
      // = 0, 32 and so on in the first course, at 16, 48 and so on in the next. 768 is a multiple
      // of 32, so the pattern closes at the seam.
      const bool mortar = (y - wallTop) % 16 == 0 || (x + ((y - wallTop) / 16 % 2) * 16) % 32 == 0;
      // The row just under each mortar line is lighter, as the lit upper edge of the brick.
      put(mid, x, y, mortar ? pal::kNight : ((y - wallTop) % 16 == 1 ? pal::kStone : pal::kSlate));
    }
  // Blocks 28 wide with gaps of 20. The step of 48 divides 768, so the spacing carries on across
  // the seam.
  for (int x = 0; x < 768; x += 48) fillRect(mid, x, wallTop - 20, 28, 20, pal::kSlate);
  for (int x = 0; x < 768; x += 48) fillRect(mid, x, wallTop - 20, 28, 2, pal::kStone);
  for (int x = 40; x < 768; x += 128) {
    fillRect(mid, x, 460, 24, 40, pal::kInk);
    fillEllipse(mid, static_cast<float>(x) + 12.f, 460.f, 12.f, 12.f, pal::kInk);
    // Set 3 pixels inside the dark shape, which remains as a frame round the window. The ellipses
    // on top of both rectangles form the arch.
    fillRect(mid, x + 3, 462, 18, 38, pal::kWine);
    fillEllipse(mid, static_cast<float>(x) + 12.f, 461.f, 9.f, 9.f, pal::kWine);
  }
  out.push_back({"mid", std::move(mid)});

  Image near(1024, kH);
  // Everything in one step lies between x + 12 and x + 155, well inside the 256, so four plain
  // repeats meet at the seam without wrapped.
  for (int x = 0; x < 1024; x += 256) {
    fillRect(near, x + 20, 380, 40, 260, pal::kNight);
    fillRect(near, x + 20, 380, 6, 260, pal::kSlate);
    fillRect(near, x + 12, 370, 56, 14, pal::kSlate);
    fillRect(near, x + 12, 370, 56, 3, pal::kStone);
    // Twelve links, 10 pixels apart, each a narrow piece with a wider one overlapping its lower
    // end.
    for (int y = 0; y < 120; y += 10) {
      fillRect(near, x + 150, y, 4, 7, pal::kStone);
      fillRect(near, x + 149, y + 6, 6, 4, pal::kSlate);
    }
  }
  out.push_back({"near", std::move(near)});
  return out;
}

Layers underground() {
  Layers out;
  Image far(512, kH);
  verticalGradient(far, 0, 0, 512, kH, {pal::kInk, pal::kNavy, pal::kNight, pal::kInk});
  // Stalactites from the roof, stalagmites from the floor, far and dim.
  auto roof = [](float x) {
    // Both sines have whole cycles over 512 columns, so the roof repeats; its edge stays between
    // 46 and 134.
    return 90.f + 30.f * std::sin(2.f * kPi * 3.f * x / 512.f) + 14.f * std::sin(2.f * kPi * 11.f * x / 512.f);
  };
  for (int x = 0; x < 512; ++x)
    for (int y = 0; y < static_cast<int>(roof(static_cast<float>(x))); ++y) put(far, x, y, pal::kNight);
  fillRidge(
      far,
      [](float x) {
        return ridgeY(x, 512, 480.f, {{3, 30, 0.4f}, {8, 12, 1.2f}});
      },
      ramp(pal::kInk, pal::kNight, pal::kSlate), 2, 1, 0, 560.f);
  out.push_back({"far", std::move(far)});

  Image mid(768, kH);
  for (int i = 0; i < 6; ++i) {
    const float x = 60.f + static_cast<float>(i) * 128.f;
    wrapped(768, x, [&](float cx) {
      // The length goes 150, 180, 210 in turn. The lighter polygon after it shares the left edge
      // and the tip, so it reads as the lit side.
      fillPolygon(mid, {{cx - 22.f, 0.f}, {cx + 22.f, 0.f}, {cx + 4.f, 150.f + static_cast<float>(i % 3) * 30.f}},
                  pal::kNavy);
      fillPolygon(mid, {{cx - 22.f, 0.f}, {cx - 8.f, 0.f}, {cx + 4.f, 150.f + static_cast<float>(i % 3) * 30.f}},
                  pal::kOcean);
      fillPolygon(mid, {{cx + 40.f, 560.f}, {cx + 64.f, 380.f + static_cast<float>(i % 2) * 40.f}, {cx + 88.f, 560.f}},
                  pal::kNavy);
      // Glowing crystals.
      fillPolygon(mid, {{cx + 60.f, 560.f}, {cx + 66.f, 520.f}, {cx + 72.f, 560.f}}, pal::kTeal);
      // Covers the left part of the crystal up to the same point at the top, which gives it a
      // bright and a dark face.
      fillPolygon(mid, {{cx + 62.f, 560.f}, {cx + 66.f, 520.f}, {cx + 66.f, 560.f}}, pal::kMint);
    });
  }
  fillRidge(
      mid,
      [](float x) {
        return ridgeY(x, 768, 560.f, {{4, 8, 0.f}});
      },
      ramp(pal::kInk, pal::kNavy, pal::kOcean), 2, 1, 0, 600.f);
  out.push_back({"mid", std::move(mid)});

  Image near(1024, kH);
  for (int i = 0; i < 5; ++i) {
    const float x = 100.f + static_cast<float>(i) * 204.8f;
    wrapped(1024, x, [&](float cx) {
      // Plain ink triangles, 110 pixels down from the roof and 120 up from the floor. Five steps
      // of 204.8 make 1024, so they stay evenly spaced across the seam.
      fillPolygon(near, {{cx - 30.f, 0.f}, {cx + 30.f, 0.f}, {cx, 110.f}}, pal::kInk);
      fillPolygon(near, {{cx - 50.f, 640.f}, {cx - 20.f, 520.f}, {cx + 10.f, 640.f}}, pal::kInk);
    });
  }
  out.push_back({"near", std::move(near)});
  return out;
}

Layers underwater() {
  Layers out;
  Image far(512, kH);
  verticalGradient(far, 0, 0, 512, kH, {pal::kSky, pal::kSea, pal::kOcean, pal::kNavy});
  // Light shafts from the surface, periodic in the strip.
  for (int k = 0; k < 4; ++k) {
    const float x0 = 40.f + static_cast<float>(k) * 128.f;
    wrapped(512, x0, [&](float cx) {
      for (int y = 0; y < 420; ++y) {
        // The shaft leans right by 0.35 pixels per row and its half width grows from 10 to about
        // 31, so the lower end of the last one crosses the right edge and continues at the left
        // through its wrapped copy.
        const float cxx = cx + static_cast<float>(y) * 0.35f, w = 10.f + static_cast<float>(y) * 0.05f;
        // The threshold falls from 0.5 at the surface to about 0.03 at row 419, so ever fewer
        // pixels pass the bayer test and the light fades with depth. The range check keeps the
        // copies inside the strip.
        for (int x = static_cast<int>(cxx - w); x < static_cast<int>(cxx + w); ++x)
          if (x >= 0 && x < 512 && bayer(x, y) < 0.5f - static_cast<float>(y) / 900.f) put(far, x, y, pal::kSky);
      }
    });
  }
  fillRidge(
      far,
      [](float x) {
        return ridgeY(x, 512, 500.f, {{2, 30, 1.f}, {5, 10, 0.f}});
      },
      ramp(pal::kNavy, pal::kOcean), 1, 0, 0, 600.f);
  out.push_back({"far", std::move(far)});

  Image mid(768, kH);
  // Gives both the sea floor and the foot of each coral, so they stay together when the waves
  // change.
  auto reef = [](float x) { return ridgeY(x, 768, 540.f, {{3, 20, 0.5f}, {7, 8, 1.5f}}); };
  fillRidge(mid, reef, ramps::kTealR, 2, 1, 0, 580.f);
  for (int i = 0; i < 8; ++i) {
    const float x = 40.f + static_cast<float>(i) * 96.f;
    wrapped(768, x, [&](float cx) {
      const float gy = reef(x) + 4.f;
      const Color c = i % 2 ? pal::kPink : pal::kOrchid;
      // A stem 40 pixels tall, with two thinner branches leaving it at different heights and
      // ending above its top.
      thickLine(mid, cx, gy, cx, gy - 40.f, 4.f, c);
      thickLine(mid, cx, gy - 20.f, cx - 14.f, gy - 44.f, 3.f, c);
      thickLine(mid, cx, gy - 26.f, cx + 12.f, gy - 50.f, 3.f, c);
    });
  }
  out.push_back({"mid", std::move(mid)});

  Image near(1024, kH);
  for (int i = 0; i < 12; ++i) {
    const float x = 30.f + static_cast<float>(i) * 85.3f;
    wrapped(1024, x, [&](float cx) {
      // Built upwards one row at a time. The plants stop above 470, 495 or 520 in turn, and the
      // sine moves each row up to 6 pixels sideways; adding i to its angle makes neighbours sway
      // differently.
      for (int y = 640; y > 470 + (i % 3) * 25; --y) {
        const float sx = cx + std::sin(static_cast<float>(y) * 0.05f + static_cast<float>(i)) * 6.f;
        fillRect(near, static_cast<int>(sx) - 3, y, 6, 1, i % 2 ? pal::kForest : pal::kTealDark);
      }
    });
  }
  Rng rng(404);
  for (int i = 0; i < 14; ++i) {
    // Place and size are drawn once per bubble, outside the lambda, so its wrapped copies match
    // it.
    const float x = rng.unit() * 1024.f, y = 60.f + rng.unit() * 400.f, r = 2.f + rng.unit() * 3.f;
    wrapped(1024, x, [&](float cx) {
      fillCircle(near, cx, y, r + 1.f, pal::kIce.withAlpha(200));
      fillCircle(near, cx, y, r, pal::kSky.withAlpha(90));
    });
  }
  out.push_back({"near", std::move(near)});
  return out;
}

Layers clouds() {
  Layers out;
  Image far(512, kH);
  verticalGradient(far, 0, 0, 512, kH, {pal::kSea, pal::kSky, pal::kIce, pal::kWhite});
  fillRidge(
      far,
      [](float x) {
        return ridgeY(x, 512, 430.f, {{3, 20, 0.f}, {7, 10, 1.f}, {13, 4, 0.5f}});
      },
      ramp(pal::kSky, pal::kIce, pal::kCloud), 2, 1, 1, 520.f);
  out.push_back({"far", std::move(far)});

  Image mid(768, kH);
  Rng rng(505);
  for (int i = 0; i < 7; ++i) {
    // Only the height and the size are random; the steps of 110 keep the clouds spread over the
    // strip.
    const float x = static_cast<float>(i) * 110.f, y = 140.f + rng.unit() * 260.f, s = 22.f + rng.unit() * 14.f;
    wrapped(768, x, [&](float cx) { cloudPuff(mid, cx, y, s, pal::kWhite, pal::kCloud, pal::kMist); });
  }
  out.push_back({"mid", std::move(mid)});

  Image near(1024, kH);
  // rimLight and body are both level 3 here, so the crest gets no bright line of its own.
  fillRidge(
      near,
      [](float x) {
        return ridgeY(x, 1024, 560.f, {{6, 14, 0.f}, {11, 6, 1.f}});
      },
      ramps::kSnow, 3, 3, 2, 600.f);
  out.push_back({"near", std::move(near)});
  return out;
}

}  // namespace

namespace {
struct LookRecipe {
  // Forms the middle of the sprite names and is also what drawBackgroundLook compares with.
  const char* look;
  Layers (*draw)();
};
// The order here is the order in which the looks enter the sprite table.
constexpr LookRecipe kLookRecipes[] = {{"world1", grassland}, {"world2", desert}, {"world3", snow},
                                       {"world4", autumn},    {"castle", castle}, {"underground", underground},
                                       {"water", underwater}, {"clouds", clouds}};

// Runs the recipe and moves its images into the table, far, mid and near in turn, under names such
// as "background/world1/far". The pivot is 0, 0.
void addLook(std::vector<SpriteDef>& out, const LookRecipe& l) {
  for (auto& strip : l.draw())
    out.push_back({"background/" + std::string(l.look) + "/" + strip.layer, std::move(strip.img), 0.f, 0.f});
}
}  // namespace

void addBackgroundArt(std::vector<SpriteDef>& out) {
  for (const auto& l : kLookRecipes) addLook(out, l);
}

// Draws only the look asked for, by its exact name; for an unknown name the result is empty.
std::vector<SpriteDef> drawBackgroundLook(std::string_view look) {
  std::vector<SpriteDef> out;
  for (const auto& l : kLookRecipes)
    if (look == l.look) addLook(out, l);
  return out;
}

}  // namespace hq::art
