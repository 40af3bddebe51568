// The countdown, the level result and the in-game panels.
#include <gtest/gtest.h>

#include "SimTestUtil.h"
#include "player/PlayerController.h"

using namespace hq;
using namespace hq::test;

namespace {

std::string flatMap(int width = 60) { return makeFlatMap(width); }

Json runFor(const TempDir& dir, double seconds) {
  sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", flatMap());
  o.seconds = seconds;
  return parsed(sim::runSim(o));
}

bool hasPanel(const Json& j, const char* name) {
  for (const auto& p : j["menus"]["panels"])
    if (p == name) return true;
  return false;
}

int countEffect(const Json& j, const char* name) {
  int n = 0;
  for (const auto& e : j["audio"]["effects"]) n += e == name;
  return n;
}

}  // namespace

TEST(LevelResult, StarsAgainstTheBestReachableScore) {
  struct Case {
    int score, max, stars;
  };
  for (const Case c : {Case{0, 1000, 1},
                       {599, 1000, 1},
                       {600, 1000, 2},
                       {749, 1000, 2},
                       {750, 1000, 3},
                       {1000, 1000, 3},
                       {50, 0, 3}}) {
    EXPECT_EQ(PlayerController::StarsFor(c.score, c.max), c.stars) << c.score << "/" << c.max;
  }
}

TEST(Countdown, TwoTicksASecondFromTheStartOfPlay) {
  TempDir dir;
  Json j = runFor(dir, 10.1);
  EXPECT_EQ(j["player"]["time"], 380);
  EXPECT_FALSE(hasPanel(j, "GetReadyGUI"));  // play started as if the start button was pressed
  EXPECT_TRUE(hasPanel(j, "MainGUI"));
  EXPECT_EQ(j["menus"]["timeScale"], 1);
  EXPECT_EQ(j["audio"]["music"], "main");
}

TEST(Countdown, HurryUpAtFiftyTicks) {
  TempDir dir;
  // 350 ticks bring the time to 50; the next one shows the banner as 50 turns into 49.
  Json before = runFor(dir, 175.2);
  EXPECT_EQ(before["player"]["time"], 50);
  EXPECT_EQ(countEffect(before, "hurryup"), 0);
  EXPECT_FALSE(hasPanel(before, "HurryUpGUI"));
  Json after = runFor(dir, 175.7);
  EXPECT_EQ(after["player"]["time"], 49);
  EXPECT_EQ(countEffect(after, "hurryup"), 1);
  EXPECT_TRUE(hasPanel(after, "HurryUpGUI"));
  // The banner goes after 5 s.
  Json later = runFor(dir, 181.0);
  EXPECT_FALSE(hasPanel(later, "HurryUpGUI"));
}

TEST(Countdown, RunningOutKillsThePlayer) {
  TempDir dir;
  Json j = runFor(dir, 201.0);
  EXPECT_EQ(j["player"]["time"], 0);
  EXPECT_TRUE(j["player"]["isDead"].get<bool>());
}

TEST(LevelFinish, FlagCastleAndTheStoredResult) {
  TempDir dir;
  // A short level: three coins on the way and the flag at x 20.
  const std::string map =
      tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, 15)) +
                     layer("coins", obj(8, 16) + obj(9, 16) + obj(10, 16)) + layer("finish", obj(20, 3, 1, 13)));
  sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", map);
  o.inputFile = dir.file("in.txt", "0.1 down right\n");
  o.seconds = 12;
  o.dataDir = dir.sub("data");
  o.sets = {"COINS=5", "POINTS1=10"};
  Json j = parsed(sim::runSim(o));
  const Json& p = j["player"];
  EXPECT_TRUE(p["levelFinished"].get<bool>());
  const int frozen = p["time"].get<int>();
  EXPECT_LT(frozen, 400);
  EXPECT_GT(frozen, 390);  // the countdown stopped at the flag
  const int score = j["registry"]["score"].get<int>();
  EXPECT_GE(score, 150);  // the coins, plus the flag's height bonus
  const Json& st = j["store"];
  EXPECT_EQ(st["POINTS1"], score);
  EXPECT_EQ(st["STARS1"], PlayerController::StarsFor(score, j["registry"]["maxScore"].get<int>()));
  EXPECT_EQ(st["MAX_UNLOCKED_LVL"], 2);
  EXPECT_EQ(st["UNLOCKED_LEVELS2"], 1);
  EXPECT_EQ(st["PLAYER_STATE"], "1;1");
  // The purse: 5 stored + 3 picked up, then the star reward on top.
  const int stars = st["STARS1"].get<int>();
  const int reward = stars == 1 ? 30 : stars == 2 ? 50 : 70;
  EXPECT_EQ(st["COINS"], 5 + 3 + reward);
  EXPECT_TRUE(hasPanel(j, "LevelFinishGUI"));
  EXPECT_FALSE(hasPanel(j, "MainGUI"));
}

TEST(LevelFinish, AScoreEqualToTheBestIsNotANewBest) {
  TempDir dir;
  const std::string map =
      tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, 15)) + layer("finish", obj(12, 3, 1, 13)));
  sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", map);
  o.inputFile = dir.file("in.txt", "0.1 down right\n");
  o.seconds = 10;
  Json first = parsed(sim::runSim(o));
  const int score = first["registry"]["score"].get<int>();
  ASSERT_GT(score, 0);
  o.sets = {"POINTS1=" + std::to_string(score)};
  Json again = parsed(sim::runSim(o));
  EXPECT_EQ(again["store"]["POINTS1"], score);
  EXPECT_FALSE(again["store"].contains("STARS1"));  // stars are stored only with a new best
}
