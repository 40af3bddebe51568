/*
 * Paints and changes sprites directly on their RGBA pixels. A part is painted on a layer from
 * scratchLayer and merged by composite, which draws a contour where the part's rim meets earlier
 * pixels and then empties the layer for the next part. Filled and shaded rounded boxes both go row
 * by row through roundRectSpan, so they cover the same pixels. Other helpers work on a whole
 * finished picture: they ring it with ink, turn it, squash it, lower it or brighten it. Scratch
 * layers and masks are thread_local, so they are reused between calls on one thread.
 */
#include "content/art/ArtExtras.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace hq::art::extra {

namespace {
// Distance from a point to the inner rectangle of a rounded box; <= r means inside.
bool insideRound(float px, float py, float x, float y, float w, float h, float r) {
  // Clamping gives the nearest point of the inner rectangle. It needs r to be at most half of w
  // and of h, otherwise the low bound of clamp passes its high bound; insideRoundRect limits r
  // before calling.
  const float cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
  const float dx = px - cx, dy = py - cy;
  return dx * dx + dy * dy <= r * r;
}
}  // namespace

bool roundRectSpan(int row, float x, float y, float w, float h, float r, int& xa, int& xb) {
  // A radius above half the shorter side would turn the inner rectangle inside out, so it is cut
  // down: a 20 by 6 box with r = 5 uses 3.
  r = std::min({r, w * 0.5f, h * 0.5f});
  const float py = static_cast<float>(row) + 0.5f;
  const float cy = std::clamp(py, y + r, y + h - r), dy = py - cy;
  if (py < y || py > y + h || dy * dy > r * r) return false;
  // half is how far the corner circle reaches sideways at this row, and the 0.5 below converts
  // pixel centres to indices. For a 10 by 10 box at 0, 0 with r = 3, row 0 has dy = -2.5 and half
  // = 1.66, so the span is pixels 1 to 8.
  const float half = std::sqrt(r * r - dy * dy);
  xa = static_cast<int>(std::ceil(x + r - half - 0.5f));
  xb = static_cast<int>(std::floor(x + w - r + half - 0.5f));
  return xa <= xb;
}

Image& scratchLayer(int w, int h, int depth) {
  thread_local std::vector<Image> layers;
  if (static_cast<int>(layers.size()) <= depth) layers.resize(static_cast<size_t>(depth) + 1);
  Image& l = layers[static_cast<size_t>(depth)];
  // Only a change of size gives a new layer. A layer of the same size comes back as it was left,
  // so it is empty only because composite wiped it after the last part.
  if (l.width != w || l.height != h) l = Image(w, h);
  return l;
}

