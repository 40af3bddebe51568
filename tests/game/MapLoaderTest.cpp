// The level loader, driven through `check-map` on small maps written by the tests.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

#include "SimTestUtil.h"
#include "enemies/EnemyKinds.h"
#include "platform/app/Log.h"

using namespace hq;
using namespace hq::test;

namespace {

// Counting goes through operator[], so a later lookup such as n["coin"] yields 0 when the map made
// no coin, and inserts that zero. Callers therefore keep the result non-const and can compare
// absent templates against 0 without a find.
std::map<std::string, int> countByTemplate(const Json& objects) {
  std::map<std::string, int> n;
  for (const auto& o : objects) ++n[o["template"].get<std::string>()];
  return n;
}

// Returns the first match in array order, or null when the loader made no such object. The pointer
// leads into `objects`, so the parsed Json has to outlive it and must not be modified while it is
// in use.
const Json* findTemplate(const Json& objects, const std::string& t) {
  for (const auto& o : objects)
    if (o["template"] == t) return &o;
  return nullptr;
}

}  // namespace

// Places one worm, three coins and a finish, then checks both the score total and that each drawn
// object became one loaded object.
TEST(MapLoader, MaxScoreSumsEveryScoringObject) {
  TempDir dir;
  const std::string map =
      tmxMap(40, layer("physics", floorBox(0, 40)) + layer("player", obj(2, 15)) +
                     layer("enemies", obj(10, 16, 1, 1, "worm")) +
                     layer("coins", obj(5, 14) + obj(6, 14) + obj(7, 14)) + layer("finish", obj(30, 3, 1, 10)));
  Json j = parsed(sim::checkMap(dir.file("m.tmx", map)));
  // Three coins at 50 make 150, the worm adds 100 and the finish 2500, for a total of 2750. Maps
  // in the later tests that draw no finish go without the 2500, which is why their totals hold the
  // rewards alone.
  EXPECT_EQ(j["maxScore"], 50 * 3 + 100 + 2500);
  EXPECT_EQ(j["mapWidth"], 40);
  EXPECT_EQ(j["mapBoundsMax"], 40);  // no bonus area: the whole map
  auto n = countByTemplate(j["objects"]);
  EXPECT_EQ(n["coin"], 3);
  EXPECT_EQ(n["mushroom-walker"], 1);
  EXPECT_EQ(n["ground box"], 1);
  EXPECT_EQ(n["player"], 1);
  EXPECT_EQ(n["level finish"], 1);
}

