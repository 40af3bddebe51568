// Terrain tiles for every look. All looks share one tile layout (TileIds.h); a Theme says what each
// look's grass, soil, bricks, pipes, water and scenery are made of.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/ArtParts.h"
#include "content/art/Painter.h"
#include "content/art/TileIds.h"

namespace hq::art {
namespace {

using namespace tiles;
// Many coordinates below are written out for a 32-pixel tile (row 31, columns 24 to 31, two brick
// rows of 16), so changing this value alone would break the drawings.
constexpr int T = kTileSize;
constexpr float kPi = std::numbers::pi_v<float>;

// Selects the two-tile plant that scenery() draws for kPlantTall and kPlantTallTop. Pine reads the
// fourth colour of Theme::bush, so a look using it needs a bush ramp of at least four colours.
enum class Plant { Sunflower, Cactus, Pine, Maple, Banner, Mushroom, Kelp, Rainbow };
// Selects the flower heads in scenery(). Crystals, Skulls and Stars have their own shapes; the
// other values share the five-petal blossom and differ only in the theme's colours. Flowers also
// puts two blossoms on the middle bush tile.
enum class Deco { Flowers, DesertBloom, Crystals, Leaves, Skulls, Glowcaps, Coral, Stars };

struct Theme {
  const char* look;
  // Ramps differ in length, so highlights are read from the end (n - 1 is the lightest) and
  // shadows from index 0. ground() reads down to n - 3, so this one needs at least three colours.
  Ramp surface;  // grass, sand, snow…: darkest first
  // soil() and ground() read indices 0 to 3 directly, so four colours are the minimum.
  Ramp soil;     // what lies under it
  Ramp brick;
  Ramp pipe;
  Ramp water;
  // stoneBlock(), castleStone() and the columns read index 3, so this ramp also needs four
  // colours.
  Ramp stone;  // blocks, castle, columns
  Ramp bush;
  Color flowerA, flowerB, flowerEye;
  Plant plant;
  Deco deco;
  bool blades;  // the surface sends blades above the tile top
  bool lava;    // the water tiles glow
  // Feeds every hash and Rng of the look. Changing it moves the pebbles, specks, blades and stones
  // of that look, though the result stays the same on each run.
  std::uint32_t seed;
};

// Entries are positional and must follow the field order of Theme. The bush of "clouds" has only
// three colours, which works because its plant, Rainbow, does not read the bush ramp.
const Theme kThemes[] = {
    {"world1", ramps::kGreen, ramps::kWood, ramp(pal::kUmberDark, pal::kUmber, pal::kTan, pal::kSand), ramps::kGreen,
     ramps::kBlue, ramps::kGrey, ramps::kGreen, pal::kScarlet, pal::kYellow, pal::kGold, Plant::Sunflower,
     Deco::Flowers, true, false, 11},
    {"world2", ramps::kSandR, ramp(pal::kUmber, pal::kBrown, pal::kTan, pal::kSand), ramps::kSandR, ramps::kTealR,
     ramps::kTealR, ramp(pal::kUmber, pal::kBrown, pal::kTan, pal::kSand, pal::kCream),
     ramp(pal::kPine, pal::kForest, pal::kLeaf, pal::kGrass), pal::kPink, pal::kOrange, pal::kYellow, Plant::Cactus,
     Deco::DesertBloom, false, false, 23},
    {"world3", ramps::kSnow, ramp(pal::kNavy, pal::kSlate, pal::kStone, pal::kStoneLight),
     ramp(pal::kOcean, pal::kSea, pal::kSky, pal::kIce), ramps::kPurple, ramps::kBlue, ramps::kGrey,
     ramp(pal::kPine, pal::kTealDark, pal::kTeal, pal::kMint), pal::kIce, pal::kWhite, pal::kSky, Plant::Pine,
     Deco::Crystals, false, false, 37},
    {"world4", ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange, pal::kGold),
     ramp(pal::kPlum, pal::kUmberDark, pal::kUmber, pal::kBrown),
     ramp(pal::kPlum, pal::kViolet, pal::kOrchid, pal::kPink), ramps::kGoldR,
     ramp(pal::kNavy, pal::kPlum, pal::kViolet, pal::kOrchid), ramps::kGrey,
     ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange), pal::kGold, pal::kOrchid, pal::kWine, Plant::Maple,
     Deco::Leaves, true, false, 41},
    {"castle", ramps::kGrey, ramp(pal::kInk, pal::kNight, pal::kSlate, pal::kStone), ramps::kGrey,
     ramp(pal::kNight, pal::kSlate, pal::kStone, pal::kStoneLight),
     ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange, pal::kYellow), ramps::kGrey,
     ramp(pal::kNight, pal::kSlate, pal::kStone, pal::kStoneLight), pal::kScarlet, pal::kGold, pal::kInk, Plant::Banner,
     Deco::Skulls, false, true, 53},
    {"underground", ramps::kTealR, ramp(pal::kInk, pal::kNavy, pal::kOcean, pal::kSea),
     ramp(pal::kNavy, pal::kOcean, pal::kSea, pal::kSky), ramps::kGreen, ramps::kBlue,
     ramp(pal::kNight, pal::kSlate, pal::kStone, pal::kStoneLight), ramps::kTealR, pal::kMint, pal::kOrchid, pal::kIce,
     Plant::Mushroom, Deco::Glowcaps, false, false, 67},
    {"water", ramps::kSandR, ramp(pal::kOcean, pal::kSea, pal::kTan, pal::kSand),
     ramp(pal::kTealDark, pal::kTeal, pal::kMint, pal::kIce), ramps::kRedR, ramps::kBlue, ramps::kGrey,
     ramp(pal::kWine, pal::kRed, pal::kScarlet, pal::kPink), pal::kPink, pal::kOrange, pal::kYellow, Plant::Kelp,
     Deco::Coral, false, false, 79},
    {"clouds", ramps::kSnow, ramp(pal::kStoneLight, pal::kMist, pal::kCloud, pal::kWhite), ramps::kGoldR,
     ramps::kPurple, ramps::kBlue, ramps::kGoldR, ramp(pal::kMist, pal::kCloud, pal::kWhite), pal::kPink, pal::kYellow,
     pal::kGold, Plant::Rainbow, Deco::Stars, false, false, 97},
};

