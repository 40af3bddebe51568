/*
 * Checks that key events heard through the Input listener become script lines which the script
 * player can read back. A recorder is opened on a temp file and set as listener, the fixture
 * begins frames and feeds keys, and the text is compared after close. Time stamps follow the
 * number of frames begun, so a key has to be fed after its own frame has begun. Input and Log keep
 * their state between tests, so the fixture puts both back.
 */
#include "../../game/ProgramRun.h"
#include "platform/input/InputRecorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Log.h"
#include "platform/input/InputScript.h"

namespace hq {
namespace {

using hq::test::slurp;

// The lines after the header.
std::string body(const std::string& text) { return text.substr(text.find('\n') + 1); }

class InputRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::reset();
    Log::setEcho(false);
    Log::setCapture(true);
    Log::clearCaptured();
    // The process id keeps test processes that run at the same time off each other's file.
    path = (std::filesystem::temp_directory_path() / ("hq-recorder-" + std::to_string(::getpid()) + ".txt")).string();
  }
  void TearDown() override {
    // The recorder was a local of the test body and is gone by now, so the listener is cleared
    // before Input is touched again.
    Input::setListener(nullptr);
    Input::reset();
    Log::setCapture(false);
    Log::setEcho(true);
    std::filesystem::remove(path);
  }
  // Runs frames until `index` has begun, as the engine does.
  void toFrame(int index) {
    // `frame` starts at -1, so toFrame(0) begins exactly one frame. An index already reached
    // begins none, which lets two steps share a frame and its time stamp.
    while (frame < index) {
      Input::beginFrame();
      ++frame;
    }
  }
  void start(InputRecorder& r) {
    ASSERT_TRUE(r.open(path));
    Input::setListener(&r);
    toFrame(0);
  }
  std::string path;
  int frame = -1;
};

