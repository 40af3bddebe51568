/*
 * Paints pixel art into RGBA images: shapes, gradients, sprites and whole-picture passes. Shapes
 * clip or walk their area and hand pixels to put, while the blit, scaling and recolour code works
 * on the four bytes of a pixel, where byte 3 is alpha and 0 means empty. Soft transitions come
 * from comparing a value with the bayer threshold, so two given colours are mixed as a pattern and
 * not blended. Shading runs from a surface normal through lightAt to a ramp position. The passes
 * that outline or darken edges read the finished shape, so they belong after the drawing.
 */
#include "content/art/Painter.h"

#include <algorithm>
#include <cmath>

namespace hq::art {

// The state is a plain counter and only the copy z is scrambled, so a given state yields the same
// sequence again. One extra or missing call shifts all later draws.
std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but stays below 1.
float Rng::unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }

// Both ends are included: range(2, 5) adds a remainder of 0 to 3 to 2. An empty or reversed range
// returns lo without using up a number, and the span hi - lo + 1 must fit an int.
int Rng::range(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

// Maps the angle to the light onto 0..1: facing away is near 0, edge-on is 0.5. A normal straight
// at the viewer, (0, 0, 1), gives 0.5 + 0.5 * 0.52, about 0.76.
float lightAt(float nx, float ny, float nz) {
  // Light from up-left and a little in front, normalised once.
  constexpr float lx = -0.55f, ly = -0.65f, lz = 0.52f;
  const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
  // A zero normal has no direction; this middle value also avoids a division by zero.
  if (len <= 0.f) return 0.5f;
  const float d = (nx * lx + ny * ly + nz * lz) / len;
  return std::clamp(0.5f + 0.5f * d, 0.f, 1.f);
}

// Thresholds run from 0.03125 to 0.96875, so with the test t > bayer a t of 0 passes nowhere, 1
// passes everywhere and 0.5 passes in 8 of 16 cells. The & 3 repeats the tile every four pixels.
float bayer(int x, int y) {
  static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (static_cast<float>(m[y & 3][x & 3]) + 0.5f) / 16.f;
}

// Paints only over pixels that are already filled, so details can't spill past a silhouette. The
// bounds test must come first because at reads the pixel.
void putInside(Image& img, int x, int y, Color c) {
  if (!img.contains(x, y) || img.at(x, y)[3] == 0) return;
  put(img, x, y, c);
}

void fillRect(Image& img, int x, int y, int w, int h, Color c) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(img.width, x + w), y1 = std::min(img.height, y + h);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) put(img, xx, yy, c);
}

void strokeRect(Image& img, int x, int y, int w, int h, Color c) {
  // Without this, a zero width would still draw the two vertical sides.
  if (w <= 0 || h <= 0) return;
  fillRect(img, x, y, w, 1, c);
  fillRect(img, x, y + h - 1, w, 1, c);
  fillRect(img, x, y, 1, h, c);
  fillRect(img, x + w - 1, y, 1, h, c);
}

// Integer line stepping with both end points painted; dy is kept negative so one error term serves
// both axes. From (0,0) to (3,1) it paints (0,0), (1,0), (2,1), (3,1).
void line(Image& img, int x0, int y0, int x1, int y1, Color c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    put(img, x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Taken once before both tests, so the x step doesn't sway the y test and a diagonal move can
    // do both.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Paints each pixel whose centre lies within half the width of the segment, which gives round
// ends.
void thickLine(Image& img, float x0, float y0, float x1, float y1, float width, Color c) {
  const float r = width * 0.5f;
  const int minX = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - r)));
  const int maxX = std::min(img.width - 1, static_cast<int>(std::ceil(std::max(x0, x1) + r)));
  const int minY = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - r)));
  const int maxY = std::min(img.height - 1, static_cast<int>(std::ceil(std::max(y0, y1) + r)));
  const float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      const float px = static_cast<float>(x) + 0.5f - x0, py = static_cast<float>(y) + 0.5f - y0;
      // The nearest point on the segment as a fraction of its length; the clamp below holds it
      // between the ends. A zero-length segment uses t = 0 and becomes a round dot.
      float t = len2 > 0.f ? (px * vx + py * vy) / len2 : 0.f;
      t = std::clamp(t, 0.f, 1.f);
      const float dx = px - t * vx, dy = py - t * vy;
      if (dx * dx + dy * dy <= r * r) put(img, x, y, c);
    }
}

