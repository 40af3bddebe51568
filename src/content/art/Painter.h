#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "content/art/Palette.h"
#include "platform/render/Image.h"

namespace hq::art {

/// A point in pixel space (x right, y down).
struct Vec2 {
  float x = 0, y = 0;  ///< pixels
};

/// Deterministic little generator so that every run draws the same pixels.
class Rng {
 public:
  /// Starts the sequence from a seed.
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  /// Next 64 random bits (splitmix64).
  std::uint64_t next();
  /// Uniform float in [0, 1).
  float unit();
  /// Uniform integer in [lo, hi].
  int range(int lo, int hi);

 private:
  std::uint64_t state_;
};

/// The light comes from the top-left: brightness in [0, 1] for a surface normal (nx right, ny down, nz out).
float lightAt(float nx, float ny, float nz);
/// 4x4 ordered-dither threshold in [0, 1) for pixel (x, y).
float bayer(int x, int y);

/// Reads pixel (x, y); transparent outside the picture.
inline Color get(const Image& img, int x, int y) {
  if (!img.contains(x, y)) return Color{};
  const auto* p = img.at(x, y);
  return Color{p[0], p[1], p[2], p[3]};
}
/// Writes pixel (x, y); ignored outside the picture.
inline void put(Image& img, int x, int y, Color c) {
  if (!img.contains(x, y)) return;
  auto* p = img.at(x, y);
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}
/// Writes pixel (x, y) only where it is already opaque (paints inside a shape).
void putInside(Image& img, int x, int y, Color c);
/// Fills a rectangle.
void fillRect(Image& img, int x, int y, int w, int h, Color c);
/// Draws the 1-px border of a rectangle.
void strokeRect(Image& img, int x, int y, int w, int h, Color c);
/// Draws a 1-px line (Bresenham).
void line(Image& img, int x0, int y0, int x1, int y1, Color c);
/// Draws a line of the given width (round brush).
void thickLine(Image& img, float x0, float y0, float x1, float y1, float width, Color c);
/// Fills an axis-aligned ellipse; centre and radii in pixels (pixel centres at +0.5).
void fillEllipse(Image& img, float cx, float cy, float rx, float ry, Color c);
/// Fills a circle.
void fillCircle(Image& img, float cx, float cy, float r, Color c);
/// Fills an ellipse shaded as a lit dome with the top-left light, using the ramp dark to light.
void fillShadedEllipse(Image& img, float cx, float cy, float rx, float ry, const Ramp& r, float bias = 0.f);
/// Fills a polygon (even-odd rule, pixel centres).
void fillPolygon(Image& img, const std::vector<Vec2>& pts, Color c);
/// Fills a rectangle with a vertical gradient through the colours, ordered-dithered between neighbours.
void verticalGradient(Image& img, int x, int y, int w, int h, const std::vector<Color>& stops);
/// Fills a rectangle mixing a and b with ordered dithering; t = 0 gives all a, 1 all b.
void ditherRect(Image& img, int x, int y, int w, int h, Color a, Color b, float t);
/// Raised bevel: light top and left edges, dark bottom and right edges, of the given thickness.
void bevel(Image& img, int x, int y, int w, int h, Color light, Color dark, int thickness = 1);

/// Copies src onto dst at (x, y); src pixels with alpha 0 are skipped.
void blit(Image& dst, const Image& src, int x, int y);
/// Copies src onto dst and draws contour pixels where src's edge lies over pixels dst already had.
void blitPart(Image& dst, const Image& src, int x, int y, Color contour);
/// Mirror left-right.
Image mirrorX(const Image& img);
/// Mirror top-bottom.
Image mirrorY(const Image& img);
/// A sub-rectangle (clipped to the picture).
Image crop(const Image& img, int x, int y, int w, int h);
/// Integer nearest-neighbour enlargement.
Image scaleUp(const Image& img, int factor);
/// Nearest-neighbour shrink by an integer factor.
Image scaleDown(const Image& img, int factor);

/// One character of an ASCII grid and the colour it stands for ('.' and ' ' are transparent).
using CharMap = std::vector<std::pair<char, Color>>;
/// Paints an ASCII grid at (x, y); characters missing from the map are skipped.
void blitAscii(Image& img, int x, int y, std::initializer_list<std::string_view> rows, const CharMap& map);
/// Makes a picture from an ASCII grid.
Image fromAscii(std::initializer_list<std::string_view> rows, const CharMap& map);

/// Draws the 1-px outline around every opaque shape (4-neighbour, outside the shape).
void autoOutline(Image& img, Color ink);
/// Replaces every pixel whose rgb equals a pair's first colour by its second (alpha kept).
void recolor(Image& img, const std::vector<std::pair<Color, Color>>& swaps);
/// Darkens the rim of opaque shapes on the bottom-right (away from the light) by one ramp step.
void shadeRim(Image& img, const Ramp& r);
/// True when no pixel of the picture is visible.
bool fullyTransparent(const Image& img);

}  // namespace hq::art
