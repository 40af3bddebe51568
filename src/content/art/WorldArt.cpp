// Blocks, rewards, platforms, the finish and the small objects of play.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/ArtParts.h"
#include "content/art/Painter.h"

namespace hq::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends one sprite, taking over the name and image. The pivot px, py is given as fractions of
// the image size, the centre by default; px = 1 is the right edge, as the flag uses it.
void add(std::vector<SpriteDef>& out, std::string name, Image img, float px = 0.5f, float py = 0.5f) {
  out.push_back({std::move(name), std::move(img), px, py});
}

// Four-pointed sparkle, the mark of a bonus block.
void sparkle(Image& img, float cx, float cy, float r, Color c, Color core) {
  fillPolygon(img,
              {{cx, cy - r},
               {cx + r * 0.28f, cy - r * 0.28f},
               {cx + r, cy},
               {cx + r * 0.28f, cy + r * 0.28f},
               {cx, cy + r},
               {cx - r * 0.28f, cy + r * 0.28f},
               {cx - r, cy},
               {cx - r * 0.28f, cy - r * 0.28f}},
              c);
  // The core keeps a radius of at least one pixel: r = 8 gives 1.76, while r = 2.5 would give 0.55
  // and is raised to 1.
  fillCircle(img, cx, cy, std::max(1.f, r * 0.22f), core);
}

// The square body shared by bonus and used blocks: bevelled face with corner rivets.
Image blockBody(const Ramp& r) {
  // The ramp must hold at least three shades, because the face is r[2]; the shades are used as
  // running from dark at index 0 to light at the last.
  Image img(32, 32);
  fillRect(img, 0, 0, 32, 32, pal::kInk);
  fillRect(img, 1, 1, 30, 30, r[2]);
  bevel(img, 1, 1, 30, 30, r[r.n - 1], r[0], 1);
  // A ramp of only three shades has no r[3], so its last shade stands in for it.
  bevel(img, 2, 2, 28, 28, r[3 < r.n ? 3 : r.n - 1], r[1], 1);
  // Each rivet is a 2×2 dot, lightest at its top left and darkest at its bottom right, matching
  // the bevel's light.
  for (int cx : {4, 27})
    for (int cy : {4, 27}) {
      put(img, cx, cy, r[r.n - 1]);
      put(img, cx + 1, cy, r[1]);
      put(img, cx, cy + 1, r[1]);
      put(img, cx + 1, cy + 1, r[0]);
    }
  return img;
}

