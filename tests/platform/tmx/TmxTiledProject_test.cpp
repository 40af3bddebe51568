// Files as the Tiled editor saves them for a project: objects made from templates, collections of
// images with deleted tiles, infinite maps.
#include <gtest/gtest.h>

#include "TmxTestData.h"
#include "platform/tmx/TmxMap.h"

namespace hq::tmx {
namespace {

using test::fixture;

Map load(const std::string& name) {
  Result r = loadMap(fixture(name));
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() ? std::move(r).map() : Map{};
}

TEST(TmxTemplates, InstanceAttributesAndPropertiesWinOverTheTemplate) {
  const Map map = load("templates.tmx");
  const ObjectGroup* enemies = map.objectGroup("enemies");
  ASSERT_NE(enemies, nullptr);
  ASSERT_EQ(enemies->objects.size(), 2u);
  const Object& plain = enemies->objects[0];
  EXPECT_EQ(plain.id, 1);
  EXPECT_EQ(plain.name, "walker");
  EXPECT_EQ(plain.type, "enemy");
  EXPECT_DOUBLE_EQ(plain.x, 64);
  EXPECT_DOUBLE_EQ(plain.y, 96);
  EXPECT_DOUBLE_EQ(plain.width, 32);
  EXPECT_EQ(plain.properties.value("1"), "worm");
  EXPECT_DOUBLE_EQ(plain.properties.getFloat("speed"), 2.5);

  const Object& changed = enemies->objects[1];
  EXPECT_EQ(changed.name, "fast one");
  EXPECT_DOUBLE_EQ(changed.width, 48);
  EXPECT_DOUBLE_EQ(changed.height, 32);
  EXPECT_EQ(changed.properties.value("1"), "snail");
  EXPECT_EQ(changed.properties.value("2"), "shell");
  EXPECT_DOUBLE_EQ(changed.properties.getFloat("speed"), 2.5);
  EXPECT_EQ(changed.properties.size(), 3u);
}

TEST(TmxTemplates, TileTemplatesBringTheirTilesetIntoTheMapsNumbering) {
  const Map map = load("templates.tmx");
  const ObjectGroup* blocks = map.objectGroup("bonus_blocks");
  ASSERT_NE(blocks, nullptr);
  ASSERT_EQ(blocks->objects.size(), 3u);
  // items.tsx is the map's own tileset at 17: the template's local gid 2 is the map's 18.
  EXPECT_EQ(blocks->objects[0].gid, 18u);
  EXPECT_DOUBLE_EQ(blocks->objects[0].topY(), 32);
  // A gid of the instance's own counts in the map's numbering, flip bits kept.
  EXPECT_EQ(blocks->objects[1].gid, 20u | kFlipHorizontal);
  // gems.tsx is new to the map: it joins after the last tileset, ids of deleted tiles included.
  ASSERT_EQ(map.tilesets.size(), 3u);
  EXPECT_EQ(map.tilesets[2].name, "gems");
  EXPECT_EQ(map.tilesets[2].firstGid, 25u);
  ASSERT_TRUE(blocks->objects[2].gid.has_value());
  const Tileset* gems = map.findTileset(*blocks->objects[2].gid);
  ASSERT_NE(gems, nullptr);
  const TileInfo* tile = gems->tile(tileId(*blocks->objects[2].gid) - gems->firstGid);
  ASSERT_NE(tile, nullptr);
  EXPECT_NE(tile->imageSource.find("gems/blue.png"), std::string::npos);
}

TEST(TmxCollections, IdsAfterADeletedTileStillBelongToTheCollection) {
  const Map map = load("collection_gap.tmx");
  const Tileset* gems = map.findTileset(4);
  ASSERT_NE(gems, nullptr);
  EXPECT_TRUE(gems->isCollection());
  EXPECT_EQ(gems->tile(3)->imageSource.find("blue"), gems->tile(3)->imageSource.size() - 8);
  EXPECT_EQ(map.findTileset(3), nullptr);  // the deleted tile
  EXPECT_EQ(map.findTileset(5)->name, "terrain");
  const Result r = parseMap(
      "<map width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"1\" name=\"g\" "
      "tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\" columns=\"0\"><tile id=\"0\"><image source=\"a.png\"/>"
      "</tile><tile id=\"3\"><image source=\"b.png\"/></tile></tileset><layer name=\"L\"><data encoding=\"csv\">3"
      "</data></layer></map>",
      "gap.tmx", "");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("has gid 3, which belongs to no tileset"), std::string::npos) << r.error();
}

class InfiniteTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InfiniteTest, ChunksKeepEveryTileWhereTiledShowsIt) {
  const Map map = load(GetParam());
  EXPECT_TRUE(map.infinite);
  // The tiles reach column 5 and row 2 from the origin; what lies left of and above it stays too.
  EXPECT_EQ(map.width, 6);
  EXPECT_EQ(map.height, 3);
  const TileLayer* ground = map.tileLayer("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->width, 32);
  EXPECT_EQ(ground->height, 32);
  EXPECT_DOUBLE_EQ(ground->offsetX, -16 * 32);
  EXPECT_DOUBLE_EQ(ground->offsetY, -16 * 32);
  EXPECT_EQ(ground->gidAt(15, 15), 3u);
  EXPECT_EQ(ground->gidAt(16, 16), 1u);
  EXPECT_EQ(ground->gidAt(16 + 5, 16 + 2), 7u | kFlipHorizontal);
  EXPECT_EQ(ground->gidAt(16 + 4, 16 + 2), 0u);
  const TileLayer* empty = map.tileLayer("Empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->width, 0);
  EXPECT_TRUE(empty->gids.empty());
}

INSTANTIATE_TEST_SUITE_P(BothEncodings, InfiniteTest, ::testing::Values("infinite_csv.tmx", "infinite_zlib.tmx"));

}  // namespace
}  // namespace hq::tmx