// Turns a position and a seed into a repeatable scrambled number. The arithmetic is unsigned, so
// overflow and negative coordinates wrap around harmlessly. Callers mask or take a remainder: "&
// 31u" being 0 picks about one pixel in 32. Adding a small number to the seed gives a separate
// pattern.
std::uint32_t hash3(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Soil with pebbles; pebbles wrap around the tile so that fill tiles repeat without seams.
void soil(Image& img, const Theme& th, int variant) {
  // Variant 0 is plain soil, 1 is darker, 2 has seven larger pebbles instead of three, and 3 adds
  // moss.
  const Ramp& s = th.soil;
  // Variant 1 uses s[1] as its base, so its specks below must drop to s[0]; with the usual s[1]
  // they would vanish into the background.
  const Color base = variant == 1 ? s[1] : s[2];
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      const std::uint32_t h = hash3(x, y, th.seed) & 31u;
      // Sparse single specks and short strata strokes read as earth without looking like a grid.
      const bool stroke = (hash3(x / 3, y, th.seed + 1) & 31u) == 0;
      put(img, x, y, h == 0 || stroke ? (variant == 1 ? s[0] : s[1]) : (h == 1 ? s[3] : base));
    }
  // The random draws are taken in a fixed order (x, y, radius for each pebble, then the moss), so
  // adding or moving one changes everything drawn after it.
  Rng rng(th.seed * 7 + static_cast<std::uint64_t>(variant));
  const int pebbles = variant == 2 ? 7 : 3;
  for (int i = 0; i < pebbles; ++i) {
    const float px = rng.unit() * T, py = rng.unit() * T, r = 1.5f + rng.unit() * (variant == 2 ? 2.5f : 1.2f);
    // Each pebble is drawn nine times, shifted by a whole tile in each direction. One centred at x
    // = 31 is also drawn at x = -1, so the part cut off on the right appears on the left. This
    // counts on the drawing helpers skipping pixels outside the image.
    for (int wx = -1; wx <= 1; ++wx)
      for (int wy = -1; wy <= 1; ++wy) {
        const float cx = px + static_cast<float>(wx * T), cy = py + static_cast<float>(wy * T);
        // The dark ellipse goes first and sits 0.6 lower, so only a rim of shadow shows beneath
        // the lighter pebble.
        fillEllipse(img, cx, cy + 0.6f, r, r * 0.8f, s[0]);
        fillEllipse(img, cx, cy, r, r * 0.75f, variant == 1 ? s[2] : s[3]);
        put(img, static_cast<int>(cx - r * 0.4f), static_cast<int>(cy - r * 0.3f), s[3]);
      }
  }
  if (variant == 3) {  // moss
    for (int i = 0; i < 5; ++i) {
      const float px = rng.unit() * T, py = rng.unit() * T;
      for (int wx = -1; wx <= 1; ++wx)
        for (int wy = -1; wy <= 1; ++wy) {
          fillEllipse(img, px + static_cast<float>(wx * T), py + static_cast<float>(wy * T), 2.5f, 1.5f, th.surface[1]);
          put(img, static_cast<int>(px) + wx * T, static_cast<int>(py) + wy * T - 1, th.surface[2]);
        }
    }
  }
}

// Depth of the surface band at column x, periodic over one tile so tops join seamlessly.
int surfaceDepth(int x, const Theme& th) {
  // Two whole sine waves fit in one tile, so column 31 leads back into column 0. The seed only
  // shifts the phase: for seed 11 it is 4, so column 0 has sin(4) = -0.76, times 1.6 rounds to -1,
  // and the depth is 7 before the hash bump.
  const float w = std::sin(static_cast<float>(x) / T * 2.f * kPi * 2.f + static_cast<float>(th.seed % 7));
  const std::uint32_t h = hash3(x / 2, 0, th.seed);
  // The two hash tests cannot both hold, since a value ending in 5 (of 16) leaves 1 when masked
  // with 3. The bump is therefore 0, 1 or 2 and the depth stays within 6 to 12.
  return 8 + static_cast<int>(std::lround(w * 1.6f)) + ((h & 3u) == 0 ? 1 : 0) + ((h & 15u) == 5 ? 2 : 0);
}