void addBlocks(std::vector<SpriteDef>& out) {
  // Bonus block: an amber crate whose sparkle pulses.
  static constexpr float pulse[] = {8.f, 10.f, 11.f, 9.f};
  for (int i = 0; i < 4; ++i) {
    Image img = blockBody(ramps::kGoldR);
    // The same sparkle one pixel larger is drawn first in umber, so a dark rim remains around the
    // bright one.
    sparkle(img, 16.f, 16.f, pulse[i] + 1.f, pal::kUmber, pal::kUmber);
    sparkle(img, 16.f, 16.f, pulse[i], i == 2 ? pal::kWhite : pal::kCreamLight, i == 2 ? pal::kYellow : pal::kGold);
    // Frame 2 is the peak of the pulse, with radius 11; it alone turns white and gets two extra
    // glints on the face.
    if (i == 2) {
      put(img, 7, 9, pal::kWhite);
      put(img, 24, 23, pal::kWhite);
    }
    add(out, "block/bonus/" + std::to_string(i), std::move(img));
  }
  {
    Image used = blockBody(ramp(pal::kUmberDark, pal::kUmber, pal::kBrown, pal::kTan));
    fillRect(used, 10, 15, 12, 2, pal::kUmberDark);
    add(out, "block/used/0", std::move(used));
  }
  {
    // What a hidden block looks like in the editor and debug views: a faint dashed frame.
    Image hidden(32, 32);
    // Dashes of four pixels alternate with gaps of four: k = 0–3 is drawn, 4–7 is skipped, and so
    // on along all four edges at once.
    for (int k = 0; k < 32; ++k)
      if ((k / 4) % 2 == 0) {
        put(hidden, k, 0, pal::kWhite.withAlpha(140));
        put(hidden, k, 31, pal::kWhite.withAlpha(140));
        put(hidden, 0, k, pal::kWhite.withAlpha(140));
        put(hidden, 31, k, pal::kWhite.withAlpha(140));
      }
    sparkle(hidden, 16.f, 16.f, 6.f, pal::kWhite.withAlpha(110), pal::kWhite.withAlpha(110));
    add(out, "block/hidden/0", std::move(hidden));
  }

  // Breakable bricks, one sprite set per look: intact, used and the flying piece.
  const Ramp sets[] = {ramp(pal::kUmberDark, pal::kUmber, pal::kTan, pal::kSand), ramps::kSandR,
                       ramp(pal::kOcean, pal::kSea, pal::kSky, pal::kIce), ramps::kGrey};
  // The set number ends the names of all three sprites, so intact brick, used brick and flying
  // piece with the same number share one ramp.
  for (int set = 0; set < 4; ++set) {
    const Ramp& b = sets[set];
    Image img(32, 32);
    fillRect(img, 0, 0, 32, 32, pal::kInk);
    for (int row = 0; row < 3; ++row) {
      // Rows start at y = 1, 11 and 21. Each brick is filled h - 1 high, which leaves the ink
      // background showing as mortar; the middle row is shifted by half a brick, 8 pixels.
      const int y = 1 + row * 10, h = row == 2 ? 10 : 9, off = row % 2 ? 8 : 0;
      for (int k = -1; k < 2; ++k) {
        const int x = 1 + off + k * 16, w = 15;
        // Clips the brick to columns 1 to 30, keeping the ink border. In the middle row x = -7
        // becomes a stub from 1 to 7, and in the other rows k = -1 ends at 0, so it is skipped.
        const int xa = std::max(1, x), xb = std::min(31, x + w);
        if (xb <= xa) continue;
        fillRect(img, xa, y, xb - xa, h - 1, b[2]);
        fillRect(img, xa, y, xb - xa, 1, b[3]);
        fillRect(img, xa, y, 1, h - 1, b[3]);
        fillRect(img, xa, y + h - 2, xb - xa, 1, b[1]);
      }
    }
    add(out, "block/brick/normal/" + std::to_string(set), img);
    // Repeating b[1] puts it at index 2, which blockBody takes for the face, so the used brick
    // comes out one shade darker than the intact one's b[2].
    Image used = blockBody(ramp(b[0], b[1], b[1], b[2]));
    fillRect(used, 10, 15, 12, 2, b[0]);
    add(out, "block/brick/used/" + std::to_string(set), std::move(used));
    Image piece(16, 16);
    fillPolygon(piece, {{2.f, 3.f}, {13.f, 1.f}, {15.f, 11.f}, {6.f, 14.f}, {1.f, 9.f}}, b[2]);
    fillPolygon(piece, {{2.f, 3.f}, {13.f, 1.f}, {12.f, 4.f}, {4.f, 6.f}}, b[3]);
    line(piece, 7, 13, 14, 10, b[1]);
    autoOutline(piece, pal::kInk);
    add(out, "block/brick/piece/" + std::to_string(set), std::move(piece));
  }

  // Collapsing ice block: intact, then three stages of cracks.
  for (int stage = 0; stage < 4; ++stage) {
    Image img(32, 32);
    fillRect(img, 0, 0, 32, 32, pal::kInk);
    // Colours run in diagonal bands by x + y: light below 22, middle below 44 and dark beyond, so
    // the block seems lit from its top left corner.
    for (int y = 1; y < 31; ++y)
      for (int x = 1; x < 31; ++x) put(img, x, y, (x + y) < 22 ? pal::kIce : (x + y < 44 ? pal::kSky : pal::kSea));
    bevel(img, 1, 1, 30, 30, pal::kWhite, pal::kOcean, 1);
    line(img, 5, 12, 12, 5, pal::kWhite);
    line(img, 6, 16, 16, 6, pal::kWhite);
    const Color crack = pal::kNavy;
    // The tests use >=, so each stage keeps the cracks of the one before and extends them. New
    // lines start at ends already drawn, such as (14, 9) and (19, 14), so the cracks branch rather
    // than jump about between stages.
    if (stage >= 1) {
      line(img, 16, 1, 14, 9, crack);
      line(img, 14, 9, 19, 14, crack);
    }
    if (stage >= 2) {
      line(img, 19, 14, 17, 22, crack);
      line(img, 14, 9, 6, 13, crack);
      line(img, 19, 14, 27, 12, crack);
    }
    if (stage >= 3) {
      line(img, 17, 22, 21, 30, crack);
      line(img, 17, 22, 8, 26, crack);
      line(img, 27, 12, 30, 20, crack);
      line(img, 6, 13, 2, 20, crack);
      put(img, 24, 25, pal::kWhite);
      put(img, 9, 19, pal::kWhite);
    }
    add(out, "block/ice/" + std::to_string(stage), std::move(img));
  }
}