TEST_F(InputRecorderTest, KeysAreWrittenAtTheirFrameByWhatTheyDo) {
  struct Step {
    int frame;
    Key key;
    bool down;
  };
  struct Case {
    const char* what;
    bool menu;
    std::vector<Step> steps;
    std::string expected;
    int warnings;
  };
  // Times are frame / 60 cut to six decimals, not rounded: frame 1 is 0.016666 and frame 61 is
  // 1.016666. Rounded up to 0.016667, a line would lie past the clock of its own frame on
  // playback.
  const std::vector<Case> cases = {
      {"the script keys",
       false,
       {{0, Key::Right, true}, {3, Key::Space, true}, {5, Key::Space, false}, {61, Key::Right, false}},
       "0.000000 down right\n0.050000 down jump\n0.083333 up jump\n1.016666 up right\n",
       0},
      {"x fires as z does; two fire keys are one script key",
       false,
       {{1, Key::X, true}, {2, Key::Z, true}, {3, Key::X, false}, {4, Key::Z, false}, {6, Key::X, true}},
       "0.016666 down fire\n0.066666 up fire\n0.100000 down fire\n",
       0},
      {"keys that drive nothing are left out quietly",
       false,
       {{0, Key::Q, true}, {1, Key::Q, false}, {2, Key::F5, true}},
       "",
       0},
      {"a level script has no pause key: left out, said once",
       false,
       {{0, Key::Escape, true}, {1, Key::Escape, false}, {2, Key::Escape, true}, {3, Key::Down, true}},
       "0.050000 down down\n",
       1},
      {"a menu script has the menu keys",
       true,
       {{0, Key::Escape, true}, {1, Key::Escape, false}, {2, Key::Enter, true}, {2, Key::Up, true}, {3, Key::P, true}},
       "0.000000 down escape\n0.016666 up escape\n0.033333 down enter\n0.033333 down up\n0.050000 down pause\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::reset();
    Log::clearCaptured();
    // The first case ends at frame 61. Without this, start would begin no frame for the next case
    // and its steps would all fall into one frame.
    frame = -1;
    InputRecorder r(c.menu);
    start(r);
    for (const Step& s : c.steps) {
      toFrame(s.frame);
      if (s.down)
        Input::keyDown(s.key);
      else
        Input::keyUp(s.key);
    }
    r.close();
    EXPECT_EQ(body(r.text()), c.expected);
    EXPECT_EQ(slurp(path), r.text()) << "the file holds every line";
    EXPECT_EQ(static_cast<int>(Log::captured().size()), c.warnings);
    // The parser gets the same menu flag as the recorder, since names such as escape are known to
    // menu scripts only.
    EXPECT_TRUE(InputScript::parse(r.text(), nullptr, c.menu)) << "the script player reads it";
  }
}

TEST_F(InputRecorderTest, RebindKeysAreWrittenAsTheScriptKeyOfTheirAction) {
  KeyBindings b = KeyBindings::defaults();
  b.clearAction(Action::Jump);
  b.bind(Key::W, Action::Jump);
  Input::setBindings(b);
  InputRecorder r;
  start(r);
  Input::keyDown(Key::W);
  Input::keyDown(Key::Space);  // no longer a jump
  toFrame(2);
  Input::keyUp(Key::W);
  r.close();
  EXPECT_EQ(body(r.text()), "0.000000 down jump\n0.033333 up jump\n");
}

TEST_F(InputRecorderTest, FocusLossReleasesAreRecordedAndCloseStopsIt) {
  InputRecorder r;
  start(r);
  Input::keyDown(Key::Left);
  Input::keyDown(Key::Z);
  toFrame(10);
  Input::releaseAll();
  toFrame(11);
  ASSERT_TRUE(r.recording());
  r.close();
  EXPECT_FALSE(r.recording());
  Input::keyDown(Key::Right);
  r.close();
  // Frame 10 gives 10 / 60 = 0.166666. releaseAll need not follow the order of the presses: fire
  // goes up before left here.
  EXPECT_EQ(body(r.text()), "0.000000 down left\n0.000000 down fire\n0.166666 up fire\n0.166666 up left\n");
  EXPECT_EQ(slurp(path), r.text());
}

// Each frame's lines are fed by the script player on that frame and no other, however long the run.
TEST_F(InputRecorderTest, ReplayFeedsEveryLineOnItsOwnFrame) {
  InputRecorder r;
  start(r);
  std::vector<int> frames;
  // Every 997th frame of four hours at 60 frames a second: 1, 998, 1995 and so on up to 863403,
  // far enough for a rounding error in the time stamps to show.
  for (int f = 1; f < 4 * 60 * 60 * 60; f += 997) frames.push_back(f);
  for (int f : frames) {
    toFrame(f);
    Input::keyDown(Key::Right);
    Input::keyUp(Key::Right);
  }
  r.close();
  Input::setListener(nullptr);
  auto script = InputScript::parse(r.text());
  ASSERT_TRUE(script);
  ASSERT_EQ(script->events().size(), 2 * frames.size());
  for (int f : frames) {
    SCOPED_TRACE(f);
    // One frame early nothing may be due; on the frame itself both the down and the up are.
    EXPECT_EQ(script->apply(static_cast<double>(f - 1) / 60), 0u);
    EXPECT_EQ(script->apply(static_cast<double>(f) / 60), 2u);
  }
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenIsRefused) {
  InputRecorder r;
  std::string error;
  const std::string dir = std::filesystem::temp_directory_path().string();
  EXPECT_FALSE(r.open(dir, &error));
  // rfind with position 0 is a prefix test; the reason in the brackets comes from the system and
  // is not pinned down.
  EXPECT_EQ(error.rfind("cannot write " + dir + " (", 0), 0u) << error;
  EXPECT_FALSE(r.recording());
  EXPECT_FALSE(r.open("/nonexistent-folder/keys.txt", &error));
  EXPECT_NE(error.find("/nonexistent-folder/keys.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace hq
