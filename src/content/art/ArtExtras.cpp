#include "content/art/ArtExtras.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hq::art::extra {

namespace {
// Distance from a point to the inner rectangle of a rounded box; <= r means inside.
bool insideRound(float px, float py, float x, float y, float w, float h, float r) {
  const float cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
  const float dx = px - cx, dy = py - cy;
  return dx * dx + dy * dy <= r * r;
}
}  // namespace

void fillRoundRect(Image& img, float x, float y, float w, float h, float r, Color c) {
  r = std::min({r, w * 0.5f, h * 0.5f});
  const int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x + w));
  const int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y + h));
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx)
      if (insideRound(static_cast<float>(xx) + 0.5f, static_cast<float>(yy) + 0.5f, x, y, w, h, r)) put(img, xx, yy, c);
}

void shadedRoundRect(Image& img, float x, float y, float w, float h, float r, const Ramp& ramp, float bias) {
  r = std::min({r, w * 0.5f, h * 0.5f});
  const int x0 = static_cast<int>(std::floor(x)), x1 = static_cast<int>(std::ceil(x + w));
  const int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y + h));
  const float edge = std::max(2.f, std::min(w, h) * 0.35f);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) {
      const float px = static_cast<float>(xx) + 0.5f, py = static_cast<float>(yy) + 0.5f;
      if (!insideRound(px, py, x, y, w, h, r)) continue;
      // The normal tilts only near the rim: a flat face with rounded, lit or shaded edges.
      const float dl = px - x, dr = x + w - px, dt = py - y, db = y + h - py;
      float nx = 0.f, ny = 0.f;
      if (dl < edge) nx -= 1.f - dl / edge;
      if (dr < edge) nx += 1.f - dr / edge;
      if (dt < edge) ny -= 1.f - dt / edge;
      if (db < edge) ny += 1.f - db / edge;
      float t = lightAt(nx, ny, 0.9f) + bias + (bayer(xx, yy) - 0.5f) * 0.1f;
      put(img, xx, yy, ramp.at(std::clamp(t, 0.f, 0.999f)));
    }
}

void spike(Image& img, Vec2 base, Vec2 tip, float halfW, Color body, Color tipColor) {
  const float dx = tip.x - base.x, dy = tip.y - base.y, len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0.f) return;
  const Vec2 perp{-dy / len * halfW, dx / len * halfW};
  fillPolygon(img, {{base.x + perp.x, base.y + perp.y}, tip, {base.x - perp.x, base.y - perp.y}}, body);
  const float t = 0.7f;
  const Vec2 mid{base.x + dx * t, base.y + dy * t};
  const float k = 1.f - t + 0.12f;
  fillPolygon(img, {{mid.x + perp.x * k, mid.y + perp.y * k}, {tip.x + dx / len * 0.3f, tip.y + dy / len * 0.3f}, {mid.x - perp.x * k, mid.y - perp.y * k}},
              tipColor);
}

void shadedPolygon(Image& img, const std::vector<Vec2>& pts, const Ramp& ramp, int level) {
  Image layer(img.width, img.height);
  fillPolygon(layer, pts, ramp[level]);
  shadeRim(layer, ramp);
  blit(img, layer, 0, 0);
}

void eye(Image& img, int x, int y, int size, Eye kind, Color iris, bool browDownLeft) {
  const Color ink = pal::kInk, white = pal::kWhite;
  const int s = std::clamp(size, 3, 7);
  switch (kind) {
    case Eye::Round:
    case Eye::Angry:
    case Eye::Glow: {
      const float r = static_cast<float>(s) * 0.5f;
      fillEllipse(img, static_cast<float>(x) + r, static_cast<float>(y) + r + 0.5f, r, r + 0.5f, ink);
      fillEllipse(img, static_cast<float>(x) + r, static_cast<float>(y) + r + 0.5f, r - 0.9f, r - 0.4f,
                  kind == Eye::Glow ? pal::kYellow : white);
      // Pupil looking left and a touch down, with a catch-light.
      const int pw = std::max(1, s / 2), ph = std::max(2, s / 2 + 1);
      const int px = x + 1, py = y + s - ph;
      fillRect(img, px, py, pw, ph, kind == Eye::Glow ? pal::kScarlet : iris);
      if (kind != Eye::Glow && s >= 4) put(img, px, py, white);
      if (kind == Eye::Angry) {
        // Brow: a thick line slanting down towards one side; what of the eye lies above it is lid.
        const float depth = s >= 5 ? 2.f : 1.f;
        for (int i = -1; i <= s; ++i) {
          const float t = static_cast<float>(std::clamp(i, 0, s - 1)) / static_cast<float>(s - 1);
          const int by = y + static_cast<int>(std::lround((browDownLeft ? 1.f - t : t) * depth));
          put(img, x + i, by, ink);
          put(img, x + i, by - 1, ink);
          for (int k = y; k < by; ++k)
            if (get(img, x + i, k) == white) put(img, x + i, k, ink);
        }
      }
      break;
    }
    case Eye::Closed:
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

void add(std::vector<SpriteDef>& out, std::string name, Image img, float pivotX, float pivotY) {
  out.push_back({std::move(name), std::move(img), pivotX, pivotY});
}

}  // namespace hq::art::extra
