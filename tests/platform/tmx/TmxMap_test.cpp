/*
 * Loads valid maps and checks what ends up in the Map: gids, properties, tilesets, layers and
 * objects. Most tests go through loadOk, which reports a failed load and then returns an empty
 * Map, so they assert sizes and pointers before using them. The encoding fixtures and several
 * other maps share one expected tile layer, kGround, which shows that neither the encoding nor the
 * tileset's location changes the tiles. The later tests pass text to parseMap or call the property
 * and colour helpers directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "TmxTestData.h"
#include "platform/tmx/TmxMap.h"

namespace hq::tmx {
namespace {

using test::dataDir;
using test::fixture;

// Short names keep the tables readable. Each is a flag that is OR-ed onto a tile id to form a gid.
constexpr std::uint32_t H = kFlipHorizontal, V = kFlipVertical, D = kFlipDiagonal, X = kRotateHex120;
// The Ground layer of every encoding fixture (see make_fixtures.py).
const std::vector<std::uint32_t> kGround = {
    0,     1,     2,     3,
    4,     0,  //
    5 | H, 6 | V, 7 | D, 8 | H | V | D,
    9 | X, 0,  //
    16,    15,    14,    13,
    12,    11,  //
    1,     1,     1,     1,
    1,     1,
};

// A layer is a variant, and the generic lambda works because each kind has a name. Tile layers and
// object groups stay mixed in their stored order.
std::vector<std::string> layerNames(const Map& map) {
  std::vector<std::string> names;
  for (const Layer& l : map.layers) names.push_back(std::visit([](const auto& v) { return v.name; }, l));
  return names;
}

// Ids are returned in stored order and not sorted, so a comparison also checks the order.
std::vector<int> objectIds(const ObjectGroup& g) {
  std::vector<int> ids;
  for (const Object& o : g.objects) ids.push_back(o.id);
  return ids;
}

// EXPECT is used because ASSERT returns without a value and cannot be used in a function that
// returns a Map. After a failed load the caller gets an empty Map and must check before it indexes
// or dereferences.
Map loadOk(const std::string& path, const std::vector<std::string>& dirs = {}) {
  Result r = loadMap(path, dirs);
  EXPECT_TRUE(r.ok()) << r.error();
  if (!r.ok()) return Map{};
  EXPECT_TRUE(r.error().empty());
  // r is given up here as an rvalue, so it must not be read after this line.
  return std::move(r).map();
}

class EncodingTest : public ::testing::TestWithParam<const char*> {};

// Each parameter is a fixture with the same layer stored in a different encoding, so one set of
// expectations serves them all.
TEST_P(EncodingTest, DecodesTheSameGidsWithFlipBitsKept) {
  const Map map = loadOk(fixture(GetParam()));
  ASSERT_EQ(map.tileLayers().size(), 1u);
  // The list returned by tileLayers() is temporary, but its elements point to layers owned by the
  // map, so the reference stays valid as long as map does.
  const TileLayer& ground = *map.tileLayers()[0];
  EXPECT_EQ(ground.name, "Ground");
  EXPECT_EQ(ground.width, 6);
  EXPECT_EQ(ground.height, 4);
  EXPECT_EQ(ground.gids, kGround);
  // The column comes first and the row second, both from zero. (3, 1) is index 1 * 6 + 3 = 9 in
  // kGround, and (5, 2) is index 2 * 6 + 5 = 17, which holds 11.
  EXPECT_EQ(ground.gidAt(3, 1), 8 | H | V | D);
  EXPECT_EQ(ground.gidAt(5, 2), 11u);
  EXPECT_EQ(map.width, 6);
  EXPECT_EQ(map.tileWidth, 32);
  ASSERT_EQ(map.tilesets.size(), 1u);
  EXPECT_EQ(map.tilesets[0].imageSource, dataDir() + "/art/terrain.png");
}

INSTANTIATE_TEST_SUITE_P(AllEncodings, EncodingTest,
                         ::testing::Values("encoding_csv.tmx", "encoding_base64.tmx", "encoding_zlib.tmx",
                                           "encoding_gzip.tmx"));

TEST(TmxGid, FlagsAreSeparatedFromTheTileId) {
  struct Case {
    std::uint32_t gid, id;
    bool h, v, d;
  };
  // tileId must clear all four flags, including X, which none of the three flip functions reports.
  // 0x0FFFFFFF fills all 28 id bits, so a mask that is too wide would damage it.
  const Case cases[] = {
      {0, 0, false, false, false},
      {5 | H, 5, true, false, false},
      {6 | V, 6, false, true, false},
      {7 | D, 7, false, false, true},
      {8 | H | V | D, 8, true, true, true},
      {9 | X, 9, false, false, false},
      {0x0FFFFFFF | H, 0x0FFFFFFF, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tileId(c.gid), c.id) << c.gid;
    EXPECT_EQ(flippedHorizontally(c.gid), c.h) << c.gid;
    EXPECT_EQ(flippedVertically(c.gid), c.v) << c.gid;
    EXPECT_EQ(flippedDiagonally(c.gid), c.d) << c.gid;
  }
}

TEST(TmxLevel, MapAttributesAndTypedProperties) {
  const Map map = loadOk(fixture("level.tmx"));
  EXPECT_EQ(map.orientation, "orthogonal");
  EXPECT_EQ(map.renderOrder, "right-down");
  EXPECT_FALSE(map.infinite);
  EXPECT_EQ(map.pixelWidth(), 192);
  EXPECT_EQ(map.pixelHeight(), 128);
  // The colour is optional, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(map.backgroundColor);
  EXPECT_EQ(*map.backgroundColor, (Color{0x5c, 0x94, 0xfc, 255}));

  const Properties& p = map.properties;
  EXPECT_EQ(p.size(), 8u);
  EXPECT_EQ(p.value("title"), "Green Hills");
  EXPECT_EQ(p.find("title")->type, PropertyType::String);
  EXPECT_EQ(p.find("world")->type, PropertyType::Int);
  EXPECT_EQ(p.getInt("world"), 2);
  EXPECT_DOUBLE_EQ(p.getFloat("gravity"), -9.81);
  // The fallback is the opposite of the expected value, so getting false shows that the stored
  // property was read.
  EXPECT_FALSE(p.getBool("night", true));
  EXPECT_EQ(p.find("tint")->asColor(), (Color{0xff, 0, 0, 0x80}));
  EXPECT_EQ(p.find("music")->type, PropertyType::File);
  EXPECT_EQ(p.value("music"), "music/hills.ogg");
  EXPECT_EQ(p.find("boss")->type, PropertyType::Object);
  // An object property holds the id of the object it refers to, which can be read as a plain
  // integer.
  EXPECT_EQ(p.getInt("boss"), 21);
  EXPECT_EQ(p.value("story"), "First line\nsecond line");
  // Absent properties read as empty text or the fallback.
  EXPECT_EQ(p.value("nope"), "");
  EXPECT_FALSE(p.has("nope"));
  EXPECT_EQ(p.getInt("nope", -4), -4);
  // "title" exists, but its text is not a number, so the fallback is returned just as for an
  // absent property.
  EXPECT_EQ(p.getInt("title", 7), 7);
}

TEST(TmxLevel, EmbeddedAndExternalTilesets) {
  const Map map = loadOk(fixture("level.tmx"));
  ASSERT_EQ(map.tilesets.size(), 2u);
  const Tileset& terrain = map.tilesets[0];
  EXPECT_EQ(terrain.name, "terrain");
  EXPECT_EQ(terrain.firstGid, 1u);
  EXPECT_EQ(terrain.tileCount, 16);
  EXPECT_EQ(terrain.columns, 4);
  EXPECT_EQ(terrain.spacing, 2);
  EXPECT_EQ(terrain.margin, 1);
  EXPECT_EQ(terrain.tileOffsetY, 4);
  EXPECT_EQ(terrain.imageWidth, 134);
  EXPECT_TRUE(terrain.source.empty());
  // tile() takes an id local to the tileset and counted from zero, so tile(3) here is gid 4. It
  // returns null for a tile with no entry of its own: tile(4) lies within the 16 tiles and is
  // still null.
  ASSERT_NE(terrain.tile(3), nullptr);
  EXPECT_EQ(terrain.tile(3)->type, "solid");
  EXPECT_DOUBLE_EQ(terrain.tile(3)->properties.getFloat("friction"), 0.5);
  ASSERT_NE(terrain.tile(5), nullptr);
  EXPECT_EQ(terrain.tile(5)->type, "water");
  EXPECT_EQ(terrain.tile(4), nullptr);

  const Tileset& items = map.tilesets[1];
  EXPECT_EQ(items.name, "items");
  EXPECT_EQ(items.firstGid, 17u);
  EXPECT_EQ(items.tileCount, 8);
  // An external tileset records the path of its .tsx file, while the source of the embedded one
  // above is empty.
  EXPECT_EQ(items.source, dataDir() + "/items.tsx");
  EXPECT_EQ(items.imageSource, dataDir() + "/art/items.png");
  ASSERT_NE(items.tile(1), nullptr);
  EXPECT_EQ(items.tile(1)->properties.getInt("bounce"), 3);

  struct Case {
    std::uint32_t gid;
    const Tileset* expected;
  };
  // A tileset covers firstGid up to firstGid + tileCount - 1: terrain has 1 to 16 and items 17 to
  // 24, so 25 belongs to neither. Flags are ignored in the lookup, and 0 | H is still the empty
  // tile. The expected values are addresses inside map.tilesets.
  const Case cases[] = {{0, nullptr}, {1, &terrain},    {16, &terrain}, {16 | H | V, &terrain},
                        {17, &items}, {24 | D, &items}, {25, nullptr},  {0 | H, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(map.findTileset(c.gid), c.expected) << c.gid;
}

TEST(TmxLevel, LayersInFileOrderWithGroupsFlattened) {
  const Map map = loadOk(fixture("level.tmx"));
  // The image layer "Sky" carries nothing the game reads and is skipped.
  EXPECT_EQ(layerNames(map), (std::vector<std::string>{"Background", "Ground", "physics", "player", "enemies",
                                                       "bonus_blocks", "coins", "Deco", "shapes"}));
  const auto tiles = map.tileLayers();
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0]->name, "Background");
  EXPECT_FLOAT_EQ(tiles[0]->opacity, 0.5f);
  EXPECT_FALSE(tiles[0]->visible);
  EXPECT_EQ(tiles[1]->gids, kGround);
  EXPECT_EQ(tiles[1]->properties.getBool("collide"), true);
  // Three tile layers and six object groups account for the nine names above.
  EXPECT_EQ(map.objectGroups().size(), 6u);

  const ObjectGroup* coins = map.objectGroup("coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_DOUBLE_EQ(coins->offsetX, 11.0);
  EXPECT_DOUBLE_EQ(coins->offsetY, -4.0);
  EXPECT_FLOAT_EQ(coins->opacity, 0.25f);
  EXPECT_TRUE(coins->visible);
  // Groups are gone after flattening, so a layer has to carry the effect of the groups around it
  // in its own fields.
  const TileLayer* deco = map.tileLayer("Deco");
  ASSERT_NE(deco, nullptr);
  EXPECT_FALSE(deco->visible);  // its inner group is hidden
  EXPECT_DOUBLE_EQ(deco->offsetX, 10.0);
  EXPECT_EQ(deco->gidAt(5, 3), 17u);
  // The map is 6 tiles wide, so column 6 is just past the right edge and -1 is before the left
  // one. Outside positions read as an empty tile, and a caller need not check the range first.
  EXPECT_EQ(deco->gidAt(6, 3), 0u);
  EXPECT_EQ(deco->gidAt(-1, 0), 0u);

  EXPECT_EQ(map.objectGroup("Enemies"), nullptr);  // names are compared exactly
  EXPECT_EQ(map.objectGroup("Ground"), nullptr);   // a tile layer is not an object group
  EXPECT_EQ(map.tileLayer("physics"), nullptr);
}

TEST(TmxLevel, ObjectsKeepFileOrderAndProperties) {
  const Map map = loadOk(fixture("level.tmx"));
  const ObjectGroup* enemies = map.objectGroup("enemies");
  ASSERT_NE(enemies, nullptr);
  // The ids are not ascending, which shows that the objects were not sorted. The indexes used
  // below rely on this order.
  EXPECT_EQ(objectIds(*enemies), (std::vector<int>{7, 3, 5}));
  EXPECT_EQ(enemies->color, (Color{0xff, 0, 0, 255}));
  const Object& walker = enemies->objects[0];
  EXPECT_EQ(walker.name, "walker");
  EXPECT_EQ(walker.type, "enemy");
  EXPECT_EQ(walker.properties.value("1"), "worm");
  EXPECT_EQ(walker.properties.value("2"), "");
  EXPECT_EQ(enemies->objects[1].properties.value("1"), "skeleton");
  EXPECT_EQ(enemies->objects[1].properties.value("2"), "9");
  const Object& odd = enemies->objects[2];
  EXPECT_DOUBLE_EQ(odd.x, 160.5);
  EXPECT_DOUBLE_EQ(odd.y, 48.25);
  EXPECT_DOUBLE_EQ(odd.width, 16.0);
  EXPECT_DOUBLE_EQ(odd.rotation, 90.0);
  EXPECT_FALSE(odd.visible);
  EXPECT_FALSE(odd.isTile());
  // For an object without a tile, y is already the top edge, so topY() returns it unchanged.
  EXPECT_DOUBLE_EQ(odd.topY(), 48.25);
  EXPECT_EQ(odd.properties.value("1"), "Coin");

  const ObjectGroup* physics = map.objectGroup("physics");
  ASSERT_NE(physics, nullptr);
  // Pixel values are divided by the tile size. The box starts at row 3 and is 6 tiles wide and 1
  // high, the bottom row of this 6 x 4 map.
  const TileRect box = map.boundsInTiles(physics->objects[0]);
  EXPECT_DOUBLE_EQ(box.x, 0.0);
  EXPECT_DOUBLE_EQ(box.y, 3.0);
  EXPECT_DOUBLE_EQ(box.width, 6.0);
  EXPECT_DOUBLE_EQ(box.height, 1.0);
}

// The y of a tile object is its bottom edge, so topY() subtracts the height. For the first block
// 64 - 32 = 32, and divided by the tile height of 32 this is row 1. Using y directly would put the
// block one tile too low.
TEST(TmxLevel, TileObjectsAreAnchoredAtTheirBottomEdge) {
  const Map map = loadOk(fixture("level.tmx"));
  const ObjectGroup* blocks = map.objectGroup("bonus_blocks");
  ASSERT_NE(blocks, nullptr);
  ASSERT_EQ(blocks->objects.size(), 2u);
  const Object& a = blocks->objects[0];
  ASSERT_TRUE(a.isTile());
  EXPECT_EQ(*a.gid, 18u);
  EXPECT_DOUBLE_EQ(a.y, 64.0);
  EXPECT_DOUBLE_EQ(a.topY(), 32.0);
  EXPECT_EQ(a.properties.value("1"), "coin");
  const TileRect r = map.boundsInTiles(a);
  EXPECT_DOUBLE_EQ(r.x, 2.0);
  EXPECT_DOUBLE_EQ(r.y, 1.0);
  EXPECT_DOUBLE_EQ(r.height, 1.0);

  const Object& b = blocks->objects[1];
  ASSERT_TRUE(b.gid);
  // The stored gid keeps its flip flag, so comparing it with plain 17 would fail. findTileset
  // removes the flag by itself.
  EXPECT_EQ(*b.gid, 17 | H);
  EXPECT_TRUE(flippedHorizontally(*b.gid));
  EXPECT_EQ(map.findTileset(*b.gid), &map.tilesets[1]);
  EXPECT_DOUBLE_EQ(b.topY(), 16.0);
  // The top edge at 16 pixels is half of a 32-pixel tile. The result is a fraction and is not
  // rounded to a whole row.
  EXPECT_DOUBLE_EQ(map.boundsInTiles(b).y, 0.5);
}

TEST(TmxLevel, ObjectShapesAndClassAttribute) {
  const Map map = loadOk(fixture("level.tmx"));
  const ObjectGroup* shapes = map.objectGroup("shapes");
  ASSERT_NE(shapes, nullptr);
  ASSERT_EQ(shapes->objects.size(), 4u);
  EXPECT_EQ(shapes->objects[0].shape, ObjectShape::Ellipse);
  EXPECT_EQ(shapes->objects[0].type, "area");
  EXPECT_EQ(shapes->objects[0].name, "zone");
  EXPECT_EQ(shapes->objects[1].shape, ObjectShape::Point);
  const Object& poly = shapes->objects[2];
  EXPECT_EQ(poly.shape, ObjectShape::Polygon);
  // The count is asserted before the points are indexed. The coordinates below show that fractions
  // and negative values are kept.
  ASSERT_EQ(poly.points.size(), 3u);
  EXPECT_DOUBLE_EQ(poly.points[1].x, 32.0);
  EXPECT_DOUBLE_EQ(poly.points[2].y, -24.5);
  EXPECT_EQ(shapes->objects[3].shape, ObjectShape::Polyline);
  EXPECT_EQ(shapes->objects[3].points.size(), 2u);
  EXPECT_EQ(map.objectGroup("physics")->objects[0].shape, ObjectShape::Rectangle);
}

TEST(TmxLevel, MapWithOnlyObjectLayers) {
  const Map map = loadOk(fixture("objects_only.tmx"));
  EXPECT_TRUE(map.tilesets.empty());
  EXPECT_TRUE(map.tileLayers().empty());
  EXPECT_EQ(map.width, 200);
  // The width in tiles times the tile width: 200 * 32 = 6400.
  EXPECT_EQ(map.pixelWidth(), 6400);
  EXPECT_EQ(map.pixelHeight(), 640);
  ASSERT_NE(map.objectGroup("coins"), nullptr);
  EXPECT_EQ(objectIds(*map.objectGroup("coins")), (std::vector<int>{3, 1, 2}));
  EXPECT_DOUBLE_EQ(map.boundsInTiles(map.objectGroup("finish")->objects[0]).x, 187.5);
}

// A tileset is looked for next to the map first, then in the search dirs in the order given, where
// it may lie directly in the dir or in its Maps folder.
TEST(TmxSearch, ExternalTilesetLookupOrder) {
  const std::string res = fixture("res");
  struct Case {
    const char* map;
    std::vector<std::string> dirs;
    // The tileset name stored in the .tsx shows which candidate was read. It also gives the
    // expected image: search/both.tsx must lead to search/local.png.
    const char* name;
    std::string source;
  };
  const Case cases[] = {
      // Next to the map wins over the search dirs.
      {"search/next_to_map.tmx", {res}, "local", fixture("search/both.tsx")},
      {"search/in_search_dir.tmx", {res}, "direct", fixture("res/direct.tsx")},
      {"search/in_maps_dir.tmx", {res}, "shared", fixture("res/Maps/shared.tsx")},
      // Later search dirs are tried when earlier ones miss.
      {"search/in_maps_dir.tmx", {fixture("nothing-here"), res}, "shared", fixture("res/Maps/shared.tsx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    const Map map = loadOk(fixture(c.map), c.dirs);
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_EQ(map.tilesets[0].name, c.name);
    EXPECT_EQ(map.tilesets[0].source, c.source);
    // The image path is relative to the .tsx, not to the map.
    EXPECT_EQ(map.tilesets[0].imageSource, c.source.substr(0, c.source.rfind('/') + 1) + c.name + ".png");
    // The tiles must be the same wherever the tileset was found.
    EXPECT_EQ(map.tileLayers()[0]->gids, kGround);
  }
}

// parseMap gets text only, so the base dir takes the place of the map's folder when external files
// are resolved. The label is used in messages.
TEST(TmxParse, ParsesTextWithLabelAndBaseDir) {
  std::ifstream in(fixture("level.tmx"));
  std::stringstream text;
  text << in.rdbuf();
  const Result fromText = parseMap(text.str(), "level.tmx", dataDir());
  ASSERT_TRUE(fromText.ok()) << fromText.error();
  EXPECT_EQ(fromText.map().tilesets[1].source, dataDir() + "/items.tsx");
  EXPECT_EQ(fromText.map().layers.size(), 9u);

  // Without the right base folder the external tileset cannot be found, and the label is used.
  const Result lost = parseMap(text.str(), "level.tmx", "/nonexistent");
  ASSERT_FALSE(lost.ok());
  EXPECT_EQ(lost.error().rfind("level.tmx: tileset 'items.tsx': external tileset not found", 0), 0u) << lost.error();
}

TEST(TmxParse, ByteOrderMarkAndWindowsLineEndings) {
  for (const char* name : {"encoding_csv.tmx", "encoding_base64.tmx", "encoding_gzip.tmx"}) {
    SCOPED_TRACE(name);
    std::ifstream in(fixture(name));
    std::stringstream text;
    text << in.rdbuf();
    // These three bytes are the UTF-8 byte order mark, which must not be taken for text before the
    // root element.
    std::string crlf = "\xEF\xBB\xBF";
    // Each newline becomes a carriage return and a newline, so extra characters can land around or
    // inside the tile data. The gids must come out unchanged.
    for (const char ch : text.str()) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const Result r = parseMap(crlf, name, dataDir());
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.map().tileLayers()[0]->gids, kGround);
  }
}

// The counts are left out of the XML and have to be worked out, from the image size for a sheet
// and from the tile ids for a collection of pictures.
TEST(TmxParse, TilesetCountsDerivedWhenOmitted) {
  const std::string xml =
      "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">"
      "<tileset firstgid=\"1\" name=\"sheet\" tilewidth=\"32\" tileheight=\"32\" margin=\"1\" spacing=\"2\">"
      "<image source=\"a.png\" width=\"134\" height=\"100\"/></tileset>"
      "<tileset firstgid=\"7\" name=\"pictures\" tilewidth=\"64\" tileheight=\"64\">"
      "<tile id=\"0\"><image source=\"pics/one.png\" width=\"10\" height=\"12\"/></tile>"
      "<tile id=\"4\"><image source=\"pics/five.png\"/></tile></tileset>"
      "<tileset firstgid=\"20\" name=\"huge\" tilewidth=\"1\" tileheight=\"1\">"
      "<image source=\"h.png\" width=\"16777216\" height=\"16777216\"/></tileset>"
      "</map>";
  const Result r = parseMap(xml, "derived.tmx", "/levels");
  ASSERT_TRUE(r.ok()) << r.error();
  const Map& map = r.map();
  ASSERT_EQ(map.tilesets.size(), 3u);
  EXPECT_EQ(map.tilesets[0].columns, 3);  // (134 - 2 + 2) / 34
  // Rows follow the same rule as columns: (100 - 2 + 2) / 34 = 2 whole rows, and 3 * 2 = 6 tiles.
  EXPECT_EQ(map.tilesets[0].tileCount, 6);
  EXPECT_EQ(map.tilesets[0].imageSource, "/levels/a.png");
  const Tileset& pics = map.tilesets[1];
  EXPECT_EQ(pics.tileCount, 5);  // highest tile id + 1
  EXPECT_EQ(pics.tile(0)->imageSource, "/levels/pics/one.png");
  EXPECT_EQ(pics.tile(0)->imageHeight, 12);
  EXPECT_EQ(pics.tile(4)->imageSource, "/levels/pics/five.png");
  EXPECT_EQ(map.findTileset(6), &map.tilesets[0]);
  // The ids between 0 and 4 have no pictures but still count. The collection covers gids 7 to 11,
  // and 12 falls into the gap before the next tileset at 20.
  EXPECT_EQ(map.findTileset(11), &pics);
  EXPECT_EQ(map.findTileset(12), nullptr);
  // The full grid would have 2^24 * 2^24 = 2^48 tiles, far more than an int can hold.
  EXPECT_EQ(map.tilesets[2].tileCount, 0x0FFFFFFF);  // capped at the largest gid, no overflow
}

TEST(TmxProperties, TypedHelpers) {
  struct Case {
    const char* value;
    std::optional<std::int64_t> i;
    std::optional<double> f;
    std::optional<bool> b;
  };
  // An empty optional means the text does not convert. The whole text must match, so "12abc" and "
  // 3" fail instead of giving a partial number, and "2.5" is not cut down to 2. As a bool, "1" and
  // "0" count but "42" does not, and "inf" is refused as a float.
  const Case cases[] = {
      {"42", 42, 42.0, std::nullopt},
      {"-7", -7, -7.0, std::nullopt},
      {"1", 1, 1.0, true},
      {"0", 0, 0.0, false},
      {"true", std::nullopt, std::nullopt, true},
      {"2.5", std::nullopt, 2.5, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt, std::nullopt},
      {" 3", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // The type is String in each row, so the helpers go by the text and not by the declared type.
    const Property p{"x", PropertyType::String, c.value};
    EXPECT_EQ(p.asInt(), c.i) << c.value;
    EXPECT_EQ(p.asFloat(), c.f) << c.value;
    EXPECT_EQ(p.asBool(), c.b) << c.value;
  }
}

TEST(TmxProperties, ColourParsing) {
  EXPECT_EQ(parseColor("#5c94fc"), (Color{0x5c, 0x94, 0xfc, 255}));
  // With eight digits the first pair is alpha: 80 FF 00 10 gives alpha 0x80 and red 0xff. With six
  // digits alpha is 255. The '#' is optional.
  EXPECT_EQ(parseColor("80FF0010"), (Color{0xff, 0x00, 0x10, 0x80}));
  // Fully transparent black is a valid colour. Only the empty optional means that parsing failed.
  EXPECT_EQ(parseColor("#00000000"), (Color{0, 0, 0, 0}));
  // Only six or eight digits are accepted, so 5, 7 and 9 fail. "#gg0000" has the right length but
  // is not hexadecimal.
  for (const char* bad : {"", "#", "#12345", "#1234567", "#gg0000", "#123456789"}) {
    EXPECT_FALSE(parseColor(bad)) << bad;
  }
}

}  // namespace
}  // namespace hq::tmx