// One ground tile; the flags say which sides face open air.
Image ground(const Theme& th, bool top, bool left, bool right, bool bottom, int variant = 0, int inner = 0) {
  // The soil is painted on a full tile of its own and then copied pixel by pixel to a second
  // image, so pixels skipped at open sides and corners are never painted there.
  Image img(T, T);
  soil(img, th, variant);
  const Ramp& g = th.surface;
  // An open side is pulled in to leave room for the outline. The top leaves three rows: blades
  // reach up to row 1, and row 0 stays free above them. Closed sides run to the tile edge so that
  // neighbours join.
  const int topY = top ? 3 : 0, leftX = left ? 1 : 0, rightX = right ? T - 2 : T - 1, bottomY = bottom ? T - 2 : T - 1;
  Image out(T, T);
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      if (y < topY || x < leftX || x > rightX || y > bottomY) continue;
      // Round the outer corners.
      const int dx = left && x - leftX < 2 ? 2 - (x - leftX) : (right && rightX - x < 2 ? 2 - (rightX - x) : 0);
      const int dy = top && y - topY < 2 ? 2 - (y - topY) : (bottom && bottomY - y < 2 ? 2 - (bottomY - y) : 0);
      // Near an open corner dx and dy are 2 on the outermost pixel, 1 on the next and 0 further
      // in. With top and left open, (1,3) gives 4 and (2,3) gives 3, so both are dropped, while
      // (2,4) gives 2 and stays. Each corner loses three pixels.
      if (dx + dy >= 3) continue;
      Color c = get(img, x, y);
      const int depthHere = surfaceDepth(x, th);
      const int fromTop = y - topY;
      // The large start value means "no open side", which keeps grassSide false for tiles closed
      // on both sides.
      int side = 99;  // distance to a lit or shaded side
      if (left) side = std::min(side, x - leftX);
      if (right) side = std::min(side, rightX - x);
      // On open sides the surface colour hangs five rows lower than the band itself, in a strip
      // three pixels wide.
      const bool grassSide = top && side < 3 && fromTop < depthHere + 6;
      if (top && fromTop <= depthHere) {
        // Lit crest, a body flecked with blades, a darker lip where it meets the soil.
        const std::uint32_t h = hash3(x, y, th.seed + 9);
        // The crest and lip are tested before the flecks so that both stay unbroken lines. The
        // depth is at least 6, so the lit rows 1 and 2 never reach the lip.
        if (fromTop == 0)
          c = g[g.n - 1];
        else if (fromTop == depthHere)
          c = g[g.n - 3];
        else if (fromTop < 3)
          c = (h & 3u) == 0 ? g[g.n - 2] : g[g.n - 1];
        else
          c = (h & 7u) == 0 ? g[g.n - 1] : ((h & 7u) == 1 ? g[g.n - 3] : g[g.n - 2]);
        // Blade strokes: a lit pixel with a shaded one under it.
        if (fromTop >= 3 && fromTop + 1 < depthHere && (hash3(x, 0, th.seed + 3) % 5u) == 0 && ((y + x) % 4) == 0)
          c = g[g.n - 1];
      } else if (grassSide) {
        c = g[side == 0 ? g.n - 2 : g.n - 3];
      } else {
        // Later lines win where sides meet: the lit left edge is overwritten by the dark bottom
        // edge. Light falls from the upper left, so the left gets s[3] and the right and bottom
        // get s[1].
        if (top && fromTop == depthHere + 1) c = th.soil[0];  // shadow under the grass lip
        if (left && x - leftX < 2) c = th.soil[3];
        if (right && rightX - x < 3) c = th.soil[1];
        if (bottom && bottomY - y < 3) c = th.soil[1];
      }
      // inner is -1 for the top left corner, 1 for the top right and 0 for none. It runs last so
      // that the curl covers whatever soil colour was chosen above.
      if (inner != 0) {
        // The neighbour's surface curls round the corner of a step.
        const int ix = inner < 0 ? x : T - 1 - x;
        // Paints a triangle whose first row is ten pixels long and each next row one shorter. For
        // inner = 1 the column is mirrored, so x = 31 counts as 0. The diagonal just outside it
        // becomes the dark edge.
        if (ix + y < 10) c = y < 2 ? g[g.n - 2] : g[g.n - 3];
        if (ix + y == 10) c = g[1];
      }
      put(out, x, y, c);
    }
  // Blades are added after the pixel loop, which skips the rows above topY, and before the
  // outline, so that they are outlined too. The generator restarts from the theme seed for each
  // tile, so tiles with the same left and right flags carry the same blades.
  if (top && th.blades) {
    Rng rng(th.seed + 5);
    for (int i = 0; i < 6; ++i) {
      // The limits move inwards on open sides to keep blades off the rounded corners.
      const int bx = rng.range(left ? 4 : 1, right ? T - 5 : T - 2), h = rng.range(1, 2);
      for (int k = 1; k <= h; ++k) put(out, bx, topY - k, g[g.n - 2]);
    }
  }
  autoOutline(out, pal::kInk);
  return out;
}

// The dark version uses the same drawing one ramp step lower. The lighter one can ask for index 4,
// so the highlight indices are clamped to the last colour.
void brickPattern(Image& img, const Ramp& b, bool dark) {
  const int o = dark ? 0 : 1;
  fillRect(img, 0, 0, T, T, b[0]);
  for (int row = 0; row < 2; ++row) {
    // The second row is shifted by half a brick. Its bricks start at -8, 8 and 24: the one at 24
    // is cut at the right edge and the one at -8 supplies its other half on the left, so the wall
    // repeats without a seam.
    const int y = row * 16, off = row == 0 ? 0 : 8;
    for (int k = -1; k < 2; ++k) {
      const int x = off + k * 16;
      fillRect(img, x + 1, y + 1, 15, 14, b[1 + o]);
      fillRect(img, x + 1, y + 1, 15, 1, b[std::min(2 + o, b.n - 1)]);
      fillRect(img, x + 1, y + 1, 1, 14, b[std::min(2 + o, b.n - 1)]);
      fillRect(img, x + 1, y + 14, 15, 1, b[o]);
      put(img, x + 3, y + 3, b[std::min(3 + o, b.n - 1)]);
      put(img, x + 4, y + 3, b[std::min(3 + o, b.n - 1)]);
    }
  }
}

void stoneBlock(Image& img, const Ramp& s, bool alt) {
  fillRect(img, 0, 0, T, T, pal::kInk);
  fillRect(img, 1, 1, T - 2, T - 2, s[2]);
  bevel(img, 1, 1, T - 2, T - 2, s[3], s[1], 2);
  if (alt) {
    fillRect(img, 8, 8, 16, 16, s[1]);
    // The light and dark colours are swapped compared with the outer bevel, which makes the inner
    // square look sunken instead of raised.
    bevel(img, 8, 8, 16, 16, s[1], s[3], 1);
  } else {
    for (int cx : {5, T - 6})
      for (int cy : {5, T - 6}) {
        put(img, cx, cy, s[s.n - 1]);
        put(img, cx + 1, cy + 1, s[0]);
      }
    line(img, 9, 22, 14, 17, s[1]);
  }
}

// A vertical pipe two tiles wide: columns 0..63 across both tiles, shaded as a lit cylinder.
Color pipeShade(const Ramp& p, int x, int x0, int x1) {
  // The position across the pipe as a fraction, taken at the pixel's centre. For the body, x0 = 3
  // and x1 = 60 give 58 columns: x = 3 yields 0.009 and p[2], x = 15 yields 0.22 and the
  // highlight, x = 60 yields 0.99 and p[0]. The bright band lies left of the middle.
  const float t = (static_cast<float>(x - x0) + 0.5f) / static_cast<float>(x1 - x0 + 1);
  if (t < 0.12f) return p[2];
  if (t < 0.3f) return p[p.n - 1];
  if (t < 0.42f) return p[p.n - 2];
  if (t < 0.75f) return p[2];
  if (t < 0.9f) return p[1];
  return p[0];
}