// Tests pixel centres, so a centre of 2 with radius 2 spans columns 0 to 3: column 4 has its
// centre at 4.5, which scales to 1.25 and falls outside.
void fillEllipse(Image& img, float cx, float cy, float rx, float ry, Color c) {
  if (rx <= 0.f || ry <= 0.f) return;
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))),
            y1 = std::min(img.height - 1, static_cast<int>(std::ceil(cy + ry)));
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx))),
            x1 = std::min(img.width - 1, static_cast<int>(std::ceil(cx + rx)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.f) put(img, x, y, c);
    }
}

void fillCircle(Image& img, float cx, float cy, float r, Color c) { fillEllipse(img, cx, cy, r, r, c); }

void fillShadedEllipse(Image& img, float cx, float cy, float rx, float ry, const Ramp& r, float bias) {
  if (rx <= 0.f || ry <= 0.f) return;
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))),
            y1 = std::min(img.height - 1, static_cast<int>(std::ceil(cy + ry)));
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx))),
            x1 = std::min(img.width - 1, static_cast<int>(std::ceil(cx + rx)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      const float d2 = dx * dx + dy * dy;
      if (d2 > 1.f) continue;
      // Treats the ellipse as the front of a unit sphere. The skip above keeps the root's argument
      // from going negative.
      const float nz = std::sqrt(1.f - d2);
      float t = lightAt(dx, dy, nz) + bias;
      // A few dithered pixels soften the band edges without muddying the shape.
      t += (bayer(x, y) - 0.5f) * 0.12f;
      // The clamp keeps bias and dither from pushing the ramp position below 0 or up to 1.
      put(img, x, y, r.at(std::clamp(t, 0.f, 0.999f)));
    }
}

// Fills row by row between pairs of edge crossings, so overlapping parts of one outline follow the
// even-odd rule and can leave holes. The last point joins back to the first.
void fillPolygon(Image& img, const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  float minY = pts[0].y, maxY = pts[0].y;
  for (const auto& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<float> xs;
  const int ya = std::max(0, static_cast<int>(std::floor(minY))),
            yb = std::min(img.height - 1, static_cast<int>(std::ceil(maxY)));
  for (int y = ya; y <= yb; ++y) {
    const float sy = static_cast<float>(y) + 0.5f;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      // One end counts and the other doesn't, so a vertex on the scan line isn't counted twice
      // where an outline passes through it. Level edges never match, which keeps the division
      // below from hitting zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Picks pixels whose centres lie in the span: crossings at 1.2 and 4.7 fill columns 1 to 4.
      const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5f)));
      const int xb = std::min(img.width - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5f)));
      for (int x = xa; x <= xb; ++x) put(img, x, y, c);
    }
  }
}

// Spreads the stops evenly over the height. With three stops and h = 4, f is 0.25, 0.75, 1.25,
// 1.75, so two rows mix the first pair and two the second.
void verticalGradient(Image& img, int x, int y, int w, int h, const std::vector<Color>& stops) {
  if (stops.empty() || h <= 0) return;
  if (stops.size() == 1) {
    fillRect(img, x, y, w, h, stops[0]);
    return;
  }
  const float segs = static_cast<float>(stops.size() - 1);
  for (int yy = 0; yy < h; ++yy) {
    const float f = (static_cast<float>(yy) + 0.5f) / static_cast<float>(h) * segs;
    // Keeps i + 1 a valid index even if f rounds up to the last stop.
    const int i = std::min(static_cast<int>(f), static_cast<int>(stops.size()) - 2);
    const float t = f - static_cast<float>(i);
    for (int xx = 0; xx < w; ++xx) put(img, x + xx, y + yy, t > bayer(x + xx, y + yy) ? stops[i + 1] : stops[i]);
  }
}

