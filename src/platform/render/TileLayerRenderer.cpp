#include "platform/render/TileLayerRenderer.h"

#include <algorithm>
#include <cmath>

namespace hq {
namespace {

// How a Tiled flip combination maps onto one SDL draw: mirror flags applied first, then a clockwise turn.
struct Orientation {
  bool flipX, flipY;
  float angle;
};

Orientation orientationOf(std::uint32_t raw) {
  const bool h = raw & TileLayerRenderer::kFlipH, v = raw & TileLayerRenderer::kFlipV,
             d = raw & TileLayerRenderer::kFlipD;
  if (!d) return {h, v, 0};
  // A diagonal flip swaps the axes; with the other two flags it works out as a quarter turn.
  if (h && v) return {true, false, 90};
  if (h) return {false, false, 90};
  if (v) return {false, false, 270};
  return {false, true, 90};
}

// A layer placed far off (or at a non-finite spot) must not push the cell maths out of int range.
int toCell(float v) { return v > -1e9f ? (v < 1e9f ? static_cast<int>(v) : 1000000000) : -1000000000; }

}  // namespace

void TileLayerRenderer::setTiles(int width, int height, std::vector<std::uint32_t> gids) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  gids.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  gids_ = std::move(gids);
}

std::uint32_t TileLayerRenderer::gid(int col, int row) const {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0;
  return gids_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col)];
}

void TileLayerRenderer::setGid(int col, int row, std::uint32_t g) {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return;
  gids_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(col)] = g;
}

const Tileset* TileLayerRenderer::tilesetFor(std::uint32_t id) const {
  const Tileset* best = nullptr;
  for (const auto& t : tilesets)
    if (t.firstGid <= static_cast<int>(id) && (!best || t.firstGid > best->firstGid)) best = &t;
  return best;
}

Rect TileLayerRenderer::boundsAt(Vec3 p) const {
  const float w = static_cast<float>(width_) * tileSize.x, h = static_cast<float>(height_) * tileSize.y;
  return {p.x, p.y - h, w, h};
}

void TileLayerRenderer::draw(DrawState& st) {
  lastDrawn_ = 0;
  if (color.a <= 0 || width_ == 0 || height_ == 0 || tileSize.x <= 0 || tileSize.y <= 0) return;
  const Vec3 o = st.positionOf(gameObject());
  const Rect& v = st.view.world;
  const int c0 = std::max(0, toCell(std::floor((v.x - o.x) / tileSize.x)));
  const int c1 = std::min(width_, toCell(std::ceil((v.x + v.w - o.x) / tileSize.x)));
  const int r0 = std::max(0, toCell(std::floor((o.y - (v.y + v.h)) / tileSize.y)));
  // Past the view's edge the ground goes on down as its bottom row.
  const int rows = toCell(std::ceil((o.y - v.y) / tileSize.y));
  const int r1 = st.margin ? std::max(rows, 0) : std::min(height_, rows);
  for (int r = r0; r < r1; ++r) {
    const int row = std::min(r, height_ - 1);
    const float top = o.y - static_cast<float>(r) * tileSize.y;
    const float y0 = std::round(st.view.worldToPixel({0, top}).y);
    const float y1 = std::round(st.view.worldToPixel({0, top - tileSize.y}).y);
    for (int c = c0; c < c1; ++c) {
      const std::uint32_t raw = gids_[static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(c)];
      const std::uint32_t id = raw & kGidMask;
      if (id == 0) continue;
      const Tileset* ts = tilesetFor(id);
      if (!ts || ts->columns <= 0 || ts->tileWidth <= 0 || ts->tileHeight <= 0 || !ts->texture) continue;
      // Tileset numbers come from map files: work in 64 bits and draw only tiles that lie on the picture.
      const TextureSize size = TextureStore::size(ts->texture);
      std::int64_t count = ts->tileCount;
      if (count <= 0) {
        const std::int64_t rows = (std::int64_t{size.height} - 2 * std::int64_t{ts->margin} + ts->spacing) /
                                  (std::int64_t{ts->tileHeight} + ts->spacing);
        count = rows * ts->columns;
      }
      const std::int64_t local = std::int64_t{id} - ts->firstGid;
      if (local < 0 || local >= count) continue;
      const std::int64_t sx = ts->margin + (local % ts->columns) * (std::int64_t{ts->tileWidth} + ts->spacing);
      const std::int64_t sy = ts->margin + (local / ts->columns) * (std::int64_t{ts->tileHeight} + ts->spacing);
      if (sx < 0 || sy < 0 || sx + ts->tileWidth > size.width || sy + ts->tileHeight > size.height) continue;
      const PixelRect src{static_cast<int>(sx), static_cast<int>(sy), ts->tileWidth, ts->tileHeight};
      const float left = o.x + static_cast<float>(c) * tileSize.x;
      const float x0 = std::round(st.view.worldToPixel({left, 0}).x);
      const float x1 = std::round(st.view.worldToPixel({left + tileSize.x, 0}).x);
      const Orientation k = orientationOf(raw);
      const Rect dst{x0, y0, x1 - x0, y1 - y0};
      st.ctx.drawTexture(ts->texture, src, dst, color, k.flipX, k.flipY, k.angle, {dst.w / 2, dst.h / 2});
      ++lastDrawn_;
    }
  }
}

}  // namespace hq