// Draws the pipe at its full width of two tiles and cuts out one half at the end. Shading and
// outline therefore continue across the middle, with no line where the halves meet.
Image pipeHalf(const Theme& th, bool top, bool rightHalf) {
  Image wide(2 * T, T);
  const Ramp& p = th.pipe;
  const int bx0 = 3, bx1 = 2 * T - 4;  // body
  for (int y = 0; y < T; ++y)
    for (int x = bx0; x <= bx1; ++x) put(wide, x, y, pipeShade(p, x, bx0, bx1));
  if (top) {
    const int lx0 = 1, lx1 = 2 * T - 2, ly1 = 13;  // lip
    // The lip is wider than the body and repaints rows 1 to 13 anyway; clearing matters for row 0,
    // which must be empty before the outline is drawn.
    fillRect(wide, lx0, 0, lx1 - lx0 + 1, ly1 + 1, pal::kClear);
    for (int y = 1; y <= ly1; ++y)
      for (int x = lx0; x <= lx1; ++x) put(wide, x, y, pipeShade(p, x, lx0, lx1));
    fillRect(wide, lx0, ly1 + 1, lx1 - lx0 + 1, 2, p[0]);  // shadow under the lip
    fillRect(wide, lx0 + 2, 2, lx1 - lx0 - 3, 1, p[p.n - 1]);
  }
  autoOutline(wide, pal::kInk);
  if (top) {  // the lip's outline belongs to the pipe top row
    for (int x = 0; x < 2 * T; ++x)
      if (get(wide, x, 1).a > 0) put(wide, x, 0, pal::kInk);
  }
  return crop(wide, rightHalf ? T : 0, 0, T, T);
}

// The side pipe is the upright pipe turned a quarter: its mouth faces left.
Image transpose(const Image& img) {
  // Swapping x and y sends the top row to the left column, so the mouth faces left and the lit
  // left side becomes a lit upper side. The left half of the upright pipe thus becomes the upper
  // tile and the right half the lower one.
  Image out(img.height, img.width);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) put(out, y, x, get(img, x, y));
  return out;
}

Image water(const Theme& th, int kind) {  // 0 surface, 1 body, 2 surface second frame, 3 deep
  Image img(T, T);
  const Ramp& w = th.water;
  // Water lets what lies behind it show through; lava is fully opaque.
  const std::uint8_t alpha = th.lava ? 255 : 215;
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      Color c = kind == 3 ? w[0] : w[1];
      // Dividing y by 3 gives three rows the same hash, so the lighter marks are short vertical
      // streaks, about one in 64.
      if (kind != 3 && ((hash3(x, y / 3, th.seed) & 63u) == 0)) c = w[2];
      put(img, x, y, c.withAlpha(alpha));
    }
  if (kind == 0 || kind == 2) {
    const float ph = kind == 2 ? kPi : 0.f;
    for (int x = 0; x < T; ++x) {
      // Two waves fit in a tile, so surfaces join sideways, and the crest row lies between 2 and
      // 6. The second frame is half a wave ahead: at x = 4 the sine is 1, giving row 6 in kind 0
      // and row 2 in kind 2.
      const int crest = 4 + static_cast<int>(std::lround(std::sin(static_cast<float>(x) / T * 4.f * kPi + ph) * 2.f));
      for (int y = 0; y < crest; ++y) put(img, x, y, pal::kClear);
      put(img, x, crest, w[w.n - 1].withAlpha(alpha));
      put(img, x, crest + 1, w[w.n - 2].withAlpha(alpha));
      for (int y = crest + 2; y < crest + 6; ++y) put(img, x, y, w[2].withAlpha(alpha));
      // Hashing the kind as well puts the bright lava spots in different columns in the two
      // frames.
      if (th.lava && (hash3(x, kind, th.seed) & 7u) == 0) put(img, x, crest + 8, w[w.n - 1]);
    }
  } else if (kind == 1) {
    for (int i = 0; i < 3; ++i) {  // glints
      // gx is 3 to 28 and a glint is three pixels wide, so it ends by column 30 and is never cut
      // at a tile edge.
      const int gx = static_cast<int>(hash3(i, 1, th.seed) % 26u) + 3,
                gy = static_cast<int>(hash3(i, 2, th.seed) % 28u) + 2;
      fillRect(img, gx, gy, 3, 1, w[w.n - 2].withAlpha(alpha));
    }
  }
  return img;
}

// Puffy cloud platform: bumps along the top, flat-ish shaded bottom.
Image cloudTile(const Ramp& c, int part, bool deco) {  // part: 0 left, 1 middle, 2 right
  Image img(T, T);
  // Platform clouds sit higher and are larger than the decorative ones. Their middle bump is
  // centred at row 10 with radius 9, so it reaches row 1 and leaves row 0 for the outline.
  const float baseY = deco ? 22.f : 14.f, r = deco ? 7.f : 9.f;
  const float xs[3] = {6.f, 16.f, 26.f};
  for (int i = 0; i < 3; ++i) {
    // End pieces drop their outermost bump and get a lower rounded cap further down, while the
    // sides facing a neighbour run to the tile edge.
    if (part == 0 && i == 0) continue;
    if (part == 2 && i == 2) continue;
    const float bump = (i == 1 ? 3.f : 0.f) + (deco ? 0.f : 1.f);
    fillShadedEllipse(img, xs[i], baseY - bump, r, r, c, 0.15f);
  }
  const int x0 = part == 0 ? 8 : 0, x1 = part == 2 ? 24 : T;
  for (int y = static_cast<int>(baseY); y < (deco ? 29 : 30); ++y)
    for (int x = x0; x < x1; ++x) put(img, x, y, y > (deco ? 26 : 26) ? c[1] : c[2]);
  if (part == 0) fillShadedEllipse(img, 10.f, baseY + 3.f, 7.f, 6.f, c, 0.1f);
  if (part == 2) fillShadedEllipse(img, 22.f, baseY + 3.f, 7.f, 6.f, c, 0.1f);
  // Decorative clouds get an outline from their own ramp instead of ink, which sets them apart
  // from the platforms.
  autoOutline(img, deco ? c[0] : pal::kInk);
  return img;
}