void addRewards(std::vector<SpriteDef>& out) {
  // Coin: six frames of a spin; the face carries an embossed quill.
  static constexpr float widths[] = {11.f, 9.f, 5.f, 1.5f, 5.f, 9.f};
  // The half-width shrinks from 11 to 1.5 and grows again; frames 4 and 5 repeat the widths of 2
  // and 1, so the spin loops without a jump.
  for (int i = 0; i < 6; ++i) {
    Image img(32, 32);
    const float w = widths[i];
    fillEllipse(img, 16.f, 16.f, w, 12.f, pal::kOrange);
    // The gold face is narrower than the rim and shifted left, leaving a thicker orange edge on
    // the right. At w = 11 it spans 5.5 to 23.5 inside a rim from 5 to 27; the limits keep it
    // visible when the coin is nearly edge-on.
    fillEllipse(img, 16.f - std::min(1.5f, w * 0.2f), 16.f, std::max(0.8f, w - 2.f), 10.f, pal::kGold);
    // Only the three wide frames, 0, 1 and 5, have room for the embossing.
    if (w > 6.f) {
      fillEllipse(img, 15.f, 16.f, w - 5.f, 6.5f, pal::kOrange);
      fillPolygon(img, {{16.f - w * 0.3f, 22.f}, {16.f + w * 0.35f, 10.f}, {16.f + w * 0.05f, 21.f}}, pal::kYellow);
    }
    if (w > 3.f) {
      line(img, static_cast<int>(16.f - w * 0.6f), 9, static_cast<int>(16.f - w * 0.6f), 12, pal::kCreamLight);
    } else {
      // Edge-on, with w = 1.5, the coin is drawn as a two-pixel bar, since ellipses this narrow
      // give too few pixels for a firm shape.
      fillRect(img, 15, 5, 2, 22, pal::kGold);
      fillRect(img, 15, 5, 1, 22, pal::kYellow);
    }
    autoOutline(img, pal::kInk);
    add(out, "reward/coin/" + std::to_string(i), std::move(img));
  }
  // Diamond: a cut gem with a travelling glint.
  for (int i = 0; i < 4; ++i) {
    Image img(32, 32);
    fillPolygon(img, {{5.f, 11.f}, {11.f, 4.f}, {21.f, 4.f}, {27.f, 11.f}, {16.f, 28.f}}, pal::kSea);
    fillPolygon(img, {{5.f, 11.f}, {11.f, 4.f}, {14.f, 11.f}}, pal::kIce);
    fillPolygon(img, {{11.f, 4.f}, {21.f, 4.f}, {18.f, 11.f}, {14.f, 11.f}}, pal::kSky);
    fillPolygon(img, {{21.f, 4.f}, {27.f, 11.f}, {18.f, 11.f}}, pal::kSea);
    fillPolygon(img, {{5.f, 11.f}, {14.f, 11.f}, {16.f, 28.f}}, pal::kSky);
    fillPolygon(img, {{18.f, 11.f}, {27.f, 11.f}, {16.f, 28.f}}, pal::kOcean);
    fillRect(img, 5, 11, 22, 1, pal::kWhite);
    // The glint steps through x = 8, 13, 18 and 23 while its height alternates between 8 and 12;
    // it is largest in frame 1.
    const int gx = 8 + i * 5;
    sparkle(img, static_cast<float>(gx), 8.f + static_cast<float>(i % 2) * 4.f, i == 1 ? 4.f : 2.5f, pal::kWhite,
            pal::kWhite);
    autoOutline(img, pal::kInk);
    add(out, "reward/diamond/" + std::to_string(i), std::move(img));
  }
  {
    // Mushroom: a plump violet cap with cream spots.
    Image img(32, 32);
    fillRect(img, 10, 17, 12, 12, pal::kCream);
    fillRect(img, 10, 17, 3, 12, pal::kCreamLight);
    fillRect(img, 19, 17, 3, 12, pal::kSand);
    fillShadedEllipse(img, 16.f, 15.f, 14.f, 10.f, ramps::kPurple);
    // Cuts the cap's ellipse flat at row 17 by clearing everything below it. That also wipes the
    // stem drawn above, which is why the same three stem rectangles follow again.
    fillRect(img, 1, 17, 30, 10, pal::kClear);
    fillRect(img, 10, 17, 12, 12, pal::kCream);
    fillRect(img, 10, 17, 3, 12, pal::kCreamLight);
    fillRect(img, 19, 17, 3, 12, pal::kSand);
    fillEllipse(img, 16.f, 17.f, 13.f, 1.6f, pal::kPlum);
    fillCircle(img, 9.f, 11.f, 2.5f, pal::kCreamLight);
    fillCircle(img, 19.f, 8.f, 2.f, pal::kCreamLight);
    fillCircle(img, 24.f, 13.f, 1.6f, pal::kCream);
    put(img, 13, 22, pal::kInk);
    put(img, 13, 23, pal::kInk);
    put(img, 18, 22, pal::kInk);
    put(img, 18, 23, pal::kInk);
    autoOutline(img, pal::kInk);
    add(out, "reward/mushroom/0", std::move(img));
  }
  // Flower: a flame bloom that flickers.
  for (int i = 0; i < 4; ++i) {
    Image img(32, 32);
    thickLine(img, 16.f, 30.f, 16.f, 17.f, 2.5f, pal::kLeaf);
    fillEllipse(img, 10.5f, 25.f, 4.5f, 2.f, pal::kGrass);
    fillEllipse(img, 21.5f, 23.f, 4.5f, 2.f, pal::kGrass);
    // Odd frames move the highlight down by one pixel.
    const float fl = static_cast<float>(i % 2);
    for (int k = 0; k < 6; ++k) {
      // Petals stand 60 degrees apart and turn by 0.26 radians, about 15 degrees, per frame. A
      // fifth frame would be turned by 1.04, nearly one petal step, so going back to frame 0 keeps
      // the outline steady and swaps the two petal colours, which gives the flicker.
      const float a = static_cast<float>(k) / 6.f * 2.f * kPi + static_cast<float>(i) * 0.26f;
      fillCircle(img, 16.f + std::cos(a) * 6.f, 11.f + std::sin(a) * 5.5f, 3.6f, k % 2 ? pal::kScarlet : pal::kOrange);
    }
    fillEllipse(img, 16.f, 11.f, 4.f, 3.5f, pal::kGold);
    fillEllipse(img, 16.f, 10.f + fl, 2.f, 1.6f, pal::kCreamLight);
    autoOutline(img, pal::kInk);
    add(out, "reward/flower/" + std::to_string(i), std::move(img));
  }
  // Star: five points, a sweeping shine.
  for (int i = 0; i < 4; ++i) {
    Image img(32, 32);
    std::vector<Vec2> pts;
    for (int k = 0; k < 10; ++k) {
      // Ten corners at steps of 36 degrees, alternating between radius 14 and 6.5. Starting at -90
      // degrees puts the first tip straight up, at (16, 3), as y grows downwards.
      const float a = -kPi / 2.f + static_cast<float>(k) * kPi / 5.f;
      const float r = k % 2 ? 6.5f : 14.f;
      pts.push_back({16.f + std::cos(a) * r, 17.f + std::sin(a) * r});
    }
    fillPolygon(img, pts, pal::kOrange);
    std::vector<Vec2> inner;
    // Shrinks the outline to 72 percent about the centre (16, 17) and shifts it by 0.8 up and
    // left, so the orange rim is wider at the lower right. The top tip (16, 3) becomes about
    // (15.2, 6.1).
    for (const auto& p : pts) inner.push_back({16.f + (p.x - 16.f) * 0.72f - 0.8f, 17.f + (p.y - 17.f) * 0.72f - 0.8f});
    fillPolygon(img, inner, pal::kGold);
    fillCircle(img, 13.5f, 14.f, 2.f, pal::kYellow);
    // The slanted streak starts at x = 6, 12, 18 and 24 in turn, so it passes over the star from
    // left to right; its ends reach beyond the outline and are trimmed below.
    const float sx = 6.f + static_cast<float>(i) * 6.f;
    thickLine(img, sx, 24.f, sx + 6.f, 8.f, 1.6f, pal::kCreamLight);
    // The shine stays inside the star.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Even-odd test at the pixel's centre: each edge crossed to the right flips the flag.
        bool inside = false;
        // b trails a by one corner and starts at the last, so the closing edge counts too. The
        // division is reached only for edges whose ends lie on different sides of the row, so
        // their y values differ and it can't be by zero.
        for (size_t a = 0, b = pts.size() - 1; a < pts.size(); b = a++)
          if (((pts[a].y > static_cast<float>(y) + 0.5f) != (pts[b].y > static_cast<float>(y) + 0.5f)) &&
              (static_cast<float>(x) + 0.5f <
               (pts[b].x - pts[a].x) * (static_cast<float>(y) + 0.5f - pts[a].y) / (pts[b].y - pts[a].y) + pts[a].x))
            inside = !inside;
        // Trimming has to come before the outline, because it would erase ink lying outside the
        // star.
        if (!inside) put(img, x, y, pal::kClear);
      }
    autoOutline(img, pal::kInk);
    add(out, "reward/star/" + std::to_string(i), std::move(img));
  }
  // Balloon: red, with a string that sways.
  for (int i = 0; i < 3; ++i) {
    Image img(32, 64);
    // The three frames shift the balloon by -1.5, 0 and 1.5 pixels; the highlight, knot and string
    // add the same value, so they move with it.
    const float sway = static_cast<float>(i - 1) * 1.5f;
    fillShadedEllipse(img, 16.f + sway, 16.f, 12.f, 14.f, ramps::kRedR, 0.05f);
    fillEllipse(img, 11.f + sway, 9.f, 2.5f, 4.f, pal::kPink);
    fillPolygon(img, {{13.f + sway, 31.f}, {19.f + sway, 31.f}, {16.f + sway, 28.f}}, pal::kRed);
    for (int y = 32; y < 62; ++y) {
      // The swing is scaled by (y - 32) / 30: it is zero at the knot, which keeps the string
      // attached, and grows to nearly 1.5 pixels at the lower end. Adding the frame number shifts
      // the ripple along the string.
      const float x =
          16.f + sway +
          std::sin(static_cast<float>(y) * 0.3f + static_cast<float>(i)) * 1.5f * static_cast<float>(y - 32) / 30.f;
      put(img, static_cast<int>(x), y, pal::kCloud);
    }
    autoOutline(img, pal::kInk);
    add(out, "reward/balloon/" + std::to_string(i), std::move(img), 0.5f, 0.f);
  }
}

