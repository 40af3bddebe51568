/*
 * Assembles a level from chained calls and prints it as a Tiled map. Calls fill three tile grids,
 * stored row by row, and a list of objects per layer name, all measured in tiles; tmx() converts
 * objects to pixels at the end. Picture and collision are separate: ground, pipes, ledges and
 * stairs add both tiles and a physics rectangle, scenery adds tiles only, and items such as coins
 * or enemies add only an object. Later tiles overwrite earlier ones in the same grid cell, while
 * objects pile up.
 */
#include "LevelBuilder.h"

#include <algorithm>
#include <sstream>

#include "content/art/TileIds.h"

namespace hq::levelgen {
namespace t = hq::art::tiles;

namespace {
// Tiled stores gid = firstgid + local id; our single tileset starts at 1, 0 is "no tile".
int gid(int localId) { return localId + 1; }

// Layers the loader reads, in the order a designer expects to see them in Tiled.
const char* const kLayerOrder[] = {
    "physics",
    "enemies_obstacles",
    "player",
    "enemies",
    "bonus_blocks",
    "hidden_blocks",
    "destroyable_blocks",
    "stand_destroy_blocks",
    "coins",
    "trampoline",
    "trap",
    "checkpoint",
    "hidden_bonus_level",
    "finish",
    "platform_motor_big",
    "platform_motor",
    "platform_zigzag",
    "platform_gravity",
    "platform_vertical",
    "platform_vertical_multiple",
    "platform_horizontal",
};

// Works on one character at a time, so the ampersand of an inserted entity is not escaped again.
// Single quotes can stay because the attributes are written in double quotes.
std::string xmlEscape(const std::string& s) {
  std::string o;
  for (char c : s) {
    switch (c) {
      case '&':
        o += "&amp;";
        break;
      case '<':
        o += "&lt;";
        break;
      case '>':
        o += "&gt;";
        break;
      case '"':
        o += "&quot;";
        break;
      default:
        o += c;
    }
  }
  return o;
}
}  // namespace

// The grids start at 0, which means no tile. `look` picks the tileset file: it becomes the middle
// of "tiles_LOOK.tsx".
LevelBuilder::LevelBuilder(int width, std::string look)
    : width_(width),
      look_(std::move(look)),
      back_(static_cast<size_t>(width * kRows), 0),
      main_(static_cast<size_t>(width * kRows), 0),
      front_(static_cast<size_t>(width * kRows), 0) {}

// Gives write access to one cell. Outside the map it hands out a dummy cell reset to 0, so a piece
// may hang over the edge and its outer tiles vanish. Without the check, x equal to the width would
// land in the first column of the next row. Objects are not clipped this way.
int& LevelBuilder::tile(std::vector<int>& layer, int x, int row) {
  static int sink = 0;
  if (x < 0 || x >= width_ || row < 0 || row >= kRows) return sink = 0;
  return layer[static_cast<size_t>(row * width_ + x)];
}

// Both corners are inclusive, hence the + 1: columns 3 to 3 and rows 14 to 16 give a rectangle 1
// wide and 3 high.
void LevelBuilder::box(int x0, int row0, int x1, int row1) {
  object("physics", x0, row0, x1 - x0 + 1, row1 - row0 + 1);
}

// Fills columns x0 to x1 from row `top` down to the map's last row, under a single physics
// rectangle. It needs x0 <= x1 and top < kRows, because the rectangle is added even if the loops
// draw nothing.
LevelBuilder& LevelBuilder::ground(int x0, int x1, int top) {
  for (int x = x0; x <= x1; ++x) {
    const bool l = x == x0, r = x == x1;
    for (int row = top; row < kRows; ++row) {
      int id;
      if (row == top)
        id = l && r ? t::kGroundTopSingle : l ? t::kGroundTopLeft : r ? t::kGroundTopRight : t::kGroundTop;
      else if (l && r)
        id = t::kGroundSingle;
      else if (l)
        id = t::kGroundLeft;
      else if (r)
        id = t::kGroundRight;
      else
        id = (row - top) >= 2 && ((x * 7 + row * 3) % 11 == 0) ? t::kGroundFillStones
             : (row - top) >= 2                                ? t::kGroundFillDeep
                                                               : t::kGroundFill;
      tile(main_, x, row) = gid(id);
    }
  }
  box(x0, top, x1, kRows - 1);
  return *this;
}

// `base` is the row just below the pipe: height 3 on base 15 fills rows 12 to 14. The pipe is two
// columns wide, starting at x.
LevelBuilder& LevelBuilder::pipe(int x, int height, int base) {
  const int top = base - height;
  for (int row = top; row < base; ++row) {
    tile(main_, x, row) = gid(row == top ? t::kPipeTopLeft : t::kPipeLeft);
    tile(main_, x + 1, row) = gid(row == top ? t::kPipeTopRight : t::kPipeRight);
  }
  box(x, top, x + 1, base - 1);
  return *this;
}

LevelBuilder& LevelBuilder::ledge(int x0, int x1, int row) {
  for (int x = x0; x <= x1; ++x) tile(main_, x, row) = gid(t::kBrick);
  box(x0, row, x1, row);
  return *this;
}

// With 4 steps the column heights are 1, 2, 3, 4 going up and 4, 3, 2, 1 going down. Each column
// gets its own physics rectangle, so the collision shape follows the steps.
LevelBuilder& LevelBuilder::stairs(int x0, int steps, bool up, int base) {
  for (int i = 0; i < steps; ++i) {
    const int h = up ? i + 1 : steps - i;
    for (int row = base - h; row < base; ++row)
      tile(main_, x0 + i, row) = gid((row + i) % 2 ? t::kStoneBlock : t::kStoneBlockAlt);
    box(x0 + i, base - h, x0 + i, base - 1);
  }
  return *this;
}

// The left end is tested first, so a bush of width 1 is just the left tile.
LevelBuilder& LevelBuilder::bush(int x, int w, int row) {
  for (int i = 0; i < w; ++i)
    tile(back_, x + i, row) = gid(i == 0 ? t::kBushLeft : i == w - 1 ? t::kBushRight : t::kBush);
  return *this;
}

LevelBuilder& LevelBuilder::deco(int x, int row, int id) {
  tile(back_, x, row) = gid(id);
  return *this;
}

LevelBuilder& LevelBuilder::castle(int x, int base) {
  // Five wide, four tall, battlements on top, a dark door in the middle of the bottom row.
  for (int dx = -2; dx <= 2; ++dx) {
    // h counts rows upward from the base. The battlement test comes first and takes the whole top
    // row; the dark door fills the two lowest rows of the middle column x.
    for (int h = 1; h <= 4; ++h) {
      const int row = base - h;
      int id = t::kCastleStone;
      if (h == 4)
        id = t::kCastleBattlement;
      else if (dx == 0 && h <= 2)
        id = t::kCastleDark;
      else if (h == 3 && (dx == -1 || dx == 1))
        id = t::kCastleWindow;
      tile(back_, x + dx, row) = gid(id);
    }
  }
  return *this;
}

// The trap area is smaller than the picture: it leaves 0.1 tile free at each end and covers the
// lower half of the row. Columns 10 to 12 give 10.1 to 12.9. No physics rectangle is added.
LevelBuilder& LevelBuilder::spikes(int x0, int x1, int row) {
  for (int x = x0; x <= x1; ++x) tile(main_, x, row) = gid(t::kSpikes);
  object("trap", x0 + 0.1, row + 0.5, x1 - x0 + 0.8, 0.5);
  return *this;
}

LevelBuilder& LevelBuilder::player(int x, int row) { return object("player", x, row, 1, 1); }

LevelBuilder& LevelBuilder::coins(int x0, int x1, int row) {
  for (int x = x0; x <= x1; ++x) object("coins", x, row, 1, 1);
  return *this;
}

// The kind becomes property 1 and p2 becomes property 2, which is left out when empty.
LevelBuilder& LevelBuilder::enemy(int x, const std::string& kind, int row, const std::string& p2) {
  return object("enemies", x, row, 1, 1, kind, p2);
}

LevelBuilder& LevelBuilder::bonusBlock(int x, int row, const std::string& reward) {
  return object("bonus_blocks", x, row, 1, 1, reward);
}
LevelBuilder& LevelBuilder::hiddenBlock(int x, int row, const std::string& reward) {
  return object("hidden_blocks", x, row, 1, 1, reward);
}
// The sprite type is always written, even as 0, so property 1 is never missing on a brick.
LevelBuilder& LevelBuilder::brick(int x, int row, int spriteType, const std::string& reward) {
  return object("destroyable_blocks", x, row, 1, 1, std::to_string(spriteType), reward);
}
LevelBuilder& LevelBuilder::checkpoint(int x, int row) { return object("checkpoint", x, row, 1, 2); }
// Only the column is free: the object starts at row 4 and is 13 rows high, so it ends with row 16.
LevelBuilder& LevelBuilder::finish(int x) { return object("finish", x, 4, 1, 13); }
LevelBuilder& LevelBuilder::trampoline(int x, int row) { return object("trampoline", x, row, 1, 1); }
LevelBuilder& LevelBuilder::marker(int x, int row) { return object("enemies_obstacles", x, row, 1, 1); }

// All objects pass through here, so ids are unique across layers and follow the order of calls.
// Positions and sizes are in tiles and may be fractions. The layer name must be listed in
// kLayerOrder, or tmx() does not print the object.
LevelBuilder& LevelBuilder::object(const std::string& layer, double x, double y, double w, double h,
                                   const std::string& p1, const std::string& p2) {
  layers_[layer].push_back(Obj{nextId_++, x, y, w, h, p1, p2});
  return *this;
}

// Changes nothing in the builder, so it can be called again after more pieces are added.
std::string LevelBuilder::tmx() const {
  std::ostringstream o;
  const int px = t::kTileSize;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
    << width_ << "\" height=\"" << kRows << "\" tilewidth=\"" << px << "\" tileheight=\"" << px
    << "\" infinite=\"0\" nextlayerid=\"" << (4 + std::size(kLayerOrder)) << "\" nextobjectid=\"" << nextId_ << "\">\n"
    << " <tileset firstgid=\"1\" source=\"tiles_" << look_ << ".tsx\"/>\n";
  // The tile layers take ids 1 to 3 and object layers continue from 4. The nextlayerid above
  // counts every name in kLayerOrder, so it stays larger than any id used, even when layers are
  // skipped.
  int layerId = 1;
  auto tileLayer = [&](const char* name, const std::vector<int>& data) {
    o << " <layer id=\"" << layerId++ << "\" name=\"" << name << "\" width=\"" << width_ << "\" height=\"" << kRows
      << "\">\n  <data encoding=\"csv\">\n";
    for (int row = 0; row < kRows; ++row) {
      for (int x = 0; x < width_; ++x) {
        o << data[static_cast<size_t>(row * width_ + x)];
        // Row ends keep their comma, since the data is one continuous list; only the very last
        // cell goes without.
        if (row != kRows - 1 || x != width_ - 1) o << ',';
      }
      o << '\n';
    }
    o << "  </data>\n </layer>\n";
  };
  tileLayer("Scenery", back_);
  tileLayer("Ground", main_);
  tileLayer("Front", front_);
  // Follows the fixed list instead of the order of calls. A layer without objects is skipped and
  // uses up no id.
  for (const char* name : kLayerOrder) {
    auto it = layers_.find(name);
    if (it == layers_.end()) continue;
    o << " <objectgroup id=\"" << layerId++ << "\" name=\"" << name << "\">\n";
    for (const Obj& ob : it->second) {
      o << "  <object id=\"" << ob.id << "\" x=\"" << ob.x * px << "\" y=\"" << ob.y * px << "\" width=\"" << ob.w * px
        << "\" height=\"" << ob.h * px << "\"";
      if (ob.p1.empty() && ob.p2.empty()) {
        o << "/>\n";
        continue;
      }
      o << ">\n   <properties>\n";
      // An empty value is left out, but the other keeps its own number: with only p2 set, the
      // object has property 2 and no property 1.
      if (!ob.p1.empty()) o << "    <property name=\"1\" value=\"" << xmlEscape(ob.p1) << "\"/>\n";
      if (!ob.p2.empty()) o << "    <property name=\"2\" value=\"" << xmlEscape(ob.p2) << "\"/>\n";
      o << "   </properties>\n  </object>\n";
    }
    o << " </objectgroup>\n";
  }
  o << "</map>\n";
  return o.str();
}

}  // namespace hq::levelgen