void castleStone(Image& img, const Ramp& s, bool dark, std::uint32_t seed) {
  const int o = dark ? 0 : 1;
  fillRect(img, 0, 0, T, T, s[0]);
  // Three courses of irregular stones.
  const int heights[3] = {10, 11, 11};
  // The course heights 10, 11 and 11 add up to the 32 rows of a tile, so stacked tiles have no
  // gap.
  int y = 0;
  for (int row = 0; row < 3; ++row) {
    // Each course starts up to nine pixels left of the tile so that the upright joints do not line
    // up. Stones are 9 to 16 pixels wide, so the loop always advances.
    int x = -static_cast<int>(hash3(row, 0, seed) % 10u);
    while (x < T) {
      const int w = 9 + static_cast<int>(hash3(x + 50, row, seed) % 8u);
      fillRect(img, x + 1, y + 1, w - 1, heights[row] - 1, s[1 + o]);
      fillRect(img, x + 1, y + 1, w - 1, 1, s[2 + o]);
      fillRect(img, x + 1, y + 1, 1, heights[row] - 1, s[2 + o]);
      x += w;
    }
    y += heights[row];
  }
}

// Draws the decorations and is also where tileFor() sends any id it does not handle; an id unknown
// here too leaves the image empty. Cases that break share the ink outline at the end, while those
// that return skip it.
Image scenery(const Theme& th, int id) {
  Image img(T, T);
  const Ramp& b = th.bush;
  switch (id) {
    case kBushLeft:
    case kBush:
    case kBushRight: {
      // Relies on kBushLeft, kBush and kBushRight being consecutive ids, giving parts 0, 1 and 2.
      const int part = id - kBushLeft;
      if (part != 0) fillShadedEllipse(img, 4.f, 22.f, 9.f, 9.f, b);
      if (part != 2) fillShadedEllipse(img, 28.f, 22.f, 9.f, 9.f, b);
      fillShadedEllipse(img, 16.f, part == 1 ? 16.f : 20.f, 11.f, part == 1 ? 13.f : 10.f, b);
      if (part == 0) fillRect(img, 0, 0, 8, T, pal::kClear);
      if (part == 2) fillRect(img, 24, 0, 8, T, pal::kClear);
      // The bottom row is emptied after the ellipses so that the outline has a row to close the
      // shape.
      fillRect(img, 0, 31, T, 1, pal::kClear);
      if (th.deco == Deco::Flowers && part == 1) {
        put(img, 12, 13, th.flowerA);
        put(img, 19, 18, th.flowerB);
      }
      break;
    }
    case kFence: {
      const Ramp w = ramps::kWood;
      // Posts stand 16 pixels apart, and the next tile's first post falls at 36, so the spacing
      // continues along a row of fences. The rails span the full width for the same reason.
      for (int px : {4, 20}) {
        fillRect(img, px, 8, 6, 23, w[2]);
        fillRect(img, px, 8, 2, 23, w[3]);
        fillRect(img, px + 5, 8, 1, 23, w[1]);
        fillRect(img, px + 1, 6, 4, 2, w[2]);
      }
      for (int ry : {12, 22}) {
        fillRect(img, 0, ry, T, 4, w[2]);
        fillRect(img, 0, ry, T, 1, w[3]);
        fillRect(img, 0, ry + 3, T, 1, w[1]);
      }
      break;
    }
    case kFlowerA:
    case kFlowerB: {
      const Color petal = id == kFlowerA ? th.flowerA : th.flowerB;
      const int cx = id == kFlowerA ? 12 : 20, top = id == kFlowerA ? 16 : 20;
      line(img, cx, top + 3, cx, 30, pal::kForest);
      fillEllipse(img, static_cast<float>(cx) - 3.f, 25.f, 2.5f, 1.2f, pal::kLeaf);
      switch (th.deco) {
        case Deco::Crystals:
          fillPolygon(img,
                      {{static_cast<float>(cx) - 3.f, 31.f},
                       {static_cast<float>(cx), static_cast<float>(top) - 2.f},
                       {static_cast<float>(cx) + 3.f, 31.f}},
                      petal);
          line(img, cx, top, cx, 29, pal::kWhite);
          break;
        case Deco::Skulls:
          fillEllipse(img, static_cast<float>(cx) + 0.5f, 26.f, 4.f, 3.5f, pal::kCream);
          put(img, cx - 1, 26, pal::kInk);
          put(img, cx + 2, 26, pal::kInk);
          fillRect(img, cx - 1, 29, 4, 2, pal::kMist);
          break;
        case Deco::Stars:
          // The corners are listed in the order in which a five-pointed star is drawn in one
          // stroke, so the edges cross on purpose.
          fillPolygon(img,
                      {{static_cast<float>(cx), static_cast<float>(top) - 3.f},
                       {static_cast<float>(cx) + 2.f, static_cast<float>(top) + 5.f},
                       {static_cast<float>(cx) - 3.f, static_cast<float>(top)},
                       {static_cast<float>(cx) + 3.f, static_cast<float>(top)},
                       {static_cast<float>(cx) - 2.f, static_cast<float>(top) + 5.f}},
                      petal);
          break;
        default:
          // Five circles 72 degrees apart around the head; the eye is drawn last to cover where
          // they meet.
          for (int k = 0; k < 5; ++k) {
            const float a = static_cast<float>(k) / 5.f * 2.f * kPi;
            fillCircle(img, static_cast<float>(cx) + 0.5f + std::cos(a) * 2.6f,
                       static_cast<float>(top) + 0.5f + std::sin(a) * 2.6f, 1.8f, petal);
          }
          fillCircle(img, static_cast<float>(cx) + 0.5f, static_cast<float>(top) + 0.5f, 1.4f, th.flowerEye);
          break;
      }
      break;
    }
    case kGrassTuft:
      for (int k = 0; k < 7; ++k) {
        // Blades are 5 to 10 pixels tall; odd ones lean right and even ones left.
        const int x = 8 + k * 3, h = 5 + static_cast<int>(hash3(k, 3, th.seed) % 6u);
        line(img, x, 30, x + (k % 2 ? 1 : -1), 30 - h, k % 3 == 0 ? b[b.n - 1] : b[b.n - 2]);
      }
      break;
    case kRock:
      fillShadedEllipse(img, 16.f, 25.f, 10.f, 6.5f, th.stone);
      fillShadedEllipse(img, 23.f, 27.f, 5.f, 4.f, th.stone);
      fillRect(img, 0, 31, T, 1, pal::kClear);
      break;
    case kSign: {
      const Ramp w = ramps::kWood;
      fillRect(img, 14, 14, 4, 17, w[1]);
      fillRect(img, 14, 14, 1, 17, w[2]);
      fillPolygon(img, {{4.f, 5.f}, {24.f, 5.f}, {29.f, 10.5f}, {24.f, 16.f}, {4.f, 16.f}}, w[2]);
      fillRect(img, 5, 6, 19, 1, w[3]);
      fillPolygon(img, {{9.f, 9.f}, {18.f, 9.f}, {18.f, 7.f}, {22.f, 10.5f}, {18.f, 14.f}, {18.f, 12.f}, {9.f, 12.f}},
                  w[0]);
      break;
    }
    case kPlantTall:
    case kPlantTallTop: {
      // Drawn on a 32×64 canvas and split into its two tiles.
      Image tall(T, 2 * T);
      // Both ids draw the complete plant and keep one half each. The drawing is repeatable, so the
      // halves match where they meet.
      switch (th.plant) {
        case Plant::Sunflower:
          thickLine(tall, 16.f, 62.f, 16.f, 20.f, 2.5f, pal::kLeaf);
          fillEllipse(tall, 11.f, 44.f, 5.f, 2.f, pal::kGrass);
          fillEllipse(tall, 21.f, 36.f, 5.f, 2.f, pal::kGrass);
          for (int k = 0; k < 10; ++k) {
            const float a = static_cast<float>(k) / 10.f * 2.f * kPi;
            fillEllipse(tall, 16.f + std::cos(a) * 7.f, 16.f + std::sin(a) * 7.f, 3.f, 3.f,
                        k % 2 ? pal::kGold : pal::kYellow);
          }
          fillShadedEllipse(tall, 16.f, 16.f, 5.f, 5.f, ramps::kWood);
          break;
        case Plant::Cactus: {
          const Ramp c = ramp(pal::kPine, pal::kForest, pal::kLeaf, pal::kGrass);
          fillShadedEllipse(tall, 16.f, 36.f, 6.f, 26.f, c);
          // Fills the foot of the trunk, which the ellipse alone would narrow to a point.
          fillRect(tall, 10, 50, 13, 13, c[2]);
          fillShadedEllipse(tall, 7.f, 32.f, 3.5f, 8.f, c);
          fillShadedEllipse(tall, 25.f, 26.f, 3.5f, 8.f, c);
          fillRect(tall, 7, 38, 5, 4, c[1]);
          fillRect(tall, 21, 32, 5, 4, c[1]);
          for (int k = 0; k < 8; ++k) put(tall, 13 + (k % 2) * 6, 16 + k * 6, pal::kCream);
          fillCircle(tall, 16.f, 10.f, 2.f, th.flowerA);
          break;
        }
        case Plant::Pine: {
          fillRect(tall, 14, 52, 5, 11, ramps::kWood[1]);
          const Ramp p = th.bush;
          // Tiers are drawn from the top down, each wider and overlapping the one above: the first
          // covers rows 3 to 18, the second 14 to 29. Reversing the order would put the upper
          // tier's snow over the lower tier's tip.
          for (int k = 0; k < 4; ++k) {
            const float y = 12.f + static_cast<float>(k) * 11.f, w = 6.f + static_cast<float>(k) * 3.5f;
            fillPolygon(tall, {{16.5f, y - 9.f}, {16.5f + w, y + 6.f}, {16.5f - w, y + 6.f}}, p[1 + (k % 2)]);
            fillPolygon(tall, {{16.5f, y - 9.f}, {16.5f - w, y + 6.f}, {16.5f - w + 3.f, y + 6.f}}, p[3]);
            fillRect(tall, static_cast<int>(16.5f - w), static_cast<int>(y + 4.f), static_cast<int>(w * 2.f), 2,
                     pal::kWhite);
          }
          break;
        }
        case Plant::Maple: {
          fillRect(tall, 14, 36, 5, 27, ramps::kWood[1]);
          fillRect(tall, 14, 36, 2, 27, ramps::kWood[2]);
          fillShadedEllipse(tall, 16.f, 22.f, 14.f, 15.f, th.bush);
          fillShadedEllipse(tall, 9.f, 30.f, 7.f, 6.f, th.bush);
          fillShadedEllipse(tall, 24.f, 29.f, 7.f, 6.f, th.bush);
          break;
        }
        case Plant::Banner: {
          fillRect(tall, 6, 2, 20, 3, pal::kStone);
          fillRect(tall, 8, 5, 16, 46, pal::kRed);
          fillRect(tall, 8, 5, 3, 46, pal::kScarlet);
          // The middle point at row 54 lies above the outer ones at row 60, which cuts the notch
          // in the cloth.
          fillPolygon(tall, {{8.f, 50.f}, {24.f, 50.f}, {24.f, 60.f}, {16.f, 54.f}, {8.f, 60.f}}, pal::kRed);
          fillCircle(tall, 16.f, 24.f, 5.f, pal::kGold);
          fillCircle(tall, 16.f, 24.f, 2.5f, pal::kRed);
          break;
        }
        case Plant::Mushroom: {
          fillRect(tall, 13, 30, 7, 33, pal::kCream);
          fillRect(tall, 13, 30, 2, 33, pal::kCreamLight);
          fillRect(tall, 18, 30, 2, 33, pal::kSand);
          fillShadedEllipse(tall, 16.5f, 26.f, 14.f, 9.f, th.bush);
          fillRect(tall, 2, 27, 29, 8, pal::kClear);
          fillEllipse(tall, 16.5f, 27.f, 13.f, 2.f, th.bush[0]);
          fillCircle(tall, 10.f, 21.f, 2.f, pal::kIce);
          fillCircle(tall, 20.f, 19.f, 1.5f, pal::kIce);
          break;
        }
        case Plant::Kelp: {
          for (int k = 0; k < 2; ++k) {
            const float base = 10.f + static_cast<float>(k) * 12.f;
            // The strands grow from row 62 up to rows 7 and 17. The sine of the row makes them
            // sway by three pixels, and adding k keeps the two out of step.
            for (int y = 62; y > 6 + k * 10; --y) {
              const float x = base + std::sin(static_cast<float>(y) * 0.18f + static_cast<float>(k)) * 3.f;
              fillRect(tall, static_cast<int>(x) - 1, y, 4, 1, k == 0 ? pal::kLeaf : pal::kForest);
              if (y % 9 == 0) fillEllipse(tall, x + 3.f, static_cast<float>(y), 3.f, 1.5f, pal::kGrass);
            }
          }
          break;
        }
        case Plant::Rainbow: {
          const Color bands[] = {pal::kScarlet, pal::kOrange, pal::kYellow, pal::kGrass, pal::kSky, pal::kOrchid};
          for (int i = 0; i < 6; ++i) fillRect(tall, 6 + i * 3, 4, 3, 56, bands[i]);
          // The cloud is drawn after the bands to cover their lower ends.
          fillShadedEllipse(tall, 16.f, 58.f, 14.f, 6.f, ramps::kSnow);
          break;
        }
      }
      fillRect(tall, 0, 2 * T - 1, T, 1, pal::kClear);
      // The outline is drawn before the cut, so no ink line crosses the plant at the tile border.
      autoOutline(tall, pal::kInk);
      return crop(tall, 0, id == kPlantTallTop ? 0 : T, T, T);
    }
    case kColumnTop:
    case kColumn:
    case kColumnBase: {
      const Ramp& s = th.stone;
      // The shaft fills the full height in all three pieces, so they stack without a gap; the
      // capital and base are then painted over it.
      for (int x = 8; x < 24; ++x) {
        const Color c = x < 11 ? s[3] : (x < 15 ? s[2] : (x < 21 ? s[1] : s[0]));
        fillRect(img, x, 0, 1, T, c);
      }
      for (int x : {12, 16, 20}) fillRect(img, x, 0, 1, T, s[0]);
      if (id == kColumnTop) {
        fillRect(img, 4, 0, 24, 8, s[2]);
        fillRect(img, 4, 0, 24, 2, s[3]);
        fillRect(img, 6, 8, 20, 4, s[1]);
      }
      if (id == kColumnBase) {
        fillRect(img, 6, 20, 20, 4, s[1]);
        fillRect(img, 4, 24, 24, 8, s[2]);
        fillRect(img, 4, 24, 24, 2, s[3]);
      }
      autoOutline(img, pal::kInk);
      return img;
    }
    case kChain:
      // Links repeat every 8 pixels and are 9 tall, so each overlaps the next by a row. Four make
      // up exactly one tile, and chains can hang over several tiles.
      for (int k = 0; k < 4; ++k) {
        const int y = k * 8;
        if (k % 2 == 0) {
          strokeRect(img, 13, y, 6, 9, pal::kStoneLight);
          strokeRect(img, 14, y + 1, 4, 7, pal::kSlate);
        } else {
          fillRect(img, 15, y, 2, 9, pal::kMist);
          fillRect(img, 16, y, 1, 9, pal::kStone);
        }
      }
      return img;
    case kTorch:
      fillRect(img, 14, 16, 4, 14, ramps::kWood[1]);
      fillRect(img, 12, 14, 8, 3, pal::kStone);
      // Flames go from the largest and darkest to the smallest and brightest; another order would
      // hide the core.
      fillEllipse(img, 16.f, 10.f, 4.f, 6.f, pal::kScarlet);
      fillEllipse(img, 16.f, 11.f, 2.5f, 4.f, pal::kOrange);
      fillEllipse(img, 16.f, 12.f, 1.2f, 2.f, pal::kYellow);
      break;
    case kSpikes:
      for (int k = 0; k < 4; ++k) {
        const float x = static_cast<float>(k * 8);
        fillPolygon(img, {{x, 31.f}, {x + 4.f, 14.f}, {x + 8.f, 31.f}}, pal::kStone);
        fillPolygon(img, {{x + 1.f, 31.f}, {x + 4.f, 14.f}, {x + 4.f, 31.f}}, pal::kMist);
        put(img, static_cast<int>(x) + 4, 15, pal::kWhite);
      }
      // The plate is drawn last to cover the feet of the spikes.
      fillRect(img, 0, 28, T, 4, pal::kSlate);
      fillRect(img, 0, 28, T, 1, pal::kStoneLight);
      return img;
    default:
      break;
  }
  autoOutline(img, pal::kInk);
  return img;
}