// A spring trampoline on a 32×64 canvas: the pad sinks about a third of a unit per squash frame.
void addTrampoline(std::vector<SpriteDef>& out) {
  for (int i = 0; i < 4; ++i) {
    Image img(32, 64);
    // The pad's top edge is at 30, 38, 46 and 54, while the foot stays at 58, so only the spring
    // between them shortens.
    const int padY = 30 + i * 8;
    fillRect(img, 3, 58, 26, 5, pal::kSlate);
    fillRect(img, 3, 58, 26, 1, pal::kStoneLight);
    const int coils = 4, top = padY + 6, bottom = 58;
    for (int k = 0; k < coils; ++k) {
      // The coils share whatever height is left between pad and foot: 22 pixels in frame 0, so 5.5
      // each, and 6 in frame 2, so 1.5 each.
      const float y0 = static_cast<float>(top) + static_cast<float>(k) * static_cast<float>(bottom - top) / coils;
      const float y1 = y0 + static_cast<float>(bottom - top) / coils;
      // One coil is a stroke to the right and a darker one back, meeting at mid-height; the next
      // starts where this ends, giving a continuous zigzag.
      thickLine(img, 8.f, y0, 24.f, (y0 + y1) * 0.5f, 2.f, pal::kMist);
      thickLine(img, 24.f, (y0 + y1) * 0.5f, 8.f, y1, 2.f, pal::kStoneLight);
    }
    // Drawn after the spring, so the pad covers the coils' upper ends.
    fillRect(img, 1, padY, 30, 6, pal::kRed);
    fillRect(img, 1, padY, 30, 2, pal::kScarlet);
    fillRect(img, 1, padY + 5, 30, 1, pal::kWine);
    for (int x = 4; x < 30; x += 6) put(img, x, padY + 2, pal::kOrange);
    autoOutline(img, pal::kInk);
    add(out, "trampoline/spring/" + std::to_string(i), std::move(img), 0.5f, 0.f);
  }
}

