// The program itself, run as a user runs it: refusals exit 2 with a reason on stderr and nothing on stdout,
// and they come at once instead of after a hang, a memory blow-up or a run that looked fine.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../game/ProgramRun.h"
#include "../game/SimTestUtil.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "settings/StaticStrings.h"

using namespace hq::test;

namespace {

// AddressSanitizer reserves terabytes of address space up front, so a cap on it would stop every run;
// there the time limit alone catches an unbounded read.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kMemoryCap = "";
#else
constexpr const char* kMemoryCap = "ulimit -v 4000000; ";
#endif

/// Runs the program with a time limit and a memory cap, so a fault shows as a failed case, not a stuck machine.
/// `env` (assignments like "A=1 B=2") overrides the dummy drivers.
Ran hopquill(const TempDir& dir, const std::vector<std::string>& args, const std::string& env = "") {
  return runProgram(std::string(kMemoryCap) + "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " timeout 20",
                    HQ_BINARY, args, dir.path());
}

const std::string kLevel01 = std::string(HQ_SOURCE_DIR) + "/data/Maps/level01.tmx";

TEST(CommandLine, UnusableArgumentsAreRefusedAtOnce) {
  TempDir dir;
  const std::string fifo = dir.sub("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit, and a valid script otherwise (blank), so only the size can refuse it.
  const std::string big = dir.sub("big.txt");
  {
    std::ofstream f(big, std::ios::binary);
    const std::string spaces(1 << 20, ' ');
    for (int i = 0; i < 64; ++i) f << spaces;
    f << ' ';
  }
  std::filesystem::create_directories(dir.sub("folder"));
  struct Case {
    std::vector<std::string> args;
    std::string says;  ///< a piece of the reason on stderr
  };
  const Case cases[] = {
      {{"check-map", ""}, "empty"},
      {{"check-map", dir.sub("folder")}, "folder"},
      {{"sim", "--map", "", "--level", "1", "--seconds", "0"}, "empty"},
      {{"sim", "--level", "1", "--seconds", "0", "--input", ""}, "empty"},
      {{"sim", "--level", "1", "--seconds", "0", "--trace", ""}, "empty"},
      {{"check-map", dir.sub("missing.tmx")}, "missing.tmx"},
      {{"sim", "--level", "1", "--seconds", "0", "--input", "/dev/zero"}, "/dev/zero"},
      {{"sim", "--level", "1", "--seconds", "0", "--input", fifo}, "fifo"},
      {{"sim", "--level", "1", "--seconds", "0", "--input", big}, "64 MiB"},
      {{"--input", "/dev/zero"}, "/dev/zero"},
      {{"--record", ""}, "empty"},
      {{"--record", "/dev/full"}, "/dev/full"},
      {{"sim", "--level", "1", "--seconds", "0.2", "--trace", "/dev/full"}, "/dev/full"},
      {{"sim", "--level", "1", "--seconds", "0", "--seed", "-1"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"sim", "--level", "1", "--seconds", ""}, "--seconds"},
      {{"sim", "--level", "1", "--seconds", "nan"}, "--seconds"},
      {{"sim", "--level", "1", "--seconds", "inf"}, "--seconds"},
      {{"sim", "--level", "1", "--seconds", "1s"}, "--seconds"},
      {{"gallery", "--png", dir.sub("no-such-folder/gallery.png")}, "gallery.png"},
      {{"gallery", "--png", dir.sub("folder")}, "folder"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += " [" + a + "]";
    SCOPED_TRACE(line);
    const Ran r = hopquill(dir, c.args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out.substr(0, 200);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(CommandLine, EveryLevelShipsAndALevelPastTheLastIsRefused) {
  for (int n = 1; n <= hq::StaticStrings::LevelsCount; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/data/Maps/level%02d.tmx", n);
    EXPECT_TRUE(std::filesystem::exists(std::string(HQ_SOURCE_DIR) + name)) << name;
  }
  const std::string past = std::to_string(hq::StaticStrings::LevelsCount + 1);
  const std::string range = "1 to " + std::to_string(hq::StaticStrings::LevelsCount);
  TempDir dir;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--level", past, "--data-dir", dir.sub("data")},
                                               std::vector<std::string>{"sim", "--level", past, "--seconds", "0"}}) {
    SCOPED_TRACE(args.front());
    const Ran r = hopquill(dir, args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out.substr(0, 200);
    EXPECT_NE(r.err.find(past), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(range), std::string::npos) << r.err;
  }
}

TEST(CommandLine, CheckMapOfAnEmptyNameIsARefusalInProcessToo) {
  const auto o = hq::sim::checkMap("");
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_TRUE(o.out.empty());
  EXPECT_NE(o.err.find("empty"), std::string::npos) << o.err;
}

TEST(CommandLine, CheckedArgumentsStillAcceptWhatTheyShould) {
  TempDir dir;
  const std::string script = dir.file("input.txt", "0.1 down right\n");
  const Ran map = hopquill(dir, {"check-map", kLevel01});
  EXPECT_EQ(map.exitCode, 0) << map.err;
  EXPECT_EQ(map.out.front(), '{');
  const Ran sim = hopquill(dir, {"sim", "--level", "1", "--seconds", "0.5", "--seed", "18446744073709551615", "--input",
                                 script, "--trace", dir.sub("trace.jsonl")});
  EXPECT_EQ(sim.exitCode, 0) << sim.err;
  // One line per frame after the first and one for the end: 30 frames.
  const std::string trace = slurp(dir.sub("trace.jsonl"));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 30);
  // Level numbers are decimal: a leading zero is not octal.
  for (const auto& [given, level] : {std::pair{"08", 8}, std::pair{"010", 10}}) {
    const Ran r = hopquill(dir, {"sim", "--level", given, "--seconds", "0"});
    ASSERT_EQ(r.exitCode, 0) << given << ": " << r.err;
    EXPECT_EQ(hq::parseJson(r.out)->at("registry").at("CurrentLevel"), level) << given;
  }
}

// Without a sound card the sound library used to print eight lines of its own before ours.
TEST(CommandLine, StartingWithoutASoundCardSaysSoInOneLine) {
  TempDir dir;
  const Ran r = hopquill(dir,
                         {"--level", "1", "--software", "--data-dir", dir.sub("data"), "--screenshot",
                          dir.sub("shot.png"), "--frames", "2"},
                         "SDL_AUDIODRIVER=alsa");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
  EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
}

// Times off the frame starts, so a recording that only copied the script would show.
const char* const kPlayedKeys =
    "0.51 down right\n1.013 down jump\n1.3 up jump\n1.35 down fire\n1.41 up fire\n2.0 down jump\n"
    "2.07 up right\n2.2 up jump\n2.5 down left\n3.02 up left\n3.1 down right\n";

hq::sim::SimOptions levelRun(const std::string& input) {
  hq::sim::SimOptions o;
  o.mapFile = kLevel01;
  o.inputFile = input;
  o.seconds = 4;
  return o;
}

// What sim hears from a script, recorded, replays to the very same state; keys lead somewhere, so a
// recording that lost or moved one would not.
TEST(CommandLine, ARecordedRunReplaysThroughSimToTheSameState) {
  TempDir dir;
  const std::string played = dir.file("played.txt", kPlayedKeys);
  hq::InputRecorder recorder;
  ASSERT_TRUE(recorder.open(dir.sub("recorded.txt")));
  hq::Input::setListener(&recorder);
  const hq::sim::Outcome original = hq::sim::runSim(levelRun(played));
  hq::Input::setListener(nullptr);
  recorder.close();
  ASSERT_EQ(original.exitCode, 0) << original.err;
  EXPECT_NE(slurp(dir.sub("recorded.txt")), kPlayedKeys);
  const hq::sim::Outcome replayed = hq::sim::runSim(levelRun(dir.sub("recorded.txt")));
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(replayed.out, original.out);
  const hq::sim::Outcome idle = hq::sim::runSim(levelRun(dir.file("none.txt", "")));
  EXPECT_NE(idle.out, original.out) << "the keys changed the run";
}

// The window records what it plays; sim replays the recording as it replays the keys that were played.
TEST(CommandLine, TheWindowRecordsTheKeysOfTheLevelForSim) {
  TempDir dir;
  const std::string played = dir.file("played.txt", kPlayedKeys);
  const Ran window =
      hopquill(dir, {"--map", kLevel01, "--software", "--no-sound", "--data-dir", dir.sub("data"), "--input", played,
                     "--record", dir.sub("recorded.txt"), "--screenshot", dir.sub("shot.png"), "--frames", "200"});
  ASSERT_EQ(window.exitCode, 0) << window.err;
  const std::string recorded = slurp(dir.sub("recorded.txt"));
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), '\n'), 12) << recorded;
  const Ran fromKeys = hopquill(dir, {"sim", "--map", kLevel01, "--seconds", "4", "--input", played});
  const Ran fromRecording =
      hopquill(dir, {"sim", "--map", kLevel01, "--seconds", "4", "--input", dir.sub("recorded.txt")});
  ASSERT_EQ(fromKeys.exitCode, 0) << fromKeys.err;
  EXPECT_EQ(fromRecording.exitCode, 0) << fromRecording.err;
  EXPECT_EQ(fromRecording.out, fromKeys.out);
}

TEST(CommandLine, ARecordingThatCannotBeWrittenIsRefusedBeforeTheWindowOpens) {
  TempDir dir;
  const std::string missing = dir.sub("no-such-folder/keys.txt");
  for (const std::string& target : {dir.path(), missing}) {
    SCOPED_TRACE(target);
    const Ran r = hopquill(dir, {"--map", kLevel01, "--software", "--no-sound", "--data-dir", dir.sub("data"),
                                 "--record", target, "--screenshot", dir.sub("shot.png"), "--frames", "2"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(r.err.rfind("hopquill: --record cannot write " + target + " (", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "nothing else ran: " << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.sub("shot.png")));
  }
}

// The recording is of one level: keys after its end are not part of it.
TEST(CommandLine, TheRecordingEndsWithTheLevel) {
  TempDir dir;
  const std::string map = dir.file(
      "short.tmx",
      tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, 15)) + layer("finish", obj(12, 3, 1, 13))));
  const std::string played = dir.file("played.txt", "0 down right\n2.5 up right\n2.6 down jump\n2.7 up jump\n");
  const Ran window =
      hopquill(dir, {"--map", map, "--software", "--no-sound", "--data-dir", dir.sub("data"), "--input", played,
                     "--record", dir.sub("recorded.txt"), "--screenshot", dir.sub("shot.png"), "--frames", "180"});
  ASSERT_EQ(window.exitCode, 0) << window.err;
  const std::string recorded = slurp(dir.sub("recorded.txt"));
  EXPECT_EQ(recorded.substr(recorded.find('\n') + 1), "0.000000 down right\n");
}

}  // namespace