// Maps a tile id to its drawing. The flags passed to ground() are top, left, right and bottom,
// each true when that side faces open air.
Image tileFor(const Theme& th, int id) {
  Image img(T, T);
  switch (id) {
    case kGroundTopLeft:
      return ground(th, true, true, false, false);
    case kGroundTop:
      return ground(th, true, false, false, false);
    case kGroundTopRight:
      return ground(th, true, false, true, false);
    case kGroundTopSingle:
      return ground(th, true, true, true, false);
    case kLedgeLeft:
      return ground(th, true, true, false, true);
    case kLedge:
      return ground(th, true, false, false, true);
    case kLedgeRight:
      return ground(th, true, false, true, true);
    case kLedgeSingle:
      return ground(th, true, true, true, true);
    case kGroundLeft:
      return ground(th, false, true, false, false);
    case kGroundFill:
      return ground(th, false, false, false, false);
    case kGroundRight:
      return ground(th, false, false, true, false);
    case kGroundSingle:
      return ground(th, false, true, true, false);
    case kGroundInnerLeft:
      return ground(th, false, false, false, false, 0, -1);
    case kGroundInnerRight:
      return ground(th, false, false, false, false, 0, 1);
    case kGroundFillDeep:
      return ground(th, false, false, false, false, 1);
    case kGroundFillStones:
      return ground(th, false, false, false, false, 2);
    case kGroundBottomLeft:
      return ground(th, false, true, false, true);
    case kGroundBottom:
      return ground(th, false, false, false, true);
    case kGroundBottomRight:
      return ground(th, false, false, true, true);
    case kGroundBottomSingle:
      return ground(th, false, true, true, true);
    case kGroundFillMoss:
      return ground(th, false, false, false, false, 3);
    case kBrick:
      brickPattern(img, th.brick, false);
      return img;
    case kBrickDark:
      brickPattern(img, th.brick, true);
      return img;
    case kStoneBlock:
      stoneBlock(img, th.stone, false);
      return img;
    case kStoneBlockAlt:
      stoneBlock(img, th.stone, true);
      return img;
    case kPipeTopLeft:
      return pipeHalf(th, true, false);
    case kPipeTopRight:
      return pipeHalf(th, true, true);
    case kPipeLeft:
      return pipeHalf(th, false, false);
    case kPipeRight:
      return pipeHalf(th, false, true);
    case kPipeSideMouthTop:
      return transpose(pipeHalf(th, true, false));
    case kPipeSideBodyTop:
      return transpose(pipeHalf(th, false, false));
    case kPipeSideMouthBottom:
      return transpose(pipeHalf(th, true, true));
    case kPipeSideBodyBottom:
      return transpose(pipeHalf(th, false, true));
    case kWaterSurface:
      return water(th, 0);
    case kWaterBody:
      return water(th, 1);
    case kWaterSurfaceAlt:
      return water(th, 2);
    case kWaterDeep:
      return water(th, 3);
    // Clouds use the snow ramp instead of the theme, so these tiles have the same pixels in every
    // look.
    case kCloudLeft:
      return cloudTile(ramps::kSnow, 0, false);
    case kCloud:
      return cloudTile(ramps::kSnow, 1, false);
    case kCloudRight:
      return cloudTile(ramps::kSnow, 2, false);
    case kCloudDecoLeft:
      return cloudTile(ramps::kSnow, 0, true);
    case kCloudDeco:
      return cloudTile(ramps::kSnow, 1, true);
    case kCloudDecoRight:
      return cloudTile(ramps::kSnow, 2, true);
    case kCastleStone:
      // The castle tiles each add a different offset to the seed so that their stones are not laid
      // out alike.
      castleStone(img, th.stone, false, th.seed);
      return img;
    case kCastleDark:
      castleStone(img, th.stone, true, th.seed + 1);
      return img;
    case kCastleBattlement: {
      Image full(T, T);
      castleStone(full, th.stone, false, th.seed + 2);
      // The gap covers columns 8 to 23, leaving 8 pixels on either side. Two neighbouring tiles
      // together form a merlon of 16 pixels, as wide as the gap.
      fillRect(full, 8, 0, 16, 10, pal::kClear);  // the gap between two merlons
      Image out = full;
      for (int x = 0; x < 8; ++x) put(out, x, 0, th.stone[3]);
      for (int x = 24; x < T; ++x) put(out, x, 0, th.stone[3]);
      autoOutline(out, pal::kInk);
      return out;
    }
    case kCastleWindow: {
      castleStone(img, th.stone, false, th.seed + 3);
      fillRect(img, 10, 12, 12, 18, pal::kInk);
      fillEllipse(img, 16.f, 12.f, 6.f, 6.f, pal::kInk);
      // The night colour is inset by one pixel from the ink shape beneath it, and what remains
      // visible is the frame.
      fillRect(img, 11, 13, 10, 17, pal::kNight);
      fillEllipse(img, 16.f, 12.f, 5.f, 5.f, pal::kNight);
      fillRect(img, 15, 7, 2, 23, pal::kInk);
      fillRect(img, 11, 19, 10, 1, pal::kInk);
      fillRect(img, 9, 30, 14, 2, th.stone[3]);
      return img;
    }
    default:
      return scenery(th, id);
  }
}

