// The player's movement rules, the camera and the command-line contract of `sim`, on small maps.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "SimTestUtil.h"

using namespace hq;
using namespace hq::test;

namespace {

/// A long flat floor with the player near its left end.
std::string flatMap(int width = 200, const std::string& extra = "") { return makeFlatMap(width, extra); }

}  // namespace

TEST(PlayerMovement, StandsOnTheGroundAtStart) {
  TempDir dir;
  Json j = simulate(dir, flatMap(), "", 0.9);
  const Json& p = j["player"];
  EXPECT_NEAR(p["y"].get<double>(), -7, 0.05);
  EXPECT_EQ(p["feetContact"], 1);
  EXPECT_FALSE(p["isDead"].get<bool>());
  EXPECT_EQ(p["time"], 399);  // the countdown ticks every half second from the start of play
  EXPECT_EQ(p["lifes"], 1);
}

// Maps put the hero's object above the ground; he is set down on it before the first frame is drawn, so the
// get-ready screen shows him standing. Higher up he still falls, as the map asks.
TEST(PlayerMovement, IsSetOnTheGroundBelowHisSpawnBeforeTheFirstFrame) {
  TempDir dir;
  struct Case {
    double row;
    double y;  // after one frame
  };
  const Case cases[] = {{16, -7}, {15, -7}, {12, -2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Json j = simulate(dir, makeFlatMap(60, "", "", 3, c.row), "", 1.0 / 60);
    EXPECT_NEAR(j["player"]["y"].get<double>(), c.y, 0.02);
  }
}

TEST(PlayerMovement, WalkAndRunSpeeds) {
  TempDir dir;
  struct Case {
    const char* input;
    double vx;  // the speed the rules set; the step's drag of 3 then scales it by 1 / (1 + 0.02 * 3)
  };
  const Case cases[] = {
      {"0.5 down right\n", 11},
      {"0.5 down right\n0.5 down fire\n", 18},
      {"0.5 down right\n0.5 down fire\n1.0 up fire\n", 11},
      {"0.5 down right\n1.0 down left\n", -11},
      {"0.5 down right\n1.0 up right\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Json j = simulate(dir, flatMap(), c.input, 1.5);
    EXPECT_NEAR(j["player"]["vx"].get<double>(), c.vx / 1.06, 1e-3);
  }
}

TEST(PlayerMovement, PressingTheSameDirectionAgainChangesNothing) {
  TempDir dir;
  Json once = simulate(dir, flatMap(), "0.2 down right\n", 1.0);
  Json twice = simulate(dir, flatMap(), "0.2 down right\n0.4 down right\n", 1.0);
  EXPECT_EQ(once["player"], twice["player"]);
}

TEST(PlayerMovement, HeldJumpRisesFartherThanATap) {
  TempDir dir;
  auto apex = [&](const std::string& input) {
    sim::SimOptions o;
    o.mapFile = dir.file("map.tmx", flatMap());
    o.inputFile = dir.file("in.txt", input);
    o.seconds = 2.0;
    o.traceFile = dir.sub("trace.jsonl");
    EXPECT_EQ(sim::runSim(o).exitCode, 0);
    std::ifstream t(o.traceFile);
    std::string line;
    double best = -100;
    while (std::getline(t, line)) best = std::max(best, parseJson(line)->at("player").at("y").get<double>());
    return best + 7;  // height above the ground
  };
  const double held = apex("0.5 down jump\n1.8 up jump\n");
  const double tap = apex("0.5 down jump\n0.55 up jump\n");
  EXPECT_GT(held, 5.1);  // full speed lasts until 5.1 units above take-off
  EXPECT_LT(tap, held - 2);
  EXPECT_GT(tap, 1.0);
}

TEST(PlayerMovement, NoJumpInTheAir) {
  TempDir dir;
  // Jump, then press again near the apex: the second press must not add height.
  Json one = simulate(dir, flatMap(), "0.5 down jump\n0.6 up jump\n", 0.9);
  Json two = simulate(dir, flatMap(), "0.5 down jump\n0.6 up jump\n0.8 down jump\n", 0.9);
  EXPECT_EQ(one["player"]["y"], two["player"]["y"]);
}

TEST(PlayerMovement, JumpsFromTheVeryEdgeOfALedge) {
  TempDir dir;
  // Ground ends at x 10 over a pit. Standing with most of the body over the pit, the body still rests on
  // the corner while the narrower feet touch nothing; a jump from there must still be a jump.
  for (const double over : {0.2, 0.37, 0.4}) {
    SCOPED_TRACE(over);
    const std::string map =
        tmxMap(60, layer("physics", floorBox(0, 10) + floorBox(20, 60)) + layer("player", obj(10 + over, 15)));
    const Json still = simulate(dir, map, "", 1.0);
    ASSERT_FALSE(still["player"]["isDead"].get<bool>());
    const double ground = still["player"]["y"].get<double>();
    const Json up = simulate(dir, map, "1.0 down jump\n", 1.3);
    EXPECT_GT(up["player"]["y"].get<double>(), ground + 1) << "feet " << still["player"]["feetContact"];
  }
}

TEST(PlayerMovement, FallingBelowTheWorldFloorKills) {
  TempDir dir;
  // Ground ends at x 10: walk off it.
  const std::string map =
      tmxMap(60, layer("physics", floorBox(0, 10) + floorBox(20, 60)) + layer("player", obj(3, 15)));
  Json j = simulate(dir, map, "0.2 down right\n", 3.0);
  EXPECT_TRUE(j["player"]["isDead"].get<bool>());
  EXPECT_LT(j["player"]["y"].get<double>(), -13.9);
}

TEST(PlayerMovement, RunningOffALedgeHopsWalkingDoesNot) {
  TempDir dir;
  // A ledge ends at x 12; the trace shows the vertical speed the moment the feet leave it.
  const std::string map =
      tmxMap(80, layer("physics", floorBox(0, 12, 14) + floorBox(12, 80)) + layer("player", obj(3, 12)));
  auto firstAirborneVy = [&](const std::string& input) {
    sim::SimOptions o;
    o.mapFile = dir.file("map.tmx", map);
    o.inputFile = dir.file("in.txt", input);
    o.seconds = 3.0;
    o.traceFile = dir.sub("trace.jsonl");
    EXPECT_EQ(sim::runSim(o).exitCode, 0);
    std::ifstream t(o.traceFile);
    std::string line;
    bool grounded = false;
    while (std::getline(t, line)) {
      const Json p = parseJson(line)->at("player");
      if (p["feetContact"] == 1) grounded = true;
      if (grounded && p["feetContact"] == 0) return p["vy"].get<double>();
    }
    return -1000.0;
  };
  EXPECT_GT(firstAirborneVy("0.5 down fire\n0.5 down right\n"), 2.0);  // the 3.8 hop, less a step of gravity
  EXPECT_LE(firstAirborneVy("0.5 down right\n"), 0.0);
}

TEST(Camera, StartsAtTheLeftEdgeFollowsAndStopsAtTheRightBound) {
  TempDir dir;
  Json start = simulate(dir, flatMap(100), "", 0.2);
  const double w = start["registry"]["cameraWidth"].get<double>();
  EXPECT_NEAR(w, 2 * 10 * 19.0 / 11.0, 1e-3);
  EXPECT_NEAR(start["camera"]["x"].get<double>(), w / 2, 1e-3);
  // Running right for long enough reaches the right end: the camera stops half a view short of it.
  Json end = simulate(dir, flatMap(100), "0.1 down right\n0.1 down fire\n", 8.0);
  EXPECT_NEAR(end["camera"]["x"].get<double>(), 100 - w / 2, 1e-3);
  // The left bound followed the player but stopped within half a view of the right bound.
  EXPECT_NEAR(end["registry"]["mapBoundsMin"].get<double>(), 100 - w, 0.5);
}

TEST(Camera, TheLeftBoundNeverMovesBack) {
  TempDir dir;
  Json j = simulate(dir, flatMap(), "0.1 down right\n2.0 up right\n2.0 down left\n", 4.0);
  const double minX = j["registry"]["mapBoundsMin"].get<double>();
  EXPECT_GT(minX, 1);
  // Walking back left stops at the wall, which stands at mapBoundsMin.
  EXPECT_GE(j["player"]["x"].get<double>(), minX - 0.01);
  EXPECT_NEAR(j["camera"]["x"].get<double>(), minX + j["registry"]["cameraWidth"].get<double>() / 2, 1e-3);
}

TEST(SimContract, SameSeedSameResult) {
  TempDir dir;
  const std::string in = "0.1 down right\n0.3 down jump\n0.5 up jump\n1.0 down fire\n";
  Json a = simulate(dir, flatMap(), in, 3.0);
  Json b = simulate(dir, flatMap(), in, 3.0);
  EXPECT_EQ(a, b);
}

TEST(SimContract, StoreKeysAreSetAndReported) {
  TempDir dir;
  Json j = simulate(dir, flatMap(), "", 0.5, {"COINS=42", "PLAYER_STATE=2;7", "NAME=x=y"});
  EXPECT_EQ(j["store"]["COINS"], 42);
  EXPECT_EQ(j["store"]["PLAYER_STATE"], "2;7");
  EXPECT_EQ(j["store"]["NAME"], "x=y");
  EXPECT_EQ(j["registry"]["coins"], 42);  // the player loads the purse at start
  EXPECT_TRUE(j["log"].is_array());
  EXPECT_TRUE(j["objects"].is_array());
}

TEST(SimContract, StorePersistsInTheDataFolder) {
  TempDir dir;
  sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", flatMap());
  o.seconds = 0.1;
  o.dataDir = dir.sub("data");
  o.sets = {"COINS=7"};
  ASSERT_EQ(sim::runSim(o).exitCode, 0);
  o.sets.clear();
  Json j = parsed(sim::runSim(o));
  EXPECT_EQ(j["store"]["COINS"], 7);
}

TEST(SimContract, BadArgumentsExitTwoWithNothingOnStdout) {
  TempDir dir;
  const std::string map = dir.file("map.tmx", flatMap());
  struct Case {
    std::string what;
    sim::SimOptions o;
  };
  auto with = [&](auto f) {
    sim::SimOptions o;
    o.mapFile = map;
    f(o);
    return o;
  };
  const Case cases[] = {
      {"no map", sim::SimOptions{}},
      {"level 0", with([](auto& o) {
         o.mapFile.clear();
         o.level = 81;
       })},
      {"missing input", with([&](auto& o) { o.inputFile = dir.sub("none.txt"); })},
      {"bad input line", with([&](auto& o) { o.inputFile = dir.file("bad.txt", "0.1 down right\n0.2 hop jump\n"); })},
      {"bad set", with([](auto& o) { o.sets = {"NOEQUALS"}; })},
      {"negative seconds", with([](auto& o) { o.seconds = -1; })},
      {"missing map", with([&](auto& o) { o.mapFile = dir.sub("gone.tmx"); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto out = sim::runSim(c.o);
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_TRUE(out.out.empty());
    EXPECT_FALSE(out.err.empty());
  }
  const auto bad = sim::runSim(cases[3].o);
  EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
}
