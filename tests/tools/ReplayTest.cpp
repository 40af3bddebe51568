// The level bot's replays played through the real game scene, and the bot itself on a small map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "../game/Fixtures.h"
#include "../game/ProgramRun.h"
#include "Bot.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/app/Json.h"
#include "platform/input/InputScript.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "session/LevelSession.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"
#include "sim/SimRunner.h"

using namespace hq;

namespace {

using hq::test::slurp;

const std::filesystem::path kReplays = std::filesystem::path(HQ_SOURCE_DIR) / "data" / "Replays";
// Past the flag: the pole, the castle walk and the fade come before the result is stored.
constexpr double kResultSeconds = 12;
// A few steps without progress are enough to call a small map lost.
constexpr int kTestStallSteps = 6;

std::vector<int> replayLevels() {
  std::vector<int> levels;
  // The whole file name has to match, so the .json records beside the scripts are passed over, and
  // so is a number that is not two digits long.
  const std::regex name(R"(level(\d\d)\.txt)");
  for (const auto& e : std::filesystem::directory_iterator(kReplays)) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (std::regex_match(file, m, name)) levels.push_back(std::stoi(m[1]));
  }
  // A directory is listed in no particular order; sorting keeps the test order steady and lets
  // LevelOneShipsWithARecord take the first entry as the lowest level.
  std::sort(levels.begin(), levels.end());
  return levels;
}

std::string stem(int level) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "level%02d", level);
  return buf;
}

// The first level of the next world each castle's boss opens; the last boss opens none.
int worldUnlockedBy(int castle) {
  // Both castles of a world open the same next world: 10 and 20 both give 21. The last castle and
  // a level that is no castle give 0, which the caller takes as nothing to unlock.
  static const std::map<int, int> kUnlocks = {{10, 21}, {20, 21}, {30, 41}, {40, 41},
                                              {50, 61}, {60, 61}, {70, 81}, {80, 0}};
  const auto it = kUnlocks.find(castle);
  return it == kUnlocks.end() ? 0 : it->second;
}

// The pointers lead into the session's own objects, so they are of use only while that session
// lives.
std::vector<const EnemyControllerBase*> bossesIn(LevelSession& s) {
  std::vector<const EnemyControllerBase*> out;
  for (GameObject* o : s.withTag("Enemy"))
    if (const auto* e = o->getComponent<EnemyControllerBase>(); e && e->isBoss) out.push_back(e);
  return out;
}

std::set<int> unlockedLevels(const KeyValueStore& st) {
  const std::string prefix = "UNLOCKED_LEVELS";
  std::set<int> out;
  // Only keys that start with the prefix and hold 1 count; the level is the rest of the key, so
  // UNLOCKED_LEVELS21 set to 1 gives 21.
  for (const StoreEntry& e : st.entries())
    if (e.key.rfind(prefix, 0) == 0 && st.getInt(e.key) == 1) out.insert(std::stoi(e.key.substr(prefix.size())));
  return out;
}

class Replay : public ::testing::TestWithParam<int> {};

