/*
 * Assembles the separate tile sprites of one look into a single tileset picture and writes it to
 * disk beside a matching Tiled description. Both tilesetImage overloads share one composer and
 * differ only in where a sprite name is looked up: through findSprite or in a table passed in. The
 * XML is built from the same constants as the picture, so ids, sizes and columns agree.
 * exportTilesets runs both for each look and stops at the first failure.
 */
#include "content/art/Tilesets.h"

#include <filesystem>
#include <fstream>

#include "content/art/Painter.h"
#include "content/art/SpriteSheet.h"
#include "content/art/TileIds.h"

namespace hq::art {

namespace {

// The find callable takes a full sprite name and returns a pointer, or null when there is no such
// sprite.
template <class Find>
Image composeTileset(std::string_view look, Find find) {
  using namespace tiles;
  bool known = false;
  for (auto l : kLooks) known |= l == look;
  if (!known) return Image();
  // Rounds up, so a partly filled last row would still get space; 64 tiles in 8 columns give (64 +
  // 7) / 8 = 8 rows.
  const int rows = (kCount + kColumns - 1) / kColumns;
  Image img(kColumns * kTileSize, rows * kTileSize);
  for (int id = 0; id < kCount; ++id) {
    const SpriteDef* s = find("tiles/" + std::string(look) + "/" + std::string(kNames[static_cast<size_t>(id)]));
    // A missing sprite leaves its cell blank without shifting the others. Id 35 lands in column 3,
    // row 4, at pixel (96, 128).
    if (s) blit(img, s->image, (id % kColumns) * kTileSize, (id / kColumns) * kTileSize);
  }
  return img;
}

}  // namespace

Image tilesetImage(std::string_view look) {
  return composeTileset(look, [](const std::string& name) { return findSprite(name); });
}

Image tilesetImage(std::string_view look, const std::vector<SpriteDef>& sprites) {
  // The first entry wins if a name occurs twice.
  return composeTileset(look, [&sprites](const std::string& name) -> const SpriteDef* {
    for (const auto& s : sprites)
      if (s.name == name) return &s;
    return nullptr;
  });
}

std::string tilesetXml(std::string_view look) {
  using namespace tiles;
  const int rows = (kCount + kColumns - 1) / kColumns;
  const std::string name = "tiles_" + std::string(look);
  std::string x;
  x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  x += "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"" + name + "\" tilewidth=\"" +
       std::to_string(kTileSize) + "\" tileheight=\"" + std::to_string(kTileSize) + "\" tilecount=\"" +
       std::to_string(kCount) + "\" columns=\"" + std::to_string(kColumns) + "\">\n";
  x += " <image source=\"" + name + ".png\" width=\"" + std::to_string(kColumns * kTileSize) + "\" height=\"" +
       std::to_string(rows * kTileSize) + "\"/>\n";
  // The water surface ripples between its two frames in the editor as in the game.
  x += " <tile id=\"" + std::to_string(kWaterSurface) + "\">\n  <animation>\n";
  x += "   <frame tileid=\"" + std::to_string(kWaterSurface) + "\" duration=\"400\"/>\n";
  x += "   <frame tileid=\"" + std::to_string(kWaterSurfaceAlt) + "\" duration=\"400\"/>\n";
  x += "  </animation>\n </tile>\n";
  x += "</tileset>\n";
  return x;
}

bool exportTilesets(const std::string& mapsDir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(mapsDir, ec);
  if (ec) {
    if (error) *error = "cannot create " + mapsDir + ": " + ec.message();
    return false;
  }
  for (auto look : tiles::kLooks) {
    const std::string base = (std::filesystem::path(mapsDir) / ("tiles_" + std::string(look))).string();
    if (!savePng(tilesetImage(look), base + ".png")) {
      if (error) *error = "cannot write " + base + ".png";
      return false;
    }
    std::ofstream out(base + ".tsx", std::ios::binary | std::ios::trunc);
    out << tilesetXml(look);
    // Closing first flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (!out) {
      if (error) *error = "cannot write " + base + ".tsx";
      return false;
    }
  }
  return true;
}

}  // namespace hq::art
