// The options page's choices: kept across restarts, and forgiving jumps changing only what they say.
#include <gtest/gtest.h>

#include <fstream>

#include "SimTestUtil.h"
#include "flow/MenuPanels.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "session/LevelSession.h"
#include "settings/Options.h"
#include "settings/Prefs.h"

using namespace hq;
using namespace hq::test;

namespace {

struct Frame {
  double t, y, vy;
  int feet;
};

std::vector<Frame> trace(const TempDir& dir, const std::string& map, const std::string& input, double seconds,
                         bool forgiving) {
  sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", map);
  o.inputFile = dir.file("in.txt", input.empty() ? "\n" : input);
  o.seconds = seconds;
  o.traceFile = dir.sub("trace.jsonl");
  if (forgiving) o.sets = {"FORGIVING_JUMPS=1"};
  EXPECT_EQ(sim::runSim(o).exitCode, 0);
  std::ifstream in(o.traceFile);
  std::vector<Frame> frames;
  for (std::string line; std::getline(in, line);) {
    const Json j = *parseJson(line);
    const Json& p = j.at("player");
    frames.push_back(
        {j.at("t").get<double>(), p.at("y").get<double>(), p.at("vy").get<double>(), p.at("feetContact").get<int>()});
  }
  return frames;
}

// The first moment after `from` at which the feet touch (or leave) the ground.
double firstTime(const std::vector<Frame>& frames, double from, int feet) {
  for (const Frame& f : frames)
    if (f.t > from && f.feet == feet) return f.t;
  ADD_FAILURE() << "never reached feetContact " << feet;
  return 0;
}

double highestAfter(const std::vector<Frame>& frames, double from) {
  double best = -1000;
  for (const Frame& f : frames)
    if (f.t > from) best = std::max(best, f.y);
  return best;
}

std::string at(double t, const char* what) { return std::to_string(t) + " " + what + "\n"; }

}  // namespace

TEST(Options, ChoicesOutliveARestart) {
  TempDir dir;
  const std::string file = dir.sub("data") + "/store.db";
  std::filesystem::create_directories(dir.sub("data"));
  ASSERT_TRUE(Prefs::open(file));
  EXPECT_FALSE(Options::ForgivingJumps());  // a fresh install plays as the game always has
  EXPECT_TRUE(Options::Vsync());
  EXPECT_EQ(Options::MusicVolume(), 1.f);
  Options::SetMusicVolume(0.25f);
  Options::SetEffectsVolume(7.f);  // out of range is kept in range
  Options::SetFullScreen(true);
  Options::SetVsync(false);
  Options::SetTouchControls(false);
  Options::SetForgivingJumps(true);
  Prefs::resetToMemory();
  EXPECT_FALSE(Options::ForgivingJumps());
  ASSERT_TRUE(Prefs::open(file));
  EXPECT_EQ(Options::MusicVolume(), 0.25f);
  EXPECT_EQ(Options::EffectsVolume(), 1.f);
  EXPECT_TRUE(Options::FullScreen());
  EXPECT_FALSE(Options::Vsync());
  EXPECT_FALSE(Options::TouchControls());
  EXPECT_TRUE(Options::ForgivingJumps());
  Prefs::resetToMemory();
}

// Dropped from high up, the hero lands; a jump pressed 0.08 s before that waits for the ground only when asked.
TEST(Options, AnEarlyJumpIsTakenOnLandingOnlyWhenForgiving) {
  TempDir dir;
  const std::string map = makeFlatMap(60, "", "", 3, 4);
  const double land = firstTime(trace(dir, map, "", 3, false), 0.05, 1);
  const std::string input = at(land - 0.08, "down jump") + at(land + 0.5, "up jump");
  for (const bool forgiving : {false, true}) {
    SCOPED_TRACE(forgiving);
    const auto frames = trace(dir, map, input, land + 1.5, forgiving);
    EXPECT_NEAR(firstTime(frames, 0.05, 1), land, 1e-6);  // the press changes nothing in the air
    const double rise = highestAfter(frames, land + 0.02) - (-7);
    if (forgiving) {
      EXPECT_GT(rise, 5.1);  // a full held jump
    } else {
      EXPECT_LT(rise, 0.1);
    }
  }
}