TEST(MapLoader, PlacementFollowsTheWorldFrame) {
  TempDir dir;
  // The odd inputs here are deliberate: a second player object at (9, 3) that must be ignored, and
  // a finish drawn at row 18, which the plain conversion would put at 10 - 18 = -8 instead of the
  // fixed 0.8.
  const std::string map = tmxMap(40, layer("physics", floorBox(0, 40)) + layer("player", obj(2, 15) + obj(9, 3)) +
                                         layer("enemies", obj(10, 16, 1, 1, "worm")) + layer("coins", obj(5, 14)) +
                                         layer("finish", obj(30, 18, 1, 1)));
  Json j = parsed(sim::checkMap(dir.file("m.tmx", map)));
  const Json& objs = j["objects"];
  // Anchor = top-left corner: (x, 10 - y).
  const Json* coin = findTemplate(objs, "coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ((*coin)["x"], 5);
  EXPECT_EQ((*coin)["y"], -4);
  EXPECT_EQ((*coin)["tag"], "Coin");
  // Only the first object of the player layer makes a player.
  EXPECT_EQ(countByTemplate(objs)["player"], 1);
  const Json* player = findTemplate(objs, "player");
  EXPECT_EQ((*player)["x"], 2);
  EXPECT_EQ((*player)["y"], -5);
  EXPECT_EQ((*player)["tag"], "Player");
  // The flag stands at 0.8 whatever height it was drawn at.
  EXPECT_EQ((*findTemplate(objs, "level finish"))["y"], 0.8);
  // Enemies are lifted by their controller's adjustment (feet on the rectangle's bottom edge).
  const Json* worm = findTemplate(objs, "mushroom-walker");
  EXPECT_EQ((*worm)["x"], 10);
  // Drawn at row 16 and one tile high, the worm's rectangle ends at row 17, so its bottom edge is
  // 10 - 17 = -7. The unadjusted corner would have given -6.
  EXPECT_EQ((*worm)["y"], -7);
  EXPECT_EQ((*worm)["tag"], "Enemy");
}

TEST(MapLoader, RewardAndEnemyTablesWithExactValues) {
  struct Case {
    std::string layerXml;
    int maxScore;
    std::string slot;  // expected template ("" = nothing but the floor)
  };
  // Every row is loaded on its own map with a floor and a player but no finish, so maxScore is
  // what that row alone contributes. The value of a word depends on its layer: "coin" counts 50 in
  // a bonus block but 500 in the breakable block with "1". Score and object are separate results
  // too, since an unknown reward still leaves its block standing.
  const Case cases[] = {
      {layer("bonus_blocks", obj(4, 12, 1, 1, "coin")), 50, "bonus block"},
      {layer("bonus_blocks", obj(4, 12, 1, 1, "Coin")), 0, "bonus block"},  // letter case matters
      {layer("hidden_blocks", obj(4, 12, 1, 1, "diamond")), 350, "hidden block"},
      {layer("bonus_blocks", obj(4, 12, 1, 1, "baloon")), 0, "bonus block"},
      {layer("destroyable_blocks", obj(4, 12, 1, 1, "1", "coin")), 500, "breakable block"},
      {layer("destroyable_blocks", obj(4, 12, 1, 1, "2")), 0, "breakable block"},
      {layer("destroyable_blocks", obj(4, 12, 1, 1, "0", "mush")), 100, "breakable block"},
      {layer("enemies", obj(4, 16, 1, 1, "skeleton", "3")), 7000, "boss 3"},
      {layer("enemies", obj(4, 16, 1, 1, "skeleton", "9")), 7000, ""},  // scores, but no boss 9
      {layer("enemies", obj(4, 16, 1, 1, "snowman")), 0, "cannon"},
      {layer("enemies", obj(4, 16, 1, 1, "dragon")), 0, ""},
      {layer("platform_horizontal", obj(4, 12, 3, 1, "5")), 0, "horizontal platform"},
      {layer("stand_destroy_blocks", obj(4, 12)), 0, "stand-on collapsing block"},
  };
  TempDir dir;
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layerXml);
    // The running number gives each row its own file, m0.tmx, m1.tmx and so on; SCOPED_TRACE above
    // names the layer XML when a row fails.
    const std::string file =
        dir.file("m" + std::to_string(i++) + ".tmx",
                 tmxMap(20, layer("physics", floorBox(0, 20)) + layer("player", obj(1, 15)) + c.layerXml));
    Json j = parsed(sim::checkMap(file));
    EXPECT_EQ(j["maxScore"], c.maxScore);
    auto n = countByTemplate(j["objects"]);
    // The sum covers all templates, not just the expected one, so an unexpected extra object fails
    // the row even when its template name is unknown to the test. With a slot the total is 3,
    // without one it is 2.
    int total = 0;
    for (auto& [k, v] : n) total += v;
    EXPECT_EQ(total, 2 + (c.slot.empty() ? 0 : 1));  // ground box, player, and the object if any
    if (!c.slot.empty()) {
      EXPECT_EQ(n[c.slot], 1);
    }
  }
}