// A platform plank: w × 16, with a look per kind.
Image plank(int w, const Ramp& r, int style) {
  // The ramp needs four shades, as r[3] is read without a check. The body fills rows 1 to 12, with
  // a light strip at the top and a dark one at the bottom; the style then adds its pattern on top.
  Image img(w, 16);
  fillRect(img, 0, 1, w, 12, r[2]);
  fillRect(img, 0, 1, w, 2, r[3]);
  fillRect(img, 0, 11, w, 2, r[1]);
  switch (style) {
    case 0:  // wooden boards with bolts
      for (int x = 16; x < w; x += 16) fillRect(img, x, 3, 1, 8, r[1]);
      for (int x = 4; x < w; x += 16) {
        put(img, x, 6, pal::kMist);
        put(img, x + 7, 6, pal::kMist);
      }
      break;
    case 1:  // steel with up-down arrows
      // The bound keeps a whole arrow pair inside the plank: at w = 96 the pairs start at 12, 36,
      // 60 and 84.
      for (int x = 12; x + 8 < w; x += 24) {
        fillPolygon(
            img, {{static_cast<float>(x), 6.f}, {static_cast<float>(x) + 3.f, 3.f}, {static_cast<float>(x) + 6.f, 6.f}},
            pal::kGold);
        fillPolygon(
            img,
            {{static_cast<float>(x), 8.f}, {static_cast<float>(x) + 3.f, 11.f}, {static_cast<float>(x) + 6.f, 8.f}},
            pal::kGold);
      }
      break;
    case 2:  // zig-zag stripes
      for (int x = 0; x < w; ++x) {
        // A triangle wave with a period of 12 pixels: x % 12 = 0 gives y = 7 and 6 gives y = 4.
        // The second stripe runs three rows lower, down to row 10, and so stays above the dark
        // strip at row 11.
        const int y = 4 + std::abs((x % 12) - 6) / 2;
        put(img, x, y, pal::kYellow);
        put(img, x, y + 3, pal::kYellow);
      }
      break;
    case 3:  // heavy slab with weights hanging under it
      // The weights reach down to row 14, but rows 14 and 15 are cleared after the switch, so rows
      // 12 and 13 are what remains of them.
      for (int x = 10; x < w; x += 30) {
        fillRect(img, x, 12, 6, 3, pal::kSlate);
        put(img, x + 1, 12, pal::kStoneLight);
      }
      line(img, 4, 5, 12, 8, r[1]);
      line(img, w - 14, 4, w - 6, 9, r[1]);
      break;
    case 4:  // motor platform with gears
      for (int x = 12; x < w; x += 24) {
        fillCircle(img, static_cast<float>(x), 7.f, 4.f, pal::kStoneLight);
        fillCircle(img, static_cast<float>(x), 7.f, 1.5f, pal::kSlate);
      }
      break;
    // Style 5, used for the collapsing planks, has no case and ends here as a plain plank for the
    // cracks to be drawn on.
    default:
      break;
  }
  // Empties the outer columns and the two bottom rows before outlining, so the body ends one pixel
  // short of both sides and patterns that ran to the edge are cut off evenly.
  fillRect(img, 0, 0, 1, 16, pal::kClear);
  fillRect(img, w - 1, 0, 1, 16, pal::kClear);
  fillRect(img, 0, 14, w, 2, pal::kClear);
  autoOutline(img, pal::kInk);
  return img;
}