// Walking off a ledge, a jump 0.08 s later is taken only when forgiving; 0.15 s later (still falling, well
// before the landing's buffer starts) never.
TEST(Options, ALateJumpOffALedgeIsTakenOnlyWhenForgiving) {
  TempDir dir;
  const std::string map =
      tmxMap(80, layer("physics", floorBox(0, 12, 12) + floorBox(12, 80)) + layer("player", obj(3, 10)));
  const auto walk = trace(dir, map, "0.5 down right\n", 3, false);
  const double left = firstTime(walk, 0.6, 0);
  struct Case {
    double late;
    bool forgiving, jumps;
  };
  const Case cases[] = {{0.08, false, false}, {0.08, true, true}, {0.15, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.late << " " << c.forgiving);
    const std::string input = "0.5 down right\n" + at(left + c.late, "down jump");
    const auto frames = trace(dir, map, input, left + 1, c.forgiving);
    double fastestUp = -1000;
    for (const Frame& f : frames)
      if (f.t > left) fastestUp = std::max(fastestUp, f.vy);
    EXPECT_EQ(fastestUp > 10, c.jumps) << fastestUp;
  }
}

// One jump from the ground, none more from the air: forgiving jumps give no second jump.
TEST(Options, ForgivingGivesNoJumpInTheAir) {
  TempDir dir;
  const std::string input = "0.5 down jump\n0.55 up jump\n0.6 down jump\n";
  const auto frames = trace(dir, makeFlatMap(200), input, 0.8, true);
  const auto plain = trace(dir, makeFlatMap(200), "0.5 down jump\n0.55 up jump\n", 0.8, true);
  EXPECT_EQ(frames.back().y, plain.back().y);
}

// The window opens the way the player left it.
TEST(Options, TheWindowOpensInTheStoredFullScreenState) {
  TempDir dir;
  for (const char* stored : {"0", "1"}) {
    SCOPED_TRACE(stored);
    SessionOptions o;
    o.engine.headless = false;
    o.engine.sound = false;
    o.engine.window.accelerated = false;
    o.storeWrites = {{"FULL_SCREEN", stored}};
    o.maps = {dir.file("map.tmx", makeFlatMap(60))};
    LevelSession session(o);
    Window* w = session.engine().window();
    if (!w) GTEST_SKIP() << "no video driver";
    EXPECT_EQ(w->fullScreen(), std::string(stored) == "1");
  }
}

// ---- the options page ---------------------------------------------------------------------------

namespace {

// Canvas points (1280×720, y up) of the title's options button and the page's rows.
constexpr const char* kOptionsButton = "140 158";
constexpr const char* kMusicDown = "760 539";
constexpr const char* kEffectsDown = "760 475";
constexpr const char* kEffectsUp = "960 475";
constexpr const char* kFullScreen = "860 411";
constexpr const char* kVsync = "860 347";
constexpr const char* kTouch = "860 283";
constexpr const char* kForgiving = "860 219";

Json fromMenu(const std::string& dataDir, const TempDir& dir, const std::string& script, double seconds) {
  sim::SimOptions o;
  o.fromMenu = true;
  o.seconds = seconds;
  o.dataDir = dataDir;
  if (!script.empty()) o.inputFile = dir.file("input.txt", script);
  return parsed(sim::runSim(o));
}

// Clicks one after another, a tenth of a second apart from `t`.
std::string clicks(double t, const std::vector<const char*>& points) {
  std::string s;
  for (const char* p : points) {
    s += std::to_string(t) + " click " + p + "\n";
    t += 0.1;
  }
  return s;
}

std::string tap(double t, const char* key) {
  return std::to_string(t) + " down " + key + "\n" + std::to_string(t + 0.05) + " up " + key + "\n";
}

bool has(const Json& j, const std::string& panel) {
  for (const auto& p : j["menus"]["panels"])
    if (p.get<std::string>() == panel) return true;
  return false;
}

}  // namespace

