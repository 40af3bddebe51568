/*
 * Checks the tile pictures of every look, the tileset image they are arranged in and the export to
 * TSX and PNG files. A tile's id is both its index in the name table and its place in the image,
 * so the tests go from id to name to sprite and compare that with the cut-out square. The export
 * tests work in the temporary directory, read the TSX back as XML and the PNG header as raw bytes,
 * and remove their files at the end.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "content/art/Painter.h"
#include "content/art/SpriteSheet.h"
#include "content/art/TileIds.h"
#include "content/art/Tilesets.h"

namespace hq::art {
namespace {

namespace fs = std::filesystem;

TEST(Tilesets, EveryLookHasEveryTileAsASprite) {
  for (auto look : tiles::kLooks)
    for (auto name : tiles::kNames) {
      const SpriteDef* s = findSprite("tiles/" + std::string(look) + "/" + std::string(name));
      ASSERT_NE(s, nullptr) << look << "/" << name;
      EXPECT_EQ(s->image.width, tiles::kTileSize);
      EXPECT_EQ(s->image.height, tiles::kTileSize);
    }
}

TEST(Tilesets, ImagePlacesTileIdsInRowsOfEight) {
  const Image img = tilesetImage("world2");
  ASSERT_EQ(img.width, tiles::kColumns * tiles::kTileSize);
  ASSERT_EQ(img.height, tiles::kCount / tiles::kColumns * tiles::kTileSize);
  for (int id : {tiles::kGroundTop, tiles::kPipeTopRight, tiles::kWaterBody, tiles::kGroundFillMoss}) {
    const SpriteDef* s = findSprite("tiles/world2/" + std::string(tiles::kNames[static_cast<size_t>(id)]));
    ASSERT_NE(s, nullptr);
    // The id gives the column as its remainder by 8 and the row as its quotient: id 10 would lie
    // in column 2 of row 1, at pixel 64,32.
    EXPECT_TRUE(crop(img, (id % 8) * 32, (id / 8) * 32, 32, 32).rgba == s->image.rgba) << id;
  }
  EXPECT_EQ(tilesetImage("nowhere").width, 0);
}

TEST(Tilesets, GroundRepeatsWithoutASeam) {
  // A tile next to itself: the columns across the join differ about as much as neighbouring columns inside
  // the tile; a cut pebble or a grass band at another height would differ far more.
  for (auto look : tiles::kLooks)
    for (const char* name : {"ground_fill", "ground_top", "ground_bottom", "brick", "water_body"}) {
      const Image& t = findSprite("tiles/" + std::string(look) + "/" + name)->image;
      auto columnDiff = [&](int a, int b) {
        int d = 0;
        for (int y = 0; y < 32; ++y) d += !(get(t, a, y) == get(t, b, y));
        return d;
      };
      int worstInside = 0;
      for (int x = 0; x + 1 < 32; ++x) worstInside = std::max(worstInside, columnDiff(x, x + 1));
      // The join may differ by a quarter more than the worst pair inside, plus one row: a worst
      // pair of 8 rows allows 8 + 2 + 1 = 11 of the 32.
      EXPECT_LE(columnDiff(31, 0), worstInside + worstInside / 4 + 1) << look << "/" << name;
    }
}

TEST(Tilesets, ExportWritesWellFormedTsxMatchingItsPng) {
  const fs::path dir = fs::temp_directory_path() / "hq_art_tilesets_test";
  // A failed ASSERT leaves the test before the clean-up at its end, so files from an earlier run
  // may remain. Clearing them first makes sure that the files read below come from this export.
  fs::remove_all(dir);
  std::string error;
  ASSERT_TRUE(exportTilesets(dir.string(), &error)) << error;
  for (auto look : tiles::kLooks) {
    SCOPED_TRACE(std::string(look));
    const std::string base = "tiles_" + std::string(look);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir / (base + ".tsx")).c_str()));
    const auto ts = doc.child("tileset");
    ASSERT_TRUE(ts);
    EXPECT_STREQ(ts.attribute("name").value(), base.c_str());
    EXPECT_EQ(ts.attribute("tilewidth").as_int(), 32);
    EXPECT_EQ(ts.attribute("tileheight").as_int(), 32);
    const int columns = ts.attribute("columns").as_int(), count = ts.attribute("tilecount").as_int();
    EXPECT_EQ(columns, tiles::kColumns);
    EXPECT_EQ(count, tiles::kCount);
    const auto image = ts.child("image");
    EXPECT_EQ(std::string(image.attribute("source").value()), base + ".png");
    const int w = image.attribute("width").as_int(), h = image.attribute("height").as_int();
    // The picture must hold exactly as many 32 pixel squares as the TSX declares tiles, with no
    // spare row.
    EXPECT_EQ((w / 32) * (h / 32), count);
    EXPECT_EQ(w / 32, columns);
    // Width and height as the PNG header has them.
    std::ifstream png(dir / (base + ".png"), std::ios::binary);
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), 24);
    // The signature takes 8 bytes and the chunk length 4, so the chunk type stands at 12, the
    // width at 16 and the height at 20.
    ASSERT_EQ(std::memcmp(head + 12, "IHDR", 4), 0);
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 1, 0 give 1 << 8 = 256.
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], w);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], h);
    // Animation frames name real tiles.
    for (auto tile : ts.children("tile"))
      for (auto frame : tile.child("animation").children("frame")) {
        // The default of -1 makes a missing tileid fail; without it, it would read as 0 and pass
        // for the first tile.
        EXPECT_GE(frame.attribute("tileid").as_int(-1), 0);
        EXPECT_LT(frame.attribute("tileid").as_int(), count);
        EXPECT_GT(frame.attribute("duration").as_int(), 0);
      }
  }
  fs::remove_all(dir);
}

TEST(Tilesets, ExportIntoAFileFailsWithAMessage) {
  const fs::path file = fs::temp_directory_path() / "hq_art_tilesets_blocker";
  // The temporary stream closes at the end of this statement, so the file exists before the export
  // starts. No directory can be created beneath an ordinary file, which makes the failure certain.
  std::ofstream(file) << "x";
  std::string error;
  EXPECT_FALSE(exportTilesets((file / "maps").string(), &error));
  EXPECT_FALSE(error.empty());
  fs::remove(file);
}

}  // namespace
}  // namespace hq::art