void composite(Image& img, Image& layer, Color contour) {
  const int w = layer.width, h = layer.height;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = layer.at(0, y);
    // Most rows of a part are empty: OR the row together eight bytes at a time, then look closer.
    std::uint64_t a0 = 0, a1 = 0;
    int x = 0;
    for (; x + 4 <= w; x += 4) {
      std::uint64_t v0, v1;
      std::memcpy(&v0, row + x * 4, 8);
      std::memcpy(&v1, row + x * 4 + 8, 8);
      a0 |= v0;
      a1 |= v1;
    }
    // Keeps just the alpha bytes, the 4th and 8th of each word in memory, which relies on
    // little-endian order. The tail loop adds the up to three pixels left over when w is not a
    // multiple of four.
    std::uint64_t any = (a0 | a1) & 0xff000000ff000000ULL;
    for (; x < w; ++x) any |= row[x * 4 + 3];
    if (any == 0) continue;
    // The two scans below have no bounds check: any is not zero, so the row holds at least one
    // pixel with alpha for them to stop at.
    int first = 0, last = w - 1;
    while (row[first * 4 + 3] == 0) ++first;
    while (row[last * 4 + 3] == 0) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (x1 < 0) return;
  // A mask of the layer's box with a clear border of one pixel, so neighbours need no bounds checks.
  const int bw = x1 - x0 + 1, bh = y1 - y0 + 1, mw = bw + 2;
  thread_local std::vector<std::uint8_t> mask;
  // assign zeroes the whole buffer, so nothing of the previous part's mask survives in the border
  // or in the box.
  mask.assign(static_cast<size_t>(mw) * static_cast<size_t>(bh + 2), 0);
  for (int y = y0; y <= y1; ++y) {
    const std::uint8_t* row = layer.at(x0, y);
    std::uint8_t* m = &mask[static_cast<size_t>((y - y0 + 1) * mw + 1)];
    for (int x = 0; x < bw; ++x) m[x] = row[x * 4 + 3] != 0;
  }
  // A neighbour outside the picture counts as clear, so a part that runs off the edge gets no
  // contour there.
  auto opaqueBelow = [&](int x, int y) { return img.contains(x, y) && img.at(x, y)[3] > 0; };
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t i = static_cast<size_t>((y - y0 + 1) * mw + (x - x0 + 1));
      if (!mask[i] || !img.contains(x, y)) continue;
      std::uint8_t* p = layer.at(x, y);
      std::uint8_t* q = img.at(x, y);
      // The contour needs the picture as it was around the part; the part never covers those pixels,
      // so they still hold what the picture had.
      const bool inner =
          mask[i - 1] & mask[i + 1] & mask[i - static_cast<size_t>(mw)] & mask[i + static_cast<size_t>(mw)];
      // A rim pixel turns to contour only where the clear neighbour beyond the part has something
      // in the picture. A rim over empty space keeps the part's own colour.
      const bool edge = !inner && ((!mask[i + 1] && opaqueBelow(x + 1, y)) || (!mask[i - 1] && opaqueBelow(x - 1, y)) ||
                                   (!mask[i + static_cast<size_t>(mw)] && opaqueBelow(x, y + 1)) ||
                                   (!mask[i - static_cast<size_t>(mw)] && opaqueBelow(x, y - 1)));
      if (edge) {
        q[0] = contour.r;
        q[1] = contour.g;
        q[2] = contour.b;
        q[3] = contour.a;
      } else if (!(p[3] < 128 && q[3] == 255)) {
        // Same rule as blit: a faint pixel over a solid one is dropped.
        const std::uint8_t a = p[3] < 255 && q[3] == 255 ? 255 : p[3];
        // The colour is replaced, not mixed. Over a solid pixel, alpha 200 is stored as 255 so the
        // picture gets no translucent hole, and alpha 100 never gets here; over a clear pixel both
        // keep their own alpha.
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
        q[3] = a;
      }
    }
  // Wiping the box is enough, since it encloses every pixel of the layer that has alpha. Without
  // this the next part on the same layer would bring this one along.
  for (int y = y0; y <= y1; ++y) std::fill(layer.at(x0, y), layer.at(x0, y) + bw * 4, std::uint8_t{0});
}

void outline(Image& img, Color ink) {
  const int w = img.width, h = img.height;
  if (w == 0 || h == 0) return;
  // The alpha mask with a clear border all round, then eight pixels at a time: a pixel gets ink when it is
  // clear and one of its four neighbours is not.
  const int mw = w + 16;  // room for the border and for whole words at the row end
  thread_local std::vector<std::uint8_t> solid;
  solid.assign(static_cast<size_t>(mw) * static_cast<size_t>(h + 2), 0);
  const std::uint8_t* px = img.rgba.data();
  for (int y = 0; y < h; ++y) {
    std::uint8_t* m = &solid[static_cast<size_t>(y + 1) * static_cast<size_t>(mw) + 1];
    const std::uint8_t* row = px + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
    for (int x = 0; x < w; ++x) m[x] = row[x * 4 + 3] != 0;
  }
  auto load = [](const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  };
  std::uint8_t* out = img.rgba.data();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* m = &solid[static_cast<size_t>(y + 1) * static_cast<size_t>(mw) + 1];
    // The last step of a row may read up to eight bytes beyond the row's pixels, counting the
    // right-hand neighbour. The spare bytes in mw take that up, so a word never sees the next
    // row's pixels.
    for (int x = 0; x < w; x += 8) {
      const std::uint64_t self = load(m + x);
      const std::uint64_t near = load(m + x - 1) | load(m + x + 1) | load(m + x - mw) | load(m + x + mw);
      // Mask bytes are 0 or 1, so this leaves a 1 in each clear byte that has a solid neighbour: a
      // lone row 0 1 1 0 gives 1 0 0 1.
      std::uint64_t ring = near & ~self;
      if (ring == 0) continue;
      // Byte k stands for pixel x + k, again in little-endian order, and the second test drops the
      // spare columns past w. Ink goes to the picture and not to the mask, so fresh ink never
      // counts as a neighbour and the ring stays one pixel thick.
      for (int k = 0; k < 8 && x + k < w; ++k) {
        if (((ring >> (k * 8)) & 0xff) == 0) continue;
        std::uint8_t* p = out + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x + k)) * 4;
        p[0] = ink.r;
        p[1] = ink.g;
        p[2] = ink.b;
        p[3] = ink.a;
      }
    }
  }
}

bool insideRoundRect(float px, float py, float x, float y, float w, float h, float r) {
  r = std::min({r, w * 0.5f, h * 0.5f});
  return insideRound(px, py, x, y, w, h, r);
}