TEST(Options, EveryChoiceOnThePageIsStoredAppliedAndKeptAcrossARestart) {
  TempDir dir;
  const std::string data = dir.sub("data");
  const std::string script = clicks(0.3, {kOptionsButton, kMusicDown, kMusicDown, kMusicDown, kEffectsDown, kEffectsUp,
                                          kEffectsDown, kEffectsDown, kFullScreen, kVsync, kTouch, kTouch, kForgiving});
  const Json changed = fromMenu(data, dir, script, 2);
  EXPECT_TRUE(has(changed, "OptionsGUI"));
  EXPECT_FALSE(has(changed, "MenuGUI"));  // the page takes the title's place
  const Json& store = changed["store"];
  EXPECT_NEAR(store["MUSIC_VOLUME"].get<double>(), 0.7, 1e-6);
  EXPECT_NEAR(store["EFFECTS_VOLUME"].get<double>(), 0.8, 1e-6);
  EXPECT_EQ(store["FULL_SCREEN"], 1);
  EXPECT_EQ(store["VSYNC"], 0);
  EXPECT_EQ(store["TOUCH_CONTROLS"], 0);  // auto, then shown, then hidden
  EXPECT_EQ(store["FORGIVING_JUMPS"], 1);
  // The levels reached the sound at once...
  EXPECT_NEAR(changed["audio"]["musicLevel"].get<double>(), 0.7, 1e-6);
  EXPECT_NEAR(changed["audio"]["effectsLevel"].get<double>(), 0.8, 1e-6);

  // ...and are there again from the start of the next run.
  const Json again = fromMenu(data, dir, "", 0.3);
  EXPECT_NEAR(again["audio"]["musicLevel"].get<double>(), 0.7, 1e-6);
  EXPECT_NEAR(again["audio"]["effectsLevel"].get<double>(), 0.8, 1e-6);
  EXPECT_EQ(again["store"]["TOUCH_CONTROLS"], 0);
  EXPECT_EQ(again["store"]["FORGIVING_JUMPS"], 1);
  EXPECT_EQ(again["store"]["VSYNC"], 0);
}

TEST(Options, VolumesStopAtSilenceAndFull) {
  TempDir dir;
  std::vector<const char*> downs(12, kMusicDown);
  downs.insert(downs.begin(), kOptionsButton);
  downs.push_back(kEffectsUp);
  const Json j = fromMenu("", dir, clicks(0.3, downs), 2);
  EXPECT_EQ(j["store"]["MUSIC_VOLUME"].get<double>(), 0);
  EXPECT_EQ(j["store"]["EFFECTS_VOLUME"].get<double>(), 1);
  EXPECT_EQ(j["audio"]["musicLevel"].get<double>(), 0);
}

// Arrows and Enter work the page; Escape goes back to the title and does not ask to quit.
TEST(Options, TheKeyboardWorksThePageAndEscapeGoesBackToTheTitle) {
  TempDir dir;
  const std::string open = clicks(0.3, {kOptionsButton});
  const Json page = fromMenu("", dir, open, 0.6);
  EXPECT_EQ(page["menus"]["focus"], "MusicDown");
  const std::string keys = open + tap(0.5, "enter") + tap(0.7, "down") + tap(0.9, "enter");
  const Json stepped = fromMenu("", dir, keys, 1.2);
  EXPECT_NEAR(stepped["store"]["MUSIC_VOLUME"].get<double>(), 0.9, 1e-6);
  EXPECT_NEAR(stepped["store"]["EFFECTS_VOLUME"].get<double>(), 0.9, 1e-6);
  EXPECT_EQ(stepped["menus"]["focus"], "EffectsDown");
  const Json back = fromMenu("", dir, keys + tap(1.2, "escape"), 1.6);
  EXPECT_FALSE(has(back, "OptionsGUI"));
  EXPECT_FALSE(has(back, "ConfirmPopup"));
  EXPECT_TRUE(has(back, "MenuGUI"));
  EXPECT_EQ(back["menus"]["focus"], "Play");
}