TEST(MapLoader, BonusAreaPoints) {
  TempDir dir;
  // Rows convert as 10 - y: "fall" at (62, 2) becomes (62, 8), "spawn" at (30, 14) becomes (30,
  // -4) and "clouds_finish" at (40, 12) becomes (40, -2), the last one reported as
  // bonusCloudsSpawn. The "nonsense" object is there to show that an unknown name does not stop
  // the load.
  const std::string bonus = obj(60, 0, 1, 1, "isHiddenBonus", "water") + obj(20, 15, 2, 1, "enter") +
                            obj(70, 15, 2, 1, "exit") + obj(62, 2, 1, 1, "fall") + obj(30, 14, 1, 1, "spawn") +
                            obj(75, 5, 2, 3, "clouds_exit") + obj(40, 12, 1, 1, "clouds_finish") +
                            obj(41, 12, 1, 1, "nonsense");
  Json j = parsed(sim::checkMap(dir.file("b.tmx", tmxMap(80, layer("hidden_bonus_level", bonus)))));
  EXPECT_EQ(j["bonusMapPosition"], 60);
  // The bonus area starts at column 60, so the ordinary level ends there, while mapWidth still
  // reports the full 80 columns.
  EXPECT_EQ(j["mapBoundsMax"], 60);
  EXPECT_EQ(j["mapWidth"], 80);
  EXPECT_EQ(j["BonusLevelType"], 1);
  EXPECT_EQ(j["bonusFallPosition"], Json::array({62, 8}));
  EXPECT_EQ(j["bonusSpawnPosition"], Json::array({30, -4}));
  EXPECT_EQ(j["bonusCloudsSpawn"], Json::array({40, -2}));
  auto n = countByTemplate(j["objects"]);
  EXPECT_EQ(n["bonus entrance"], 1);
  EXPECT_EQ(n["bonus exit"], 1);
  EXPECT_EQ(n["clouds exit"], 1);

  // Objects but no "isHiddenBonus": the bounds stay as the registry had them (0 on a fresh start).
  Json k = parsed(sim::checkMap(dir.file("c.tmx", tmxMap(80, layer("hidden_bonus_level", obj(5, 5, 1, 1, "spawn"))))));
  EXPECT_EQ(k["mapBoundsMax"], 0);
  EXPECT_EQ(k["BonusLevelType"], 0);
  // An empty layer counts as no bonus area.
  Json e = parsed(sim::checkMap(dir.file("e.tmx", tmxMap(80, layer("hidden_bonus_level", "")))));
  // Together the three maps fix the rule for the right bound: 60 with an "isHiddenBonus" marker,
  // the untouched 0 with objects but no marker, and the full width of 80 when the layer holds
  // nothing.
  EXPECT_EQ(e["mapBoundsMax"], 80);
}

// A refusal has a fixed shape: exit code 2, nothing in the normal output, and an error text that
// names both the file and the cause.
TEST(MapLoader, MapsTheGameCannotUseAreRefused) {
  TempDir dir;
  struct Case {
    std::string name;
    std::string text;
    // A fragment of the message, not the whole of it, so the wording may change as long as the
    // cause is still named.
    std::string mustMention;
  };
  // A valid floor shared by the later rows, so that what they add is the one thing wrong with
  // them.
  const std::string ok = layer("physics", floorBox(0, 20));
  // The first three rows fail on the document itself: a tag cut off before its end, an unsupported
  // orientation and an unsupported data encoding. The rest are well-formed maps with unusable
  // content. A platform value of "4.5" is refused where "5" loads in the table test above, and
  // leaving the value out is refused with the same "decimal integer" message.
  const Case cases[] = {
      {"xml.tmx", "<map version=\"1.10\" orientation=\"orthogonal\"", "XML"},
      {"iso.tmx",
       "<?xml version=\"1.0\"?><map orientation=\"isometric\" width=\"4\" height=\"4\" tilewidth=\"32\" "
       "tileheight=\"32\"/>",
       "orientation"},
      {"enc.tmx",
       "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"32\" "
       "tileheight=\"32\"><layer name=\"g\" width=\"2\" height=\"1\"><data encoding=\"base32\">AA</data></layer></map>",
       "encoding"},
      {"noplayer.tmx", tmxMap(20, ok + layer("player", "")), "player"},
      {"enemynoplayer.tmx", tmxMap(20, ok + layer("enemies", obj(3, 16, 1, 1, "worm"))), "player"},
      {"brick.tmx", tmxMap(20, ok + layer("player", obj(1, 15)) + layer("destroyable_blocks", obj(3, 12, 1, 1, "big"))),
       "decimal integer"},
      {"platform.tmx",
       tmxMap(20, ok + layer("player", obj(1, 15)) + layer("platform_horizontal", obj(3, 12, 3, 1, "4.5"))),
       "decimal integer"},
      {"noint.tmx", tmxMap(20, ok + layer("player", obj(1, 15)) + layer("platform_horizontal", obj(3, 12, 3, 1))),
       "decimal integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto o = sim::checkMap(dir.file(c.name, c.text));
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_NE(o.err.find(c.name), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(c.mustMention), std::string::npos) << o.err;
  }
  // A path with no map behind it must be reported in the same way as a bad map, again with the
  // file name in the error.
  const auto missing = sim::checkMap(dir.sub("nowhere.tmx"));
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.out.empty());
  EXPECT_NE(missing.err.find("nowhere.tmx"), std::string::npos);
}