void addPlatforms(std::vector<SpriteDef>& out) {
  add(out, "platform/horizontal/0", plank(96, ramps::kWood, 0));
  add(out, "platform/vertical/0", plank(96, ramps::kGrey, 1));
  add(out, "platform/multiple/0", plank(96, ramps::kTealR, 1));
  add(out, "platform/zigzag/0", plank(96, ramps::kPurple, 2));
  add(out, "platform/gravity/0", plank(96, ramp(pal::kUmber, pal::kBrown, pal::kTan, pal::kSand), 3));
  add(out, "platform/motor/0", plank(96, ramps::kGoldR, 4));
  // Collapsing stone planks: whole, then crumbling.
  for (int i = 0; i < 4; ++i) {
    Image img = plank(96, ramps::kGrey, 5);
    // A fixed seed per frame makes the cracks the same on every run. As the seeds differ, each
    // stage scatters its own 0, 5, 10 or 15 cracks instead of adding to those of the stage before.
    Rng rng(500 + static_cast<std::uint64_t>(i));
    for (int k = 0; k < i * 5; ++k) {
      const int x = rng.range(2, 92), y = rng.range(2, 10);
      line(img, x, y, x + rng.range(-3, 3), y + 3, pal::kNight);
    }
    // The last stage is cut right through at x = 20, 51 and 82, leaving four fragments. The plank
    // is already outlined, so the cuts also go through its ink and their sides stay bare.
    if (i == 3)
      for (int x = 20; x < 96; x += 31) fillRect(img, x, 0, 2, 16, pal::kClear);
    add(out, "platform/collapsing/" + std::to_string(i), std::move(img));
  }
  // The wheel: small platforms, a hub and a chain link for the spokes' line.
  add(out, "platform/wheel/0", plank(64, ramps::kGoldR, 0));
  {
    Image hub(48, 48);
    fillShadedEllipse(hub, 24.f, 24.f, 20.f, 20.f, ramps::kGrey);
    fillShadedEllipse(hub, 24.f, 24.f, 11.f, 11.f, ramps::kGoldR);
    // Eight bolts, 45 degrees apart at radius 16, sit on the grey ring between the golden disc of
    // radius 11 and the rim at 20.
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * kPi / 4.f;
      fillCircle(hub, 24.f + std::cos(a) * 16.f, 24.f + std::sin(a) * 16.f, 1.6f, pal::kNight);
    }
    fillCircle(hub, 24.f, 24.f, 3.f, pal::kUmber);
    autoOutline(hub, pal::kInk);
    add(out, "platform/wheel_hub/0", std::move(hub));
  }
  {
    Image link(8, 8);
    strokeRect(link, 1, 2, 6, 4, pal::kMist);
    put(link, 2, 3, pal::kWhite);
    // The stubs at columns 0 and 7 touch the canvas edges, so links laid side by side at steps of
    // 8 pixels join into a chain.
    fillRect(link, 0, 3, 1, 2, pal::kStoneLight);
    fillRect(link, 7, 3, 1, 2, pal::kStoneLight);
    add(out, "platform/wheel_line/0", std::move(link));
  }
}

// Checkpoint post: a furled grey pennant before, a bright waving one after.
Image checkpoint(bool active, int frame) {
  // The frame number matters only for the active post; the furled one is the same picture for any
  // value.
  Image img(32, 64);
  fillRect(img, 6, 6, 3, 56, pal::kStoneLight);
  fillRect(img, 6, 6, 1, 56, pal::kMist);
  fillCircle(img, 7.5f, 5.f, 3.f, active ? pal::kGold : pal::kStone);
  fillRect(img, 2, 59, 12, 4, pal::kSlate);
  if (!active) {
    fillPolygon(img, {{9.f, 40.f}, {17.f, 44.f}, {9.f, 56.f}}, pal::kStone);
    fillPolygon(img, {{9.f, 40.f}, {13.f, 42.f}, {9.f, 50.f}}, pal::kMist);
  } else {
    for (int x = 9; x < 30; ++x) {
      // t runs from 0 at the post to nearly 1 at the free end and drives the pennant's wave, droop
      // and taper together.
      const float t = static_cast<float>(x - 9) / 21.f;
      // Multiplying by t holds the cloth still at the post and lets the tip swing by up to about
      // two pixels. Each frame advances the phase by a quarter turn, so four frames close the
      // loop.
      const float wave = std::sin(t * 2.f * kPi + static_cast<float>(frame) * kPi / 2.f) * 2.f * t;
      // The pennant narrows from 16 pixels at the post to about 7.6 at the tip.
      const float h = 16.f * (1.f - t * 0.55f);
      const int y0 = static_cast<int>(8.f + wave + t * 3.f), y1 = static_cast<int>(8.f + wave + t * 3.f + h);
      for (int y = y0; y <= y1; ++y)
        put(img, x, y, (y - y0) < 2 ? pal::kMint : (y > y1 - 2 ? pal::kTealDark : pal::kTeal));
    }
    sparkle(img, 17.f, 16.f + static_cast<float>(frame % 2), 3.5f, pal::kCreamLight, pal::kYellow);
  }
  autoOutline(img, pal::kInk);
  return img;
}