// Plays the recorded keys in a fresh session in two stages: first up to the flag or the boss's
// fall, checked against the recorded time, then on until the points are stored, when score, stars
// and unlocked levels are compared with the record and the rules.
TEST_P(Replay, FinishesAliveAndStoresTheResult) {
  const int n = GetParam();
  std::string err;
  auto script = LevelSession::readScript((kReplays / (stem(n) + ".txt")).string(), &err);
  ASSERT_TRUE(script) << err;
  auto record = parseJson(slurp(kReplays / (stem(n) + ".json")), &err);
  ASSERT_TRUE(record) << err;
  const double finishTime = (*record)["finishTime"].get<double>();
  const int recordScore = (*record)["score"].get<int>();

  SessionOptions so;
  so.level = n;
  LevelSession s(so);
  ASSERT_EQ(s.loadLevel(), "");
  s.playScript(std::move(*script));
  s.startPlay();
  // A castle ends when its boss falls, every other level at the flag.
  const auto bosses = bossesIn(s);
  const bool castle = !bosses.empty();
  EXPECT_EQ(castle, n % 10 == 0);
  auto bossDown = [&] {
    // The castle check has to come first: all_of over an empty list is true, so without it a flag
    // level would count as finished at once.
    return castle && std::all_of(bosses.begin(), bosses.end(), [](auto* b) { return b->isDead(); });
  };
  // Death ends the run as well, so a lost replay fails right away. The limit of one second past
  // the recorded finish stops a run that has strayed from its record.
  const bool finished = s.runUntil(
      [&] {
        const PlayerController* pc = s.player();
        return pc->isDead || pc->levelFinished || bossDown();
      },
      finishTime + 1);
  const PlayerController* pc = s.player();
  // A timeout leaves finished false, while a death makes it true without meeting the goal; both
  // fail here, with the time and place to show where the replay went off.
  ASSERT_TRUE(finished && (castle ? bossDown() : pc->levelFinished))
      << "at " << s.time() << " s, x " << pc->transform().position().x;
  ASSERT_FALSE(pc->isDead);
  // One frame of slack, no more: the same keys should bring the same finish.
  EXPECT_NEAR(s.time(), finishTime, 1.0 / LevelSession::kFramesPerSecond);

  const std::string points = "POINTS" + std::to_string(n);
  // The store gets the result some time after the finish, so the session runs on until the key
  // turns up.
  ASSERT_TRUE(s.runUntil([&] { return Prefs::store().hasKey(points); }, kResultSeconds)) << "no result stored";
  const GameManager& gm = GameManager::Instance();
  const KeyValueStore& st = Prefs::store();
  // Checked a second time, because the player could still have died between the finish and the
  // storing.
  EXPECT_FALSE(pc->isDead);
  EXPECT_GE(gm.score, recordScore);
  EXPECT_EQ((*record)["maxScore"].get<int>(), gm.maxScore) << "the record is stale: rerun the bot";
  EXPECT_EQ(st.getInt(points), gm.score);
  EXPECT_EQ(st.getInt("STARS" + std::to_string(n)), PlayerController::StarsFor(gm.score, gm.maxScore));
  EXPECT_EQ((*record)["stars"].get<int>(), st.getInt("STARS" + std::to_string(n)));
  // Three stars are within a skilful player's reach: the bot's own run gets them.
  EXPECT_EQ(PlayerController::StarsFor(recordScore, gm.maxScore), 3)
      << "the record " << recordScore << " is short of " << gm.maxScore << " x 0.75";
  const int next = n + 1;
  // After the last level there is no next one to record, so the stored maximum is expected to read
  // 0.
  EXPECT_EQ(st.getInt("MAX_UNLOCKED_LVL"), next <= StaticStrings::LevelsCount ? next : 0);
  // A set, because the two sources can name the same level: castle 10 expects 11 and 21, while
  // castle 20 expects just 21, its next level and the opened world being one.
  std::set<int> unlocked = {next};
  if (castle && worldUnlockedBy(n) > 0) unlocked.insert(worldUnlockedBy(n));
  EXPECT_EQ(unlockedLevels(st), unlocked);
}

// Every castle ships with its fight, so the unlocking of each world is played, not only asserted.
TEST(ReplayFiles, EveryCastleHasAReplay) {
  const auto levels = replayLevels();
  for (int n = 10; n <= StaticStrings::LevelsCount; n += 10)
    EXPECT_TRUE(std::find(levels.begin(), levels.end(), n) != levels.end()) << stem(n);
}

// The folder is read when the tests are registered, so adding a script adds a test. Each is named
// after its file, which lets a single level be picked by a filter.
INSTANTIATE_TEST_SUITE_P(Levels, Replay, ::testing::ValuesIn(replayLevels()),
                         [](const ::testing::TestParamInfo<int>& i) { return stem(i.param); });

TEST(ReplayFiles, LevelOneShipsWithARecord) {
  const auto levels = replayLevels();
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front(), 1);
  for (int n : levels) EXPECT_TRUE(std::filesystem::exists(kReplays / (stem(n) + ".json"))) << stem(n);
}

TEST(LevelBotScript, EveryKeyChangeLandsOnItsFrame) {
  // The frames sit on and around whole seconds, where rounding matters most. At 60 frames a
  // second, frame 1 is written as 0.016, later than frame 0 and no later than 1/60 = 0.01667.
  for (long long frame : {0LL, 1LL, 2LL, 59LL, 60LL, 61LL, 599LL, 600LL, 12345LL}) {
    auto script = InputScript::parse(levelbot::frameTime(frame) + " down right\n");
    ASSERT_TRUE(script) << frame;
    const double fps = LevelSession::kFramesPerSecond;
    if (frame > 0) {
      // The frame before must apply no change and the frame itself exactly one. Frame 0 has none
      // before it, so only the second half is checked there.
      EXPECT_EQ(script->apply(static_cast<double>(frame - 1) / fps), 0u) << frame;
    }
    EXPECT_EQ(script->apply(static_cast<double>(frame) / fps), 1u) << frame;
  }
}