// t is the share of b. The pattern is tied to image coordinates, so neighbouring dithered areas
// line up.
void ditherRect(Image& img, int x, int y, int w, int h, Color a, Color b, float t) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) put(img, xx, yy, t > bayer(xx, yy) ? b : a);
}

void bevel(Image& img, int x, int y, int w, int h, Color light, Color dark, int thickness) {
  for (int i = 0; i < thickness; ++i) {
    fillRect(img, x + i, y + i, w - 2 * i, 1, light);
    fillRect(img, x + i, y + i, 1, h - 2 * i, light);
    // Dark goes on after light, so the top-right and bottom-left corners end up dark.
    fillRect(img, x + i, y + h - 1 - i, w - 2 * i, 1, dark);
    fillRect(img, x + w - 1 - i, y + i, 1, h - 2 * i, dark);
  }
}

void blit(Image& dst, const Image& src, int x, int y) {
  // Clips in source coordinates, so the direct byte access below stays inside both images.
  const int ya = std::max(0, -y), yb = std::min(src.height, dst.height - y);
  const int xa = std::max(0, -x), xb = std::min(src.width, dst.width - x);
  for (int yy = ya; yy < yb; ++yy)
    for (int xx = xa; xx < xb; ++xx) {
      const auto* p = src.at(xx, yy);
      if (p[3] == 0) continue;
      auto* q = dst.at(x + xx, y + yy);
      // Translucent pixels keep the palette: a faint one over solid ground is dropped.
      if (p[3] < 255 && q[3] == 255 && p[3] < 128) continue;
      q[0] = p[0];
      q[1] = p[1];
      q[2] = p[2];
      // Colour is replaced, not blended. Over solid ground, source alpha 200 is stored as 255 and
      // alpha 100 was skipped above; over an empty pixel, 100 stays 100.
      q[3] = p[3] < 255 && q[3] == 255 ? 255 : p[3];
    }
}

// Pastes a part and draws the contour on the part's own rim pixels, but only where they touch
// something already in dst; rims facing empty space keep their colour.
void blitPart(Image& dst, const Image& src, int x, int y, Color contour) {
  // Only the part's bounding box matters; blit never writes where the part is clear, so the neighbours
  // tested below still hold what dst had before.
  int bx0 = src.width, by0 = src.height, bx1 = -1, by1 = -1;
  for (int yy = 0; yy < src.height; ++yy)
    for (int xx = 0; xx < src.width; ++xx)
      if (src.at(xx, yy)[3] > 0) {
        bx0 = std::min(bx0, xx);
        bx1 = std::max(bx1, xx);
        by0 = std::min(by0, yy);
        by1 = std::max(by1, yy);
      }
  if (bx1 < 0) return;
  blit(dst, src, x, y);
  auto solid = [&](int sx, int sy) { return src.contains(sx, sy) && src.at(sx, sy)[3] > 0; };
  for (int yy = by0; yy <= by1; ++yy)
    for (int xx = bx0; xx <= bx1; ++xx) {
      if (!solid(xx, yy)) continue;
      static constexpr int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        const int nx = xx + dx[k], ny = yy + dy[k];
        // Positions beyond src count as clear, so a part that reaches its image's edge still gets
        // a contour there.
        if (solid(nx, ny)) continue;
        if (get(dst, x + nx, y + ny).a > 0) {
          put(dst, x + xx, y + yy, contour);
          break;
        }
      }
    }
}

Image mirrorX(const Image& img) {
  Image out(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) put(out, img.width - 1 - x, y, get(img, x, y));
  return out;
}

Image mirrorY(const Image& img) {
  Image out(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) put(out, x, img.height - 1 - y, get(img, x, y));
  return out;
}