// From the pause panel: hiding the touch controls hides them in the level at once, and Escape leaves the page
// for the pause panel rather than resuming.
TEST(Options, TouchControlsHideAtOnceFromThePausePanel) {
  SessionOptions so;
  so.storeWrites = {{"TOUCH_CONTROLS", "1"}};
  LevelSession s(so);
  ASSERT_EQ(s.loadLevel(), "");
  s.startPlay();
  s.runFrames(3);
  GameObject* controls = s.world().find("TouchControls");
  ASSERT_TRUE(controls);
  ASSERT_TRUE(controls->activeSelf());
  s.hold(Key::P);
  s.runFrames(2);
  s.let(Key::P);
  s.runFrames(2);
  ASSERT_EQ(Time::timeScale(), 0);
  s.click({484, 378});  // the pause panel's options button
  s.runFrames(2);
  ASSERT_TRUE(MenuPanels::isOpen("OptionsGUI"));
  s.click({860, 283});  // touch controls: shown, so hidden next
  s.runFrames(2);
  EXPECT_EQ(Prefs::store().getInt("TOUCH_CONTROLS", -1), 0);
  EXPECT_FALSE(controls->activeSelf());
  s.hold(Key::Escape);
  s.runFrames(2);
  s.let(Key::Escape);
  s.runFrames(2);
  EXPECT_FALSE(MenuPanels::isOpen("OptionsGUI"));
  EXPECT_TRUE(s.stateJson()["menus"]["panels"].dump().find("PauseGUI") != std::string::npos);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(s.stateJson()["menus"]["focus"], "Resume");
  s.hold(Key::Escape);  // now it resumes, and the controls stay hidden in play
  s.runFrames(2);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(controls->activeSelf());
}

// A pad alone reaches the page from the title, changes a volume and comes back.
TEST(Options, AGamepadWorksThePage) {
  LevelSession s;
  s.loadMenu();
  s.runFrames(2);
  auto press = [&](Action a) {
    s.frame([a](int) { Input::setGamepad(a, true); });
    s.frame([a](int) { Input::setGamepad(a, false); });
  };
  auto focus = [&] { return s.stateJson()["menus"]["focus"]; };
  for (int i = 0; i < 3; ++i) press(Action::Left);  // Play, Rate, Sound, Options
  ASSERT_EQ(focus(), "Options");
  press(Action::Confirm);
  ASSERT_TRUE(MenuPanels::isOpen("OptionsGUI"));
  EXPECT_EQ(focus(), "MusicDown");
  press(Action::Confirm);
  EXPECT_NEAR(Prefs::store().getFloat("MUSIC_VOLUME", -1), 0.9f, 1e-6);
  EXPECT_NEAR(Audio::get().musicLevel(), 0.9f, 1e-6);
  press(Action::Back);
  EXPECT_FALSE(MenuPanels::isOpen("OptionsGUI"));
  EXPECT_TRUE(MenuPanels::isOpen("MenuGUI"));
  EXPECT_EQ(focus(), "Options");  // back where the pad left the title
  EXPECT_FALSE(MenuPanels::isOpen("ConfirmPopup"));
}

// With a window, the page's full-screen row switches it at once, by click and by key.
TEST(Options, FullScreenSwitchesTheWindowAtOnce) {
  SessionOptions o;
  o.engine.headless = false;
  o.engine.sound = false;
  o.engine.window.accelerated = false;
  LevelSession session(o);
  Window* w = session.engine().window();
  if (!w) GTEST_SKIP() << "no video driver";
  session.loadMenu();
  session.runFrames(2);
  session.click({140, 158});  // options
  session.runFrames(2);
  ASSERT_FALSE(w->fullScreen());
  session.click({860, 411});
  session.runFrames(2);
  EXPECT_TRUE(w->fullScreen());
  EXPECT_TRUE(Options::FullScreen());
  // The window now has the desktop's shape: keys, which follow the layout whatever its size, switch it back.
  for (Key k : {Key::Down, Key::Down, Key::Enter}) {
    session.hold(k);
    session.runFrames(1);
    session.let(k);
    session.runFrames(1);
  }
  ASSERT_EQ(session.stateJson()["menus"]["focus"], "FullScreen");
  EXPECT_FALSE(w->fullScreen());
  EXPECT_FALSE(Options::FullScreen());
}

// The vsync row asks the window at once; a renderer that cannot switch keeps the choice for the next start.
TEST(Options, VsyncIsAskedOfTheWindowAtOnce) {
  LevelSession s;
  std::vector<bool> asked;
  bool accepts = true;
  Options::vsyncSwitch() = [&](bool on) {
    asked.push_back(on);
    return accepts;
  };
  s.loadMenu();
  s.runFrames(2);
  s.click({140, 158});  // options
  s.runFrames(2);
  s.click({860, 347});
  s.runFrames(2);
  accepts = false;
  s.click({860, 347});
  s.runFrames(2);
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Options::Vsync());  // stored though the renderer refused
  EXPECT_NE(s.stateJson()["log"].dump().find("Vsync choice kept for the next start"), std::string::npos);
  Options::vsyncSwitch() = {};
}
