// The countdown, the level result and the in-game panels.
#include <gtest/gtest.h>

#include "SimTestUtil.h"
#include "player/PlayerController.h"

using namespace hq;
using namespace hq::test;

namespace {

std::string flatMap(int width = 60) {
  return tmxMap(width, layer("physics", floorBox(0, width)) + layer("player", obj(3, 15)));
}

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
  for (const Case c : {Case{0, 1000, 1}, {599, 1000, 1}, {600, 1000, 2}, {749, 1000, 2}, {750, 1000, 3},
                       {1000, 1000, 3}, {50, 0, 3}}) {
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