Image crop(const Image& img, int x, int y, int w, int h) {
  Image out(std::max(0, w), std::max(0, h));
  for (int yy = 0; yy < out.height; ++yy)
    for (int xx = 0; xx < out.width; ++xx) put(out, xx, yy, get(img, x + xx, y + yy));
  return out;
}

// Repeats each pixel as a factor-sized block; a factor of 1 or less returns a plain copy.
Image scaleUp(const Image& img, int factor) {
  if (factor <= 1) return img;
  Image out(img.width * factor, img.height * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const auto* p = img.at(x / factor, y / factor);
      auto* q = out.at(x, y);
      std::copy(p, p + 4, q);
    }
  return out;
}

// Takes the top-left pixel of each block without averaging, so no new colours appear. Leftover
// columns are dropped: width 10 at factor 4 gives two columns, read from 0 and 4.
Image scaleDown(const Image& img, int factor) {
  if (factor <= 1) return img;
  Image out(std::max(1, img.width / factor), std::max(1, img.height / factor));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const auto* p = img.at(x * factor, y * factor);
      std::copy(p, p + 4, out.at(x, y));
    }
  return out;
}

// Dots and spaces skip a pixel even if the map lists them, and unmapped characters leave it
// untouched. The first matching entry wins.
void blitAscii(Image& img, int x, int y, std::initializer_list<std::string_view> rows, const CharMap& map) {
  int yy = y;
  for (std::string_view row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      const char ch = row[i];
      if (ch == '.' || ch == ' ') continue;
      for (const auto& [k, c] : map)
        if (k == ch) {
          put(img, x + static_cast<int>(i), yy, c);
          break;
        }
    }
    ++yy;
  }
}

Image fromAscii(std::initializer_list<std::string_view> rows, const CharMap& map) {
  size_t w = 0;
  // The longest row sets the width, so rows may differ in length.
  for (auto r : rows) w = std::max(w, r.size());
  Image out(static_cast<int>(w), static_cast<int>(rows.size()));
  blitAscii(out, 0, 0, rows, map);
  return out;
}

void autoOutline(Image& img, Color ink) {
  // Neighbours are read from this copy; otherwise fresh ink would count as shape and spread across
  // the image. The outline grows one pixel outward, without diagonals.
  const Image src = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (src.at(x, y)[3] != 0) continue;
      if (get(src, x - 1, y).a > 0 || get(src, x + 1, y).a > 0 || get(src, x, y - 1).a > 0 || get(src, x, y + 1).a > 0)
        put(img, x, y, ink);
    }
}

void recolor(Image& img, const std::vector<std::pair<Color, Color>>& swaps) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      auto* p = img.at(x, y);
      if (p[3] == 0) continue;
      for (const auto& [from, to] : swaps)
        if (p[0] == from.r && p[1] == from.g && p[2] == from.b) {
          p[0] = to.r;
          p[1] = to.g;
          p[2] = to.b;
          // Stopping at the first match lets a list swap two colours, A to B and B to A, without
          // undoing itself. Alpha is kept.
          break;
        }
    }
}

// Moves filled pixels with a clear pixel to the right or below one step down the ramp, the side
// away from the light in lightAt. Colours outside the ramp, and its first entry, stay as they are.
void shadeRim(Image& img, const Ramp& r) {
  const Image src = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Color c = get(src, x, y);
      if (c.a == 0) continue;
      if (get(src, x + 1, y).a != 0 && get(src, x, y + 1).a != 0) continue;
      for (int i = 1; i < r.n; ++i)
        if (r[i] == c) {
          put(img, x, y, r[i - 1]);
          break;
        }
    }
}

// Checks every fourth byte, the alpha; an image without pixels counts as transparent.
bool fullyTransparent(const Image& img) {
  for (size_t i = 3; i < img.rgba.size(); i += 4)
    if (img.rgba[i] != 0) return false;
  return true;
}

}  // namespace hq::art