void fillRoundRect(Image& img, float x, float y, float w, float h, float r, Color c) {
  r = std::min({r, w * 0.5f, h * 0.5f});
  const int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x + w));
  const int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y + h));
  for (int yy = std::max(0, y0); yy < std::min(img.height, y1); ++yy) {
    int xa = 0, xb = -1;
    if (!roundRectSpan(yy, x, y, w, h, r, xa, xb)) continue;
    // roundRectSpan knows nothing of the picture's size, so the span is cut to the picture and to
    // the box here.
    for (int xx = std::max({xa, x0, 0}); xx <= std::min({xb, x1 - 1, img.width - 1}); ++xx) put(img, xx, yy, c);
  }
}

void shadedRoundRect(Image& img, float x, float y, float w, float h, float r, const Ramp& ramp, float bias) {
  r = std::min({r, w * 0.5f, h * 0.5f});
  const int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x + w));
  const int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y + h));
  // Width of the tilted rim: 35 % of the shorter side but at least two pixels, so a 20 by 10 box
  // gets 3.5.
  const float edge = std::max(2.f, std::min(w, h) * 0.35f);
  for (int yy = std::max(0, y0); yy < std::min(img.height, y1); ++yy) {
    int xa = 0, xb = -1;
    if (!roundRectSpan(yy, x, y, w, h, r, xa, xb)) continue;
    for (int xx = std::max({xa, x0, 0}); xx <= std::min({xb, x1 - 1, img.width - 1}); ++xx) {
      const float px = static_cast<float>(xx) + 0.5f, py = static_cast<float>(yy) + 0.5f;
      // The normal tilts only near the rim: a flat face with rounded, lit or shaded edges.
      const float dl = px - x, dr = x + w - px, dt = py - y, db = y + h - py;
      // Each side pushes the normal outwards, fully at the border and not at all from edge
      // inwards: with edge = 2, a centre 0.5 from the left adds -0.75 to nx. In a very narrow box
      // the opposite pushes overlap and cancel in the middle.
      float nx = 0.f, ny = 0.f;
      if (dl < edge) nx -= 1.f - dl / edge;
      if (dr < edge) nx += 1.f - dr / edge;
      if (dt < edge) ny -= 1.f - dt / edge;
      if (db < edge) ny += 1.f - db / edge;
      // The bayer term nudges the light per pixel, so neighbouring ramp steps meet in a dither
      // pattern and not in a hard band. The clamp after it keeps t below 1 whatever bias adds.
      float t = lightAt(nx, ny, 0.9f) + bias + (bayer(xx, yy) - 0.5f) * 0.1f;
      put(img, xx, yy, ramp.at(std::clamp(t, 0.f, 0.999f)));
    }
  }
}

void spike(Image& img, Vec2 base, Vec2 tip, float halfW, Color body, Color tipColor) {
  const float dx = tip.x - base.x, dy = tip.y - base.y, len = std::sqrt(dx * dx + dy * dy);
  // With base and tip at the same point there is no direction, and the divisions by len below
  // would fail.
  if (len <= 0.f) return;
  // perp is halfW long, so the base reaches halfW to either side and is twice that across.
  const Vec2 perp{-dy / len * halfW, dx / len * halfW};
  fillPolygon(img, {{base.x + perp.x, base.y + perp.y}, tip, {base.x - perp.x, base.y - perp.y}}, body);
  const float t = 0.7f;
  const Vec2 mid{base.x + dx * t, base.y + dy * t};
  // The coloured tip starts at 70 % of the length. The body's half width there is 0.3 of halfW and
  // the tip uses 0.42, so with halfW = 5 it is 2.1 against 1.5 and covers the body's edges.
  const float k = 1.f - t + 0.12f;
  fillPolygon(img,
              {{mid.x + perp.x * k, mid.y + perp.y * k},
               {tip.x + dx / len * 0.3f, tip.y + dy / len * 0.3f},
               {mid.x - perp.x * k, mid.y - perp.y * k}},
              tipColor);
}

void shadedPolygon(Image& img, const std::vector<Vec2>& pts, const Ramp& ramp, int level) {
  // On a layer of its own, shadeRim finds only this polygon and leaves what img already holds
  // alone.
  Image layer(img.width, img.height);
  fillPolygon(layer, pts, ramp[level]);
  shadeRim(layer, ramp);
  blit(img, layer, 0, 0);
}