TEST(CommandLine, SimFromTheMenuStartsWhereAPlayerStartsAndKnowsTheMenuKeys) {
  TempDir dir;
  const std::string keys = dir.file("keys.txt", "0.2 down enter\n0.25 up enter\n0.4 click 368 556\n");
  const Ran r = hopquill(dir, {"sim", "--from-menu", "--seconds", "1", "--input", keys});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string err;
  const auto j = hq::parseJson(r.out, &err);
  ASSERT_TRUE(j.has_value()) << err;
  EXPECT_EQ((*j)["scene"], "GameScene");
  EXPECT_EQ((*j)["registry"]["CurrentLevel"], 1);

  const Ran idle = hopquill(dir, {"sim", "--from-menu", "--seconds", "0.2"});
  ASSERT_EQ(idle.exitCode, 0) << idle.err;
  const auto title = hq::parseJson(idle.out, &err);
  ASSERT_TRUE(title.has_value()) << err;
  EXPECT_EQ((*title)["scene"], "MenuScene");
  EXPECT_EQ((*title)["menus"]["panels"], hq::Json::array({"MenuGUI"}));

  // The menu keys belong to menu runs only; a level run keeps its key list, and a bad click is refused.
  const std::string menuKeys = dir.file("menu.txt", "0.1 down enter\n");
  const Ran level = hopquill(dir, {"sim", "--level", "1", "--seconds", "0", "--input", menuKeys});
  EXPECT_EQ(level.exitCode, 2);
  EXPECT_TRUE(level.out.empty());
  EXPECT_NE(level.err.find("unknown key 'enter'"), std::string::npos) << level.err;
  const std::string badClick = dir.file("click.txt", "0.1 click 12\n");
  const Ran bad = hopquill(dir, {"sim", "--from-menu", "--seconds", "0", "--input", badClick});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.out.empty());
  EXPECT_NE(bad.err.find("expected 'TIME click X Y'"), std::string::npos) << bad.err;
}