void addFinish(std::vector<SpriteDef>& out) {
  // The pivot at a quarter of the width is x = 8, about the middle of the post rather than of the
  // canvas, so raising the pennant doesn't move the post.
  add(out, "checkpoint/inactive/0", checkpoint(false, 0), 0.25f, 0.f);
  for (int i = 0; i < 4; ++i) add(out, "checkpoint/active/" + std::to_string(i), checkpoint(true, i), 0.25f, 0.f);

  // The finish pole, whole and in pieces (top ball, repeating segment, foot block).
  auto poleColumn = [](Image& img, int y0, int y1) {
    fillRect(img, 14, y0, 4, y1 - y0, pal::kMist);
    fillRect(img, 14, y0, 1, y1 - y0, pal::kWhite);
    fillRect(img, 17, y0, 1, y1 - y0, pal::kStone);
  };
  {
    Image pole(32, 320);
    poleColumn(pole, 10, 290);
    fillShadedEllipse(pole, 16.f, 8.f, 6.f, 6.f, ramps::kGoldR);
    fillRect(pole, 2, 290, 28, 30, pal::kStone);
    bevel(pole, 2, 290, 28, 30, pal::kStoneLight, pal::kSlate, 2);
    autoOutline(pole, pal::kInk);
    add(out, "finish/pole/0", std::move(pole), 0.5f, 0.f);
    Image top(32, 32), seg(32, 32), base(32, 32);
    // The shaft runs to the last row, so it meets a segment placed directly below.
    poleColumn(top, 10, 32);
    fillShadedEllipse(top, 16.f, 8.f, 6.f, 6.f, ramps::kGoldR);
    autoOutline(top, pal::kInk);
    poleColumn(seg, 0, 32);
    // The ink sides are drawn by hand over the full height, next to the shaft's columns, so
    // stacked segments continue each other without a line across the joint.
    fillRect(seg, 13, 0, 1, 32, pal::kInk);
    fillRect(seg, 18, 0, 1, 32, pal::kInk);
    fillRect(base, 2, 2, 28, 30, pal::kStone);
    bevel(base, 2, 2, 28, 30, pal::kStoneLight, pal::kSlate, 2);
    autoOutline(base, pal::kInk);
    add(out, "finish/pole_top/0", std::move(top), 0.5f, 0.f);
    add(out, "finish/pole_segment/0", std::move(seg), 0.5f, 0.f);
    add(out, "finish/pole_base/0", std::move(base), 0.5f, 0.f);
  }
  // The flag hangs left of the pole (pivot at its right edge) and waves.
  for (int i = 0; i < 6; ++i) {
    Image img(48, 36);
    // Each frame adds a sixth of a full turn, so the six frames loop evenly.
    const float ph = static_cast<float>(i) / 6.f * 2.f * kPi;
    for (int x = 1; x < 47; ++x) {
      const float t = static_cast<float>(47 - x) / 46.f;  // 0 at the pole
      // Scaled by t, the wave is almost nothing at the pole and reaches 2.5 pixels at the free
      // edge. Subtracting the phase makes the folds travel away from the pole.
      const float wave = std::sin(t * 2.5f * kPi - ph) * 2.5f * t;
      // The cloth tapers from about 28 pixels between top and bottom at the pole to 24 at the free
      // edge.
      const int y0 = static_cast<int>(3.f + wave), y1 = static_cast<int>(31.f + wave - t * 4.f);
      for (int y = y0; y <= y1; ++y) {
        // Picks the middle third of the column as the golden band: with 29 rows these are rows 10
        // to 19. The lower limit of 1 guards the division.
        const bool band = ((y - y0) * 3 / std::max(1, y1 - y0 + 1)) == 1;
        // The cosine follows the slope of the sine used for the wave, so light and dark stripes
        // move along with the folds.
        const float shade = std::cos(t * 2.5f * kPi - ph);
        Color c = band ? (shade > 0.3f ? pal::kYellow : pal::kGold)
                       : (shade > 0.3f ? pal::kLime : (shade < -0.5f ? pal::kForest : pal::kLeaf));
        put(img, x, y, c);
      }
    }
    autoOutline(img, pal::kInk);
    add(out, "finish/flag/" + std::to_string(i), std::move(img), 1.f, 0.5f);
  }
  // The castle at the end of a level: 5 × 5 units, door at the bottom centre.
  {
    Image img(160, 160);
    const Ramp s = ramps::kGrey;
    // Paints a brick wall: the flat face first, then joints, and the lit left and shaded right
    // edges last so that they cover the joints there.
    auto wall = [&](int x, int y, int w, int h) {
      fillRect(img, x, y, w, h, s[2]);
      for (int yy = y; yy < y + h; yy += 8)
        for (int xx = x + ((yy - y) / 8 % 2) * 8; xx < x + w; xx += 16) {
          fillRect(img, xx, yy, std::min(16, x + w - xx), 1, s[1]);
          fillRect(img, xx, yy, 1, std::min(8, y + h - yy), s[1]);
          put(img, xx + 1, yy + 1, s[3]);
        }
      fillRect(img, x, y, 2, h, s[3]);
      fillRect(img, x + w - 3, y, 3, h, s[1]);
    };
    // Here y is the top of the wall, and the battlements rise 10 pixels above it. They are 10 wide
    // at steps of 16, so the 60-pixel wall at x = 50 gets four, at 50, 66, 82 and 98.
    auto merlons = [&](int x, int y, int w) {
      for (int xx = x; xx + 8 <= x + w; xx += 16) {
        fillRect(img, xx, y - 10, 10, 10, s[2]);
        fillRect(img, xx, y - 10, 10, 2, s[3]);
      }
    };
    // The castle is painted from back to front, and later parts cover earlier ones. The upper wall
    // ends at row 71, overlapping this one by two rows so that no gap shows between them.
    wall(8, 70, 144, 90);
    merlons(8, 70, 144);
    wall(50, 30, 60, 42);
    merlons(50, 30, 60);
    // Towers with pointed roofs.
    for (int tx : {8, 122}) {
      wall(tx, 50, 30, 110);
      // The roof is 36 pixels wide on a 30-pixel tower, so the eaves stand out by three on each
      // side; the lighter polygon that follows covers its left part as the lit side.
      fillPolygon(img,
                  {{static_cast<float>(tx) - 3.f, 51.f},
                   {static_cast<float>(tx) + 15.f, 18.f},
                   {static_cast<float>(tx) + 33.f, 51.f}},
                  pal::kRed);
      fillPolygon(img,
                  {{static_cast<float>(tx) - 3.f, 51.f},
                   {static_cast<float>(tx) + 15.f, 18.f},
                   {static_cast<float>(tx) + 12.f, 51.f}},
                  pal::kScarlet);
      fillRect(img, tx + 11, 72, 8, 12, pal::kInk);
      fillEllipse(img, static_cast<float>(tx) + 15.f, 72.f, 4.f, 4.f, pal::kInk);
      fillRect(img, tx + 12, 73, 6, 10, pal::kGold);
      thickLine(img, static_cast<float>(tx) + 15.f, 18.f, static_cast<float>(tx) + 15.f, 6.f, 1.5f, pal::kStone);
      fillPolygon(img,
                  {{static_cast<float>(tx) + 16.f, 6.f},
                   {static_cast<float>(tx) + 26.f, 9.f},
                   {static_cast<float>(tx) + 16.f, 12.f}},
                  pal::kLeaf);
    }
    // Door and windows.
    fillRect(img, 62, 112, 36, 48, pal::kInk);
    // Centred on the top edge of the rectangle and just as wide, the ellipse rounds the doorway
    // into an arch.
    fillEllipse(img, 80.f, 112.f, 18.f, 14.f, pal::kInk);
    // The wood is inset by three pixels at the sides, leaving an ink frame, but runs to the
    // canvas's last row so the door stands on the ground.
    fillRect(img, 65, 114, 30, 46, pal::kUmberDark);
    fillEllipse(img, 80.f, 113.f, 15.f, 11.f, pal::kUmberDark);
    for (int x = 70; x < 95; x += 8) fillRect(img, x, 104, 1, 56, pal::kUmber);
    for (int wx : {66, 86}) {
      fillRect(img, wx, 42, 8, 14, pal::kInk);
      fillRect(img, wx + 1, 43, 6, 12, pal::kGold);
      fillRect(img, wx + 1, 43, 6, 2, pal::kYellow);
    }
    autoOutline(img, pal::kInk);
    add(out, "finish/castle/0", std::move(img), 0.5f, 0.f);
  }
}