void eye(Image& img, int x, int y, int size, Eye kind, Color iris, bool browDownLeft) {
  const Color ink = pal::kInk, white = pal::kWhite;
  // There is one pattern for each width from 3 to 7, so other sizes are pulled into that range
  // before a pattern is picked.
  const int s = std::clamp(size, 3, 7);
  switch (kind) {
    case Eye::Round:
    case Eye::Angry:
    case Eye::Glow: {
      // What lies just above the eye is the skin the lid is made of.
      std::vector<Color> skin(static_cast<size_t>(s) + 2);
      // Takes s + 2 columns, one more on either side than the eye, because the brow is that wide.
      // Where nothing is drawn above the eye, ink stands in for skin.
      for (int i = -1; i <= s; ++i) {
        const Color c = get(img, x + i, y - 2);
        skin[static_cast<size_t>(i + 1)] = c.a > 0 ? c : ink;
      }
      // Hand-placed eyes read better than circles at this size: pupil low and to the left.
      static constexpr const char* k3[] = {".o.", "opo", "opo", ".o."};
      static constexpr const char* k4[] = {".oo.", "owwo", "opwo", "opwo", ".oo."};
      static constexpr const char* k5[] = {".ooo.", "owwwo", "ohpwo", "oppwo", "oppwo", ".ooo."};
      static constexpr const char* k6[] = {".oooo.", "owwwwo", "owwwwo", "ohppwo", "opppwo", "opppwo", ".oooo."};
      static constexpr const char* k7[] = {".ooooo.", "owwwwwo", "owwwwwo", "ohppwwo",
                                           "oppppwo", "oppppwo", "oppppwo", ".ooooo."};
      const char* const* rows = s == 3 ? k3 : s == 4 ? k4 : s == 5 ? k5 : s == 6 ? k6 : k7;
      // Each pattern is s columns by s + 1 rows: o is ink, w the white, p the pupil, h the
      // highlight, and a dot leaves the picture as it is.
      const int h = s + 1;
      // A glowing eye has its own colours and ignores iris.
      const Color fill = kind == Eye::Glow ? pal::kYellow : white;
      const Color pupil = kind == Eye::Glow ? pal::kScarlet : iris;
      for (int r = 0; r < h; ++r)
        for (int i = 0; i < s; ++i) {
          const char ch = rows[r][i];
          if (ch == 'o')
            put(img, x + i, y + r, ink);
          else if (ch == 'w')
            put(img, x + i, y + r, fill);
          else if (ch == 'p')
            put(img, x + i, y + r, pupil);
          else if (ch == 'h')
            put(img, x + i, y + r, kind == Eye::Glow ? pal::kOrange : white);
        }
      if (kind == Eye::Angry) {
        // Brow: a line slanting down towards one side; the eye above it becomes lid.
        const float low = s >= 5 ? 2.f : 1.f;
        for (int i = -1; i <= s; ++i) {
          const float t = static_cast<float>(i + 1) / static_cast<float>(s + 1);
          // For s = 5 and browDownLeft the brow falls from y - 1 at the right end to y + 2 at the
          // left; sizes 3 and 4 only reach y + 1. The pixels between y and the brow are then
          // painted over with their column's skin colour.
          const int by = y - 1 + static_cast<int>(std::lround((browDownLeft ? 1.f - t : t) * (low + 1.f)));
          for (int k = y; k < by; ++k) put(img, x + i, k, skin[static_cast<size_t>(i + 1)]);
          put(img, x + i, by, ink);
        }
      }
      break;
    }
    case Eye::Closed:
      // The two end pixels sit one row above the rest, which gives a shallow curve sagging in the
      // middle.
      for (int i = 0; i < s; ++i) put(img, x + i, y + s / 2 + (i == 0 || i == s - 1 ? 0 : 1), ink);
      break;
    case Eye::Dead:
      for (int i = 0; i < s; ++i) {
        put(img, x + i, y + i, ink);
        put(img, x + s - 1 - i, y + i, ink);
      }
      break;
    case Eye::Dizzy: {
      const float r = static_cast<float>(s) * 0.5f;
      fillCircle(img, static_cast<float>(x) + r, static_cast<float>(y) + r, r, ink);
      fillCircle(img, static_cast<float>(x) + r, static_cast<float>(y) + r, r - 1.f, white);
      put(img, x + s / 2, y + s / 2, ink);
      put(img, x + s / 2 - 1, y + s / 2, ink);
      break;
    }
  }
}

void sparkle(Image& img, int x, int y, int arm, Color c) {
  for (int i = -arm; i <= arm; ++i) {
    put(img, x + i, y, c);
    put(img, x, y + i, c);
  }
}

void fang(Image& img, int x, int y, int height) {
  for (int i = 0; i < height; ++i) put(img, x, y + i, pal::kWhite);
}