// Appends one sprite per tile id, then the two assembled pipes. The images are also kept in t,
// whose index equals the id, so kNames must list its names in id order.
void addTheme(std::vector<SpriteDef>& out, const Theme& th) {
  std::vector<Image> t;
  t.reserve(kCount);
  for (int id = 0; id < kCount; ++id) {
    t.push_back(tileFor(th, id));
    out.push_back(
        {"tiles/" + std::string(th.look) + "/" + std::string(kNames[static_cast<size_t>(id)]), t.back(), 0.5f, 0.5f});
  }
  // Whole pipes for the bonus entrance and exit objects: 2 × 2 units, upright and opening to the left.
  Image up(2 * T, 2 * T), side(2 * T, 2 * T);
  blit(up, t[kPipeTopLeft], 0, 0);
  blit(up, t[kPipeTopRight], T, 0);
  blit(up, t[kPipeLeft], 0, T);
  blit(up, t[kPipeRight], T, T);
  blit(side, t[kPipeSideMouthTop], 0, 0);
  blit(side, t[kPipeSideBodyTop], T, 0);
  blit(side, t[kPipeSideMouthBottom], 0, T);
  blit(side, t[kPipeSideBodyBottom], T, T);
  // The pivot is at the middle of the bottom edge, where the upright pipe stands; the side pipe
  // below has it halfway up the left edge, at its mouth.
  out.push_back({"pipe/" + std::string(th.look) + "/entrance", std::move(up), 0.5f, 0.f});
  out.push_back({"pipe/" + std::string(th.look) + "/side", std::move(side), 0.f, 0.5f});
}

}  // namespace

// Appends the tiles of every look in table order and leaves what is already in out untouched.
void addTerrainArt(std::vector<SpriteDef>& out) {
  for (const Theme& th : kThemes) addTheme(out, th);
}

// Appends a single look, drawn exactly as the full version draws it. A name that matches no theme
// adds nothing. Calling both versions on the same list would enter the same sprite names twice.
void addTerrainArt(std::vector<SpriteDef>& out, std::string_view look) {
  for (const Theme& th : kThemes)
    if (th.look == look) addTheme(out, th);
}

}  // namespace hq::art