void addSmallObjects(std::vector<SpriteDef>& out) {
  // The player's spark: a spinning ember.
  for (int i = 0; i < 4; ++i) {
    Image img(16, 16);
    fillCircle(img, 8.f, 8.f, 5.5f, pal::kScarlet);
    fillCircle(img, 8.f, 8.f, 3.8f, pal::kOrange);
    fillCircle(img, 7.5f, 7.5f, 2.f, pal::kYellow);
    // A quarter turn per frame. The two specks lie opposite each other, so the pair alternates
    // between level and upright.
    const float a = static_cast<float>(i) * kPi / 2.f;
    for (int k = 0; k < 2; ++k) {
      const float b = a + static_cast<float>(k) * kPi;
      fillCircle(img, 8.f + std::cos(b) * 5.5f, 8.f + std::sin(b) * 5.5f, 1.6f, pal::kGold);
    }
    autoOutline(img, pal::kWine);
    add(out, "bullet/fire/" + std::to_string(i), std::move(img));
  }
  // Its burst: sparks flying out and fading to smoke.
  for (int i = 0; i < 5; ++i) {
    Image img(32, 32);
    // The ring of sparks widens by 3 pixels per frame, from radius 3 to 15.
    const float r = 3.f + static_cast<float>(i) * 3.f;
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * kPi / 4.f + 0.3f;
      // Sparks shrink as they fly, from 3 down to 0.8. In the last frame they reach 15 + 0.8 =
      // 15.8 pixels from the centre, still inside the 32-pixel canvas.
      const float s = std::max(0.8f, 3.f - static_cast<float>(i) * 0.55f);
      fillCircle(img, 16.f + std::cos(a) * r, 16.f + std::sin(a) * r, s,
                 i < 2 ? pal::kYellow : (i < 4 ? pal::kOrange : pal::kStoneLight));
    }
    // The central flash lasts two frames, with radius 5 and then 3.
    if (i < 2) fillCircle(img, 16.f, 16.f, 5.f - static_cast<float>(i) * 2.f, pal::kCreamLight);
    add(out, "bullet/burst/" + std::to_string(i), std::move(img));
  }
  // Air bubble from a swimming stroke.
  for (int i = 0; i < 2; ++i) {
    Image img(16, 16);
    // The two radii swap between the frames, so the bubble wobbles while its size stays the same.
    const float rx = i == 0 ? 5.5f : 6.f, ry = i == 0 ? 6.f : 5.5f;
    fillEllipse(img, 8.f, 8.f, rx + 1.f, ry + 1.f, pal::kIce.withAlpha(230));
    fillEllipse(img, 8.f, 8.f, rx, ry, pal::kSky.withAlpha(90));
    fillRect(img, 5, 4, 2, 2, pal::kWhite);
    put(img, 10, 11, pal::kWhite);
    add(out, "bubble/air/" + std::to_string(i), std::move(img));
  }
}

}  // namespace

// Each helper only appends, so sprites already in out are kept and calling this twice would add
// every name a second time.
void addWorldArt(std::vector<SpriteDef>& out) {
  addBlocks(out);
  addRewards(out);
  addTrampoline(out);
  addPlatforms(out);
  addFinish(out);
  addSmallObjects(out);
}

}  // namespace hq::art