TEST(MapLoader, TheShippedFirstLevelLoads) {
  // HQ_SOURCE_DIR has to be defined as a string by the build, so the shipped map is found whatever
  // directory the tests run from.
  Json j = parsed(sim::checkMap(std::string(HQ_SOURCE_DIR) + "/data/Maps/level01.tmx"));
  auto n = countByTemplate(j["objects"]);
  EXPECT_EQ(n["player"], 1);
  EXPECT_EQ(n["level finish"], 1);
  EXPECT_EQ(n["checkpoint"], 1);
  // Lower bounds leave room to edit the level, while the player, finish and checkpoint counts
  // above are exact.
  EXPECT_GE(n["mushroom-walker"], 3);
  EXPECT_GE(n["coin"], 10);
  // The finish alone is worth 2500, so the strict comparison also demands that something else on
  // the map scores.
  EXPECT_GT(j["maxScore"].get<int>(), 2500);
}

TEST(MapLoader, EveryEnemyKindIsOneRowTheLoaderFollows) {
  // One object per row of the kinds table: each makes its own template and adds the row's score.
  std::string enemies;
  int expectedScore = 0;
  double x = 2;
  for (const EnemyKind& k : enemyKinds()) {
    enemies += obj(x, 16, 1, 1, std::string(k.value), std::string(k.variant));
    expectedScore += k.score;
    // Spacing the enemies two columns apart keeps them clear of each other and of the player in
    // column 1. With three rows they stand at 2, 4 and 6, x ends at 8 and the map is 12 wide, so
    // the floor reaches beyond the last one however long the table grows.
    x += 2;
  }
  TempDir dir;
  const int width = static_cast<int>(x) + 4;
  Json j = parsed(sim::checkMap(dir.file(
      "all.tmx",
      tmxMap(width, layer("physics", floorBox(0, width)) + layer("player", obj(1, 15)) + layer("enemies", enemies)))));
  EXPECT_EQ(j["maxScore"], expectedScore);
  auto n = countByTemplate(j["objects"]);
  for (const EnemyKind& k : enemyKinds()) {
    SCOPED_TRACE(std::string(k.slot));
    // This needs a distinct slot per row: two rows sharing one would count 2 here and fail.
    EXPECT_EQ(n[std::string(k.slot)], 1);
  }
}