// One small map and whether the bot should get through it; the name becomes part of the test's
// name, so it keeps to letters and digits.
struct BotCase {
  const char* name;
  std::string tmx;
  bool finishes;
};

class LevelBotOn : public ::testing::TestWithParam<BotCase> {};

// Finds a way where there is one (and its script replays through sim to the stored result); says why not
// where a wall up to the sky leaves none.
TEST_P(LevelBotOn, FinishesExactlyWhenThereIsAWay) {
  const auto dir = std::filesystem::temp_directory_path() / ("hq-levelbot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string map = (dir / "map.tmx").string(), input = (dir / "input.txt").string();
  // The stream is a temporary, closed at the end of this statement, so the map is fully written
  // before the bot opens it.
  std::ofstream(map) << GetParam().tmx;
  levelbot::BotOptions o;
  // The map is played as level 1, which is why the result is looked up as POINTS1 at the end.
  o.maps = LevelSession::levelFiles(map, 1);
  o.jobs = 2;
  o.stallSteps = kTestStallSteps;
  // The search looks a single macro ahead, or two where the bot itself asks for a closer look, as
  // it does near the pole.
  o.depth = 1;
  const levelbot::BotResult r = levelbot::solve(o);
  std::ofstream(input) << levelbot::scriptFor(r.plan);
  sim::SimOptions so;
  so.mapFile = map;
  so.inputFile = input;
  so.seconds = static_cast<double>(r.finishFrame) / LevelSession::kFramesPerSecond + kResultSeconds;
  // The replay runs for an unfinished plan too, but its outcome is then left unread.
  const sim::Outcome out = sim::runSim(so);
  // Cleared before the assertions, as a failing one leaves the function and would leave the
  // directory behind.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(r.finished, GetParam().finishes) << r.why;
  if (!r.finished) {
    // The reason matters too: the bot must give up because it stalls, here at the seventh step in
    // a row without gain, and not because it ran out of time or every move died.
    EXPECT_EQ(r.why, "no progress");
    return;
  }
  ASSERT_EQ(out.exitCode, 0) << out.err;
  auto j = parseJson(out.out);
  ASSERT_TRUE(j);
  EXPECT_TRUE((*j)["player"]["levelFinished"].get<bool>());
  EXPECT_FALSE((*j)["player"]["isDead"].get<bool>());
  // The replay must reach the very score the bot counted, both in the running game and in the
  // store.
  EXPECT_EQ((*j)["registry"]["score"].get<int>(), r.score);
  EXPECT_EQ((*j)["store"]["POINTS1"].get<int>(), r.score);
}

using test::floorBox;
using test::layer;
using test::obj;
using test::tmxMap;
const std::string kPlayer = layer("player", obj(3, 15));
const std::string kFlag = layer("finish", obj(40, 3, 1, 13));

// In the first map the floor breaks off at 14 and 27 and goes on at 17 and 30, so two gaps have to
// be jumped. The second puts a wall at 20, between the start at 3 and the flag at 40. The third
// keeps that wall but adds a pipe down at 10 and a way back up at 25, short of the flag at 34.
INSTANTIATE_TEST_SUITE_P(
    Maps, LevelBotOn,
    ::testing::Values(
        BotCase{"Pits",
                tmxMap(60, layer("physics", floorBox(0, 14) + floorBox(17, 27) + floorBox(30, 60)) + kPlayer + kFlag),
                true},
        BotCase{"SkyHighWall", tmxMap(60, layer("physics", floorBox(0, 60) + obj(20, 0, 1, 17)) + kPlayer + kFlag),
                false},
        // The wall leaves one way on: down the pipe he stands on, through the bonus area and out of its
        // pipe, which brings him up past the wall.
        BotCase{"WayRoundThroughTheBonusArea",
                tmxMap(70, layer("physics", floorBox(0, 40) + obj(20, 0, 1, 17) + obj(10, 15, 2, 2) +
                                                obj(25, 15, 2, 2) + floorBox(41, 70) + obj(41, 0, 1, 17) +
                                                obj(69, 0, 1, 17) + obj(60, 15, 2, 2)) +
                               layer("hidden_bonus_level", obj(41, 0, 1, 1, "isHiddenBonus", "under") +
                                                               obj(10, 15, 1, 1, "enter") + obj(25, 15, 1, 1, "spawn") +
                                                               obj(45, 4, 1, 1, "fall") + obj(60, 15, 1, 1, "exit")) +
                               layer("player", obj(10.5, 12)) + layer("finish", obj(34, 3, 1, 13))),
                true}),
    [](const ::testing::TestParamInfo<BotCase>& i) { return std::string(i.param.name); });

}  // namespace
