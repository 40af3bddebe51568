/*
 * Checks the script player from text to game input. parse turns lines of time, action and key into
 * events sorted by time, or gives an empty result and an error naming the line; load does the same
 * for a file and puts the path in front. apply(now) then feeds the events that have come due into
 * the global Input state and moves on, so each is fed once until rewind. A frame has a fixed
 * order: Input::beginFrame, apply, then the questions about pressed, released and held.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace hq {
namespace {

// Input is global, so a key left down by one script would hide the press edge of the next test;
// hence the reset on both sides.
class InputScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
};

TEST_F(InputScriptTest, ParsesCommentsBlanksTabsAndCrlfAndSortsStably) {
  const std::string text =
      "# warm-up\r\n"
      "\n"
      "   \t\n"
      "  # indented comment\n"
      "1.5 up right\r\n"
      "0   down\tright\n"
      "0.25 down jump\n"
      "0.25 up jump\n"  // same time as the line above: stays after it
      "1e-1 down fire\n"
      "2 down left";  // no final newline
  // A marker value: a successful parse must leave the caller's string alone.
  std::string error = "untouched";
  const auto s = InputScript::parse(text, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(error, "untouched");
  const std::vector<ScriptEvent> want = {{0, true, Key::Right, 6},    {0.1, true, Key::Z, 9},
                                         {0.25, true, Key::Space, 7}, {0.25, false, Key::Space, 8},
                                         {1.5, false, Key::Right, 5}, {2, true, Key::Left, 10}};
  EXPECT_EQ(s->events(), want);
  EXPECT_DOUBLE_EQ(s->endTime(), 2.0);
}

TEST_F(InputScriptTest, KeyNamesMapToTheGameKeys) {
  const std::map<std::string, Key> want = {
      {"left", Key::Left}, {"right", Key::Right}, {"down", Key::Down}, {"jump", Key::Space}, {"fire", Key::Z}};
  for (const auto& [name, key] : want) EXPECT_EQ(InputScript::keyForName(name), key) << name;
  // Names match exactly, including case and spaces. `up` is an action word here and names no key
  // unless the script is a menu script.
  for (const char* bad : {"up", "space", "z", "Jump", "", "fire "}) EXPECT_FALSE(InputScript::keyForName(bad)) << bad;
}

TEST_F(InputScriptTest, EmptyAndCommentOnlyScriptsAreValid) {
  for (const char* text : {"", "\n\n", "# nothing\n#\n"}) {
    const auto s = InputScript::parse(text);
    // An empty script is a valid result with no events, which differs from the empty optional of a
    // failed parse; having nothing to feed, it is finished before the first apply.
    ASSERT_TRUE(s) << text;
    EXPECT_TRUE(s->events().empty());
    EXPECT_TRUE(s->finished());
    EXPECT_EQ(s->endTime(), 0);
  }
}

TEST_F(InputScriptTest, BadLinesNameTheLineAndTheProblem) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"0.5 down jump\nabc down jump", "line 2: bad time 'abc'"},
      {"1.0.0 down jump", "line 1: bad time '1.0.0'"},
      {"0x10 down jump", "line 1: bad time '0x10'"},
      {"+1 down jump", "line 1: bad time '+1'"},
      {"1s down jump", "line 1: bad time '1s'"},
      {"1e400 down jump", "line 1: bad time '1e400'"},
      {"-1 down jump", "line 1: time '-1' is negative"},
      {"-0.001 up left", "line 1: time '-0.001' is negative"},
      {"nan down jump", "line 1: time 'nan' is not a finite number"},
      {"inf up left", "line 1: time 'inf' is not a finite number"},
      {"1 press jump", "line 1: unknown action 'press' (expected down or up)"},
      {"# ok\n\n  \n1 Down jump", "line 4: unknown action 'Down' (expected down or up)"},
      {"1 down space", "line 1: unknown key 'space' (expected left, right, down, jump or fire)"},
      {"1 up up", "line 1: unknown key 'up' (expected left, right, down, jump or fire)"},
      {"1 down jump now", "line 1: unexpected extra field 'now' (expected 'TIME ACTION KEY')"},
      {"1 down jump # tap", "line 1: unexpected extra field '#' (expected 'TIME ACTION KEY')"},
      {"0 down left\r\n1 down", "line 2: expected 'TIME ACTION KEY', missing key"},
      {"0 down left\n\n\n7", "line 4: expected 'TIME ACTION KEY', missing action and key"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto s = InputScript::parse(c.text, &error);
    EXPECT_FALSE(s) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_FALSE(InputScript::parse(c.text)) << "no error sink: " << c.text;
  }
}

// One simulated run: frame f sees clock `now(f)`; records the frames where each action changed.
struct Trace {
  // An action that never changed has no entry, so `at` in the test throws instead of passing on an
  // empty list.
  std::map<Action, std::vector<int>> pressed, released;
  std::map<Action, bool> heldAtEnd;
};

// The script is taken by reference because apply moves its position forward; a caller that wants a
// second run has to pass a fresh copy.
Trace simulate(InputScript& s, int frames, bool accumulateClock) {
  Trace t;
  double clock = 0;
  for (int f = 0; f < frames; ++f) {
    Input::beginFrame();
    // A running sum collects rounding errors and may differ from f / 60 in the last bits. An event
    // at exactly 1 second must still land on frame 60 with either clock.
    const double now = accumulateClock ? clock : f * (1.0 / 60.0);
    s.apply(now);
    clock += 1.0 / 60.0;
    for (Action a : kAllActions) {
      if (Input::pressed(a)) t.pressed[a].push_back(f);
      if (Input::released(a)) t.released[a].push_back(f);
    }
  }
  for (Action a : kAllActions) t.heldAtEnd[a] = Input::held(a);
  return t;
}

TEST_F(InputScriptTest, EventsFireOnTheFirstFrameAtOrAfterTheirTime) {
  const auto script = InputScript::parse(
      "0 down right\n"
      "0.02 down fire\n"  // between frames 1 (0.0167) and 2 (0.0333)
      "0.05 down jump\n"  // exactly frame 3
      "0.05 up jump\n"    // a tap: pressed and released in frame 3
      "0.5 up right\n"    // exactly frame 30
      "0.9 up fire\n"     // frame 54
      "1 down left\n");   // exactly frame 60
  ASSERT_TRUE(script);
  // The frame clock may be a product or a running sum of 1/60; both land on the same frames.
  for (bool accumulate : {false, true}) {
    SCOPED_TRACE(accumulate ? "running sum clock" : "product clock");
    Input::reset();
    // The parsed script stays untouched; each clock gets a copy that starts at the first event.
    InputScript s = *script;
    const Trace t = simulate(s, 70, accumulate);
    EXPECT_EQ(t.pressed.at(Action::Right), std::vector<int>{0});
    EXPECT_EQ(t.released.at(Action::Right), std::vector<int>{30});
    EXPECT_EQ(t.pressed.at(Action::Fire), std::vector<int>{2});
    EXPECT_EQ(t.released.at(Action::Fire), std::vector<int>{54});
    EXPECT_EQ(t.pressed.at(Action::Jump), std::vector<int>{3});
    EXPECT_EQ(t.released.at(Action::Jump), std::vector<int>{3});
    EXPECT_EQ(t.pressed.at(Action::Left), std::vector<int>{60});
    EXPECT_FALSE(t.heldAtEnd.at(Action::Jump));
    EXPECT_TRUE(t.heldAtEnd.at(Action::Left));
    EXPECT_TRUE(s.finished());
  }
}

TEST_F(InputScriptTest, ApplyFeedsEachEventOnceAndCountsThem) {
  auto s = InputScript::parse("0 down jump\n0.1 down jump\n0.1 down right\n0.2 up jump\n");
  ASSERT_TRUE(s);
  Input::beginFrame();
  EXPECT_EQ(s->apply(0), 1u);
  EXPECT_TRUE(Input::pressed(Action::Jump));
  Input::beginFrame();
  EXPECT_EQ(s->apply(0), 0u);  // nothing new
  // Both events at 0.1 are due by 0.15. The count is of events fed, so the repeated jump down is
  // included although it causes no press.
  EXPECT_EQ(s->apply(0.15), 2u);
  EXPECT_FALSE(Input::pressed(Action::Jump));  // a down for a key already down is no new press
  EXPECT_TRUE(Input::pressed(Action::Right));
  EXPECT_FALSE(s->finished());
  Input::beginFrame();
  // A big jump of the clock skips nothing: the event at 0.2 is fed late.
  EXPECT_EQ(s->apply(100), 1u);
  EXPECT_TRUE(Input::released(Action::Jump));
  EXPECT_TRUE(s->finished());
  EXPECT_EQ(s->apply(200), 0u);

  s->rewind();
  EXPECT_FALSE(s->finished());
  // The script never lets go of Right, so it is still down from the first pass and has to be
  // cleared before the replay.
  Input::reset();
  Input::beginFrame();
  EXPECT_EQ(s->apply(0.1), 3u);
  EXPECT_TRUE(Input::held(Action::Jump));
}

TEST_F(InputScriptTest, EqualTimesKeepFileOrder) {
  // up-then-down leaves the key held; down-then-up is a tap.
  struct Case {
    const char* text;
    bool pressed, released, held;
  };
  // In the first case the up finds Jump not held and does nothing, then the down holds it. In the
  // third the up at 2 is not yet due at time 1, so Jump stays held.
  for (const Case& c :
       {Case{"1 up jump\n1 down jump\n", true, false, true}, Case{"1 down jump\n1 up jump\n", true, true, false},
        Case{"2 up jump\n1 down jump\n", true, false, true}}) {
    Input::reset();
    auto s = InputScript::parse(c.text);
    ASSERT_TRUE(s) << c.text;
    Input::beginFrame();
    s->apply(1);
    if (std::string(c.text).starts_with("2")) {
      // Sorted by time first: the down at 1 comes before the up at 2.
      EXPECT_EQ(s->events().front().line, 2);
    }
    EXPECT_EQ(Input::pressed(Action::Jump), c.pressed) << c.text;
    EXPECT_EQ(Input::released(Action::Jump), c.released) << c.text;
    EXPECT_EQ(Input::held(Action::Jump), c.held) << c.text;
  }
}

TEST_F(InputScriptTest, LongScriptsSortStablyByTime) {
  // Enough lines that an unstable sort would reorder equal times.
  std::string text;
  for (int i = 0; i < 200; ++i) text += (i % 3 == 0 ? "2" : i % 3 == 1 ? "1" : "0.5") + std::string(" down jump\n");
  const auto s = InputScript::parse(text);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->events().size(), 200u);
  for (size_t i = 1; i < s->events().size(); ++i) {
    const ScriptEvent &a = s->events()[i - 1], &b = s->events()[i];
    ASSERT_TRUE(a.time < b.time || (a.time == b.time && a.line < b.line)) << "at " << i;
  }
}

TEST_F(InputScriptTest, LoadReportsThePathWithTheProblem) {
  const auto dir = std::filesystem::temp_directory_path() / ("hq_input_script_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.txt").string(), bad = (dir / "bad.txt").string();
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before load opens it.
  std::ofstream(good) << "# run right and jump\n0 down right\n0.5 down jump\n";
  std::ofstream(bad) << "0 down right\n0.5 down jmp\n";

  std::string error;
  const auto s = InputScript::load(good, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->events().size(), 2u);
  EXPECT_FALSE(InputScript::load(bad, &error));
  EXPECT_EQ(error, bad + ": line 2: unknown key 'jmp' (expected left, right, down, jump or fire)");
  const std::string missing = (dir / "missing.txt").string();
  EXPECT_FALSE(InputScript::load(missing, &error));
  EXPECT_EQ(error, missing + ": cannot read file");
  // On some systems a folder can be opened and only reading it fails, so a successful open is not
  // enough.
  EXPECT_FALSE(InputScript::load(dir.string(), &error));  // a folder is not a script
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hq