void dropToBottom(Image& img) {
  int lowest = -1;
  for (int y = img.height - 1; y >= 0 && lowest < 0; --y)
    for (int x = 0; x < img.width; ++x)
      if (img.at(x, y)[3] > 0) {
        lowest = y;
        break;
      }
  // An empty picture, or one already standing on the bottom row, stays as it is.
  if (lowest < 0 || lowest == img.height - 1) return;
  const int d = img.height - 1 - lowest;
  Image out(img.width, img.height);
  blit(out, img, 0, d);
  img = std::move(out);
}

Image squash(const Image& img, float factor) {
  Image out(img.width, img.height);
  const int h = img.height;
  for (int y = 0; y < h; ++y) {
    // Row y of the result, counted from the bottom, samples row (from bottom) / factor of the source.
    const int fromBottom = h - 1 - y;
    // With h = 32 and factor 0.5, the row 10 above the bottom reads the one 20 above it, and from
    // 16 upwards the source lies outside and the result stays clear. factor must be above zero;
    // above 1 it stretches the content and cuts off its top.
    const int src = h - 1 - static_cast<int>(static_cast<float>(fromBottom) / factor);
    if (src < 0) continue;
    for (int x = 0; x < img.width; ++x) put(out, x, y, get(img, x, src));
  }
  return out;
}

Image rotate(const Image& img, float degrees) {
  Image out(img.width, img.height);
  const float a = degrees * std::numbers::pi_v<float> / 180.f, c = std::cos(a), s = std::sin(a);
  const float cx = static_cast<float>(img.width) * 0.5f, cy = static_cast<float>(img.height) * 0.5f;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      // Inverse mapping: where in the source does this pixel come from.
      const float sx = c * dx + s * dy + cx, sy = -s * dx + c * dy + cy;
      const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
      if (img.contains(ix, iy)) put(out, x, y, get(img, ix, iy));
    }
  return out;
}

void lighten(Image& img) {
  // Each chain runs dark to light along the palette's ramps.
  static const std::vector<std::vector<Color>> chains = {
      {pal::kNight, pal::kSlate, pal::kStone, pal::kStoneLight, pal::kMist, pal::kCloud, pal::kWhite},
      {pal::kUmberDark, pal::kUmber, pal::kBrown, pal::kTan, pal::kSand, pal::kCream, pal::kCreamLight},
      {pal::kWine, pal::kRed, pal::kScarlet, pal::kOrange, pal::kGold, pal::kYellow, pal::kCreamLight},
      {pal::kPine, pal::kForest, pal::kLeaf, pal::kGrass, pal::kLime, pal::kCreamLight},
      {pal::kTealDark, pal::kTeal, pal::kMint, pal::kIce, pal::kWhite},
      {pal::kNavy, pal::kOcean, pal::kSea, pal::kSky, pal::kIce},
      {pal::kPlum, pal::kViolet, pal::kOrchid, pal::kPink, pal::kCreamLight},
  };
  // Each pair is one step up a chain, such as kNight to kSlate. No colour begins a step in two
  // chains, so its brighter partner is unambiguous, and neither kInk nor kWhite begins one.
  std::vector<std::pair<Color, Color>> swaps;
  for (const auto& ch : chains)
    for (size_t i = 0; i + 1 < ch.size(); ++i) swaps.emplace_back(ch[i], ch[i + 1]);
  recolor(img, swaps);
}

void smokePuffs(Image& img, float cx, float cy, float radius, int count, std::uint64_t seed) {
  Rng rng(seed);
  Image layer(img.width, img.height);
  for (int i = 0; i < count; ++i) {
    const float a =
        static_cast<float>(i) / static_cast<float>(count) * 2.f * std::numbers::pi_v<float> + rng.unit() * 0.5f;
    const float d = radius * (0.6f + rng.unit() * 0.4f), r = radius * (0.22f + rng.unit() * 0.12f);
    // The puffs are spread evenly round the circle with a random shift, and the factor 0.7
    // flattens the ring into an ellipse.
    const float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.7f;
    fillCircle(layer, x, y, r, pal::kStoneLight);
    fillCircle(layer, x - r * 0.3f, y - r * 0.3f, r * 0.65f, pal::kCloud);
  }
  // Outlining the layer before it is laid over img draws one line round the joined puffs and none
  // round what img already shows.
  outline(layer, pal::kStone);
  blit(img, layer, 0, 0);
}

void add(std::vector<SpriteDef>& out, std::string name, Image img, float pivotX, float pivotY) {
  out.push_back({std::move(name), std::move(img), pivotX, pivotY});
}

}  // namespace hq::art::extra
