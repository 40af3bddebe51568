#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"

namespace hq {

/// Tiles cut from one texture: gids firstGid, firstGid+1, ... left to right, top to bottom.
struct Tileset {
  /// The tileset picture.
  TextureHandle texture;
  /// Gid of the first tile.
  int firstGid = 1;
  int columns = 1;      ///< tiles per row of the texture
  int tileWidth = 32;   ///< pixels
  int tileHeight = 32;  ///< pixels
  int margin = 0;       ///< pixels around the whole grid
  int spacing = 0;      ///< pixels between tiles
  int tileCount = 0;    ///< 0: as many as fit in the texture
};

/// A grid of raw tile gids (flip bits included) drawn over tilesets. The object's position is the grid's
/// top-left corner; row 0 is the top row. Only tiles inside the camera's view are drawn. Rotation and scale
/// of the transform are not applied.
class TileLayerRenderer : public Renderer {
 public:
  static constexpr std::uint32_t kFlipH = 0x80000000u;  ///< mirrored left-right
  static constexpr std::uint32_t kFlipV = 0x40000000u;  ///< mirrored top-bottom
  static constexpr std::uint32_t kFlipD = 0x20000000u;  ///< mirrored across the top-left/bottom-right diagonal
  static constexpr std::uint32_t kGidMask = 0x0fffffffu;

  std::vector<Tileset> tilesets;  ///< searched for the largest firstGid not above a tile's gid
  Vec2 tileSize{1, 1};            ///< world units per tile

  /// Replaces the grid; `gids` holds width*height entries row by row (missing entries read as empty).
  void setTiles(int width, int height, std::vector<std::uint32_t> gids);
  /// Columns of the grid.
  int width() const { return width_; }
  /// Rows of the grid.
  int height() const { return height_; }
  /// Raw gid at a cell, 0 outside the grid.
  std::uint32_t gid(int col, int row) const;
  /// Changes one cell (ignored outside the grid).
  void setGid(int col, int row, std::uint32_t gid);
  /// Tiles drawn by the last draw.
  int lastDrawnTiles() const { return lastDrawn_; }

  /// The whole grid below and right of the position.
  Rect boundsAt(Vec3 position) const override;
  /// Draws the tiles that touch the view.
  void draw(DrawState& state) override;

 private:
  const Tileset* tilesetFor(std::uint32_t gid) const;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> gids_;
  int lastDrawn_ = 0;
};

}  // namespace hq
