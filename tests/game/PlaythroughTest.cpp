// The shipped first level played end to end from the keyboard, through the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "SimTestUtil.h"

using namespace hq;
using namespace hq::test;

namespace {

const std::string kScript = std::string(HQ_SOURCE_DIR) + "/tests/data/game/level01_playthrough.txt";

bool hasPanel(const Json& j, const char* name) {
  for (const auto& p : j["menus"]["panels"])
    if (p == name) return true;
  return false;
}

sim::SimOptions levelOne(const TempDir& dir, std::uint64_t seed) {
  sim::SimOptions o;
  o.level = 1;
  o.inputFile = kScript;
  o.seconds = 30;  // the script reaches the flag after about 20 s
  o.seed = seed;
  o.dataDir = dir.sub("data");
  return o;
}

class LevelOnePlaythrough : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(LevelOnePlaythrough, ReachesTheFlagAliveAndStoresTheResult) {
  TempDir dir;
  const std::string traceFile = dir.sub("trace.jsonl");
  sim::SimOptions o = levelOne(dir, GetParam());
  o.traceFile = traceFile;
  Json j = parsed(sim::runSim(o));

  const Json& p = j["player"];
  ASSERT_TRUE(p["levelFinished"].get<bool>()) << "stopped at x " << p["x"] << ", y " << p["y"];
  EXPECT_FALSE(p["isDead"].get<bool>());
  EXPECT_GE(p["x"].get<double>(), 189.0);  // at or past the flag pole

  // Never lost a life on the way and never fell below the ground line.
  std::ifstream in(traceFile);
  std::string line;
  int frames = 0;
  double lowest = 0;
  while (std::getline(in, line)) {
    auto f = parseJson(line);
    ASSERT_TRUE(f.has_value()) << line;
    const Json& fp = (*f)["player"];
    ASSERT_FALSE(fp["isDead"].get<bool>()) << "died at t " << (*f)["t"] << ", x " << fp["x"];
    lowest = std::min(lowest, fp["y"].get<double>());
    ++frames;
  }
  EXPECT_EQ(frames, 30 * 60);
  EXPECT_GT(lowest, -7.5);

  const int score = j["registry"]["score"].get<int>();
  EXPECT_GT(score, 0);
  const Json& st = j["store"];
  EXPECT_EQ(st["POINTS1"], score);
  const int stars = st["STARS1"].get<int>();
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  EXPECT_EQ(st["MAX_UNLOCKED_LVL"], 2);
  EXPECT_EQ(st["UNLOCKED_LEVELS2"], 1);
  const std::string state = st["PLAYER_STATE"].get<std::string>();
  ASSERT_GE(state.size(), 2u);
  EXPECT_EQ(state.substr(state.size() - 2), ";1");
  EXPECT_TRUE(hasPanel(j, "LevelFinishGUI"));
}

// The seed drives only the random touches; the route must not depend on it.
INSTANTIATE_TEST_SUITE_P(Seeds, LevelOnePlaythrough, ::testing::Values(0u, 7u));

TEST(LevelOnePlaythroughControl, WithoutTheJumpsThePlayerDoesNotFinish) {
  // The same run with only "hold right": the first walker ends it, so the script's jumps are what wins.
  TempDir dir;
  sim::SimOptions o = levelOne(dir, 0);
  o.inputFile = dir.file("right.txt", "0 down right\n");
  Json j = parsed(sim::runSim(o));
  EXPECT_FALSE(j["player"]["levelFinished"].get<bool>());
  EXPECT_LT(j["player"]["x"].get<double>(), 30.0);
  EXPECT_FALSE(j["store"].contains("POINTS1"));
}

}  // namespace