TEST(MapLoader, SameNamedLayersAreMergedAndSaidSo) {
  std::mutex m;
  std::vector<std::string> lines;
  // The sink captures `m` and `lines` by reference and copies each text, because a string_view
  // need not stay valid after the call. The lock covers log lines arriving from another thread.
  Log::setSink([&](LogLevel, std::string_view text) {
    std::lock_guard<std::mutex> lock(m);
    lines.emplace_back(text);
  });
  TempDir dir;
  // Tiled allows repeated layer names; an empty first "player" layer must not hide the second.
  const std::string map =
      tmxMap(30, layer("physics", floorBox(0, 30)) + layer("player", "") + layer("coins", obj(5, 14) + obj(6, 14)) +
                     layer("player", obj(2, 15)) + layer("coins", obj(9, 14)));
  const sim::Outcome o = sim::checkMap(dir.file("twice.tmx", map));
  // Taken out before `m` and `lines` go out of scope; otherwise a later log line would write into
  // dead locals. For the same reason, put no ASSERT between installing and removing the sink,
  // since it would return early.
  Log::setSink({});
  Json j = parsed(o);
  EXPECT_EQ(j["maxScore"], 3 * 50);
  auto n = countByTemplate(j["objects"]);
  EXPECT_EQ(n["coin"], 3);
  EXPECT_EQ(n["player"], 1);
  // File order across the layers: the third coin comes last.
  const Json& objs = j["objects"];
  // Collected in output order without sorting, so the comparison checks the order as well as the
  // positions: 5 and 6 come from the first coins layer, 9 from the second.
  std::vector<double> coinX;
  for (const auto& obj : objs)
    if (obj["template"] == "coin") coinX.push_back(obj["x"].get<double>());
  EXPECT_EQ(coinX, (std::vector<double>{5, 6, 9}));
  int said = 0;
  // Each comparison adds 0 or 1, so this counts lines holding both fragments. One is expected for
  // the pair of coins layers, not one per layer; the repeated player layer is not counted because
  // its name differs.
  for (const std::string& l : lines)
    said += l.find("'coins'") != std::string::npos && l.find("2 object layers") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST(MapLoader, NumbersPhysicsCannotTakeAreRefused) {
  // Each object carries an id so that the refusal can name it.
  struct Case {
    const char* layerName;
    std::string object;
    // Attribute the error must blame, looked for as "name = ", for example "width = ".
    const char* field;
  };
  // Each row spoils one attribute and keeps the others ordinary. Counted in 32-pixel tiles, x =
  // -3.3e7 is 1,031,250 tiles from the origin and is refused, while the 3.2e7 accepted at the end
  // of the test is 1,000,000, so those two values bracket the limit from close by.
  const Case cases[] = {
      {"physics", R"(<object id="41" x="0" y="1e308" width="32" height="32"/>)", "y"},
      {"trap", R"(<object id="42" x="64" y="320" width="32" height="-1e30"/>)", "height"},
      {"coins", R"(<object id="43" x="64" y="320" width="1e39" height="32"/>)", "width"},
      {"enemies", R"(<object id="44" x="-3.3e7" y="512" width="32" height="32"/>)", "x"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const std::string file = dir.file(
        "far.tmx",
        tmxMap(20, layer("physics", floorBox(0, 20)) + layer("player", obj(1, 15)) + layer(c.layerName, c.object)));
    const auto o = sim::checkMap(file);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_NE(o.err.find("far.tmx"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(std::string("layer '") + c.layerName + "'"), std::string::npos) << o.err;
    // The text <object id=" is 12 characters long, so substr(12, 2) cuts out the id: "41" for the
    // first row. New rows therefore need the id as first attribute and with two digits.
    EXPECT_NE(o.err.find("object " + c.object.substr(12, 2)), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(std::string(c.field) + " = "), std::string::npos) << o.err;
  }
  // Large but sane numbers still load: a map a thousand screens wide is not refused.
  const std::string ok = dir.file(
      "wide.tmx", tmxMap(20, layer("physics", floorBox(0, 20)) + layer("player", obj(1, 15)) +
                                 layer("coins", R"(<object id="45" x="3.2e7" y="320" width="32" height="32"/>)")));
  EXPECT_EQ(sim::checkMap(ok).exitCode, 0);
}
