// The controls page: keys chosen by the player are used at once, kept across restarts, and never leave the
// menus without a way back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "SimTestUtil.h"
#include "flow/ControlsPanel.h"
#include "flow/MenuPanels.h"
#include "platform/input/Input.h"
#include "platform/ui/UiGraphic.h"
#include "session/LevelSession.h"
#include "settings/KeyOptions.h"
#include "settings/Prefs.h"

using namespace hq;
using namespace hq::test;

namespace {

// Canvas points (1280×720, y up) of the title's controls button and the page's buttons.
constexpr Vec2 kControlsButton{1140, 158};
constexpr Vec2 kReset{470, 132};
// The key button of an action's row.
Vec2 row(Action a) { return {830, 572 - 40 * static_cast<float>(a)}; }

void tap(LevelSession& s, Key k) {
  s.hold(k);
  s.runFrames(2);
  s.let(k);
  s.runFrames(2);
}

// Clicks the action's row and presses the key.
void rebind(LevelSession& s, Action a, Key k) {
  s.click(row(a));
  s.runFrames(2);
  tap(s, k);
}

std::string message() {
  GameObject* page = MenuPanels::find("ControlsGUI");
  auto* p = page ? page->getComponent<ControlsPanel>() : nullptr;
  return p && p->message ? p->message->text : "";
}

SessionOptions onDisk(const TempDir& dir) {
  SessionOptions so;
  so.memoryStore = false;
  so.dataDir = dir.sub("data");
  return so;
}

// Highest the hero gets in a sim run on a flat map with this data folder and script.
double highest(const TempDir& dir, const std::string& script) {
  sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", makeFlatMap(60));
  o.inputFile = dir.file("in.txt", script);
  o.seconds = 1.5;
  o.dataDir = dir.sub("data");
  o.traceFile = dir.sub("trace.jsonl");
  EXPECT_EQ(sim::runSim(o).exitCode, 0);
  std::ifstream in(o.traceFile);
  double best = -1000;
  for (std::string line; std::getline(in, line);)
    best = std::max(best, parseJson(line)->at("player").at("y").get<double>());
  return best;
}

}  // namespace

TEST(Controls, ARebindIsUsedAtOnceAndAfterARestart) {
  TempDir dir;
  const double still = highest(dir, "0.5 down fire\n0.9 up fire\n");  // Z fires, it does not jump
  {
    LevelSession s(onDisk(dir));
    s.loadMenu();
    s.runFrames(2);
    s.click(kControlsButton);
    s.runFrames(2);
    ASSERT_TRUE(MenuPanels::isOpen("ControlsGUI"));
    rebind(s, Action::Jump, Key::Z);
    EXPECT_EQ(Prefs::store().getString("KEYS_JUMP"), "z");
    EXPECT_EQ(Prefs::store().getString("KEYS_FIRE"), "x");
    EXPECT_EQ(message(), "JUMP: Z");
    s.hold(Key::Z);
    s.runFrames(1);
    EXPECT_TRUE(Input::held(Action::Jump));
    EXPECT_FALSE(Input::held(Action::Fire));  // the key moved: X alone fires now
    s.let(Key::Z);
    s.hold(Key::Space);
    s.runFrames(1);
    EXPECT_FALSE(Input::held(Action::Jump));
  }
  // A new run reads the keys back: Z jumps, Space does not.
  EXPECT_GT(highest(dir, "0.5 down fire\n0.9 up fire\n"), still + 2);
  EXPECT_LT(highest(dir, "0.5 down jump\n0.9 up jump\n"), still + 0.1);
}

TEST(Controls, EscapeCancelsAndResetBringsTheDefaultsBack) {
  TempDir dir;
  LevelSession s(onDisk(dir));
  s.loadMenu();
  s.runFrames(2);
  s.click(kControlsButton);
  s.runFrames(2);
  rebind(s, Action::Jump, Key::Escape);  // cancels: Escape is not taken as the key
  EXPECT_EQ(Input::bindings(), KeyBindings::defaults());
  EXPECT_TRUE(MenuPanels::isOpen("ControlsGUI"));  // and the page is still open
  rebind(s, Action::Fire, Key::C);
  rebind(s, Action::Pause, Key::Q);
  ASSERT_NE(Input::bindings(), KeyBindings::defaults());
  s.click(kReset);
  s.runFrames(2);
  EXPECT_EQ(Input::bindings(), KeyBindings::defaults());
  EXPECT_EQ(KeyOptions::Load(), KeyBindings::defaults());
  EXPECT_EQ(Prefs::store().getString("KEYS_FIRE"), "x,z");
  // Escape with nothing waiting goes back to the title.
  tap(s, Key::Escape);
  EXPECT_FALSE(MenuPanels::isOpen("ControlsGUI"));
  EXPECT_TRUE(MenuPanels::isOpen("MenuGUI"));
  EXPECT_FALSE(MenuPanels::isOpen("ConfirmPopup"));
}

// Pause's only key cannot go to another action: the page says so and nothing changes.
TEST(Controls, TheLastPauseKeyCannotBeTakenAway) {
  LevelSession s;
  s.loadMenu();
  s.runFrames(2);
  s.click(kControlsButton);
  s.runFrames(2);
  rebind(s, Action::Pause, Key::Q);  // pause now has Q alone; Escape stays on Back
  ASSERT_EQ(Input::bindings().keysFor(Action::Pause), std::vector<Key>{Key::Q});
  const KeyBindings before = Input::bindings();
  rebind(s, Action::Fire, Key::Q);
  EXPECT_EQ(Input::bindings(), before);
  EXPECT_EQ(message(), "Q IS THE LAST KEY FOR PAUSE");
  EXPECT_EQ(Prefs::store().getString("KEYS_PAUSE"), "q");
}

TEST(Controls, RebindingKeepsPauseBackAndConfirmReachable) {
  struct Case {
    Action action;
    Key key;
    const char* refused;  // null: taken
  };
  const Case cases[] = {
      {Action::Fire, Key::P, nullptr},  // pause keeps Escape
      {Action::Jump, Key::Escape, "ESCAPE IS THE LAST KEY FOR BACK"},
      {Action::Jump, Key::Enter, "ENTER IS THE LAST KEY FOR CONFIRM"},
      {Action::Confirm, Key::Escape, "ESCAPE IS THE LAST KEY FOR BACK"},
      {Action::Back, Key::P, nullptr},  // back and pause may share a key, as Escape does
      {Action::Pause, Key::Escape, nullptr},
      {Action::Jump, Key::F11, "F11 SWITCHES FULL SCREEN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(actionName(c.action)) + " " + keyName(c.key));
    KeyBindings b = KeyBindings::defaults();
    const auto refused = KeyOptions::Rebind(b, c.action, c.key);
    if (c.refused) {
      EXPECT_EQ(refused.value_or(""), c.refused);
      EXPECT_EQ(b, KeyBindings::defaults());
    } else {
      EXPECT_FALSE(refused);
      EXPECT_EQ(b.keysFor(c.action), std::vector<Key>{c.key});
      for (Action other : kAllActions) {
        if (other != c.action && other != Action::Back && other != Action::Pause) {
          EXPECT_FALSE(b.isBound(c.key, other)) << actionName(other);
        }
      }
      for (Action kept : {Action::Pause, Action::Back, Action::Confirm}) EXPECT_FALSE(b.keysFor(kept).empty());
    }
  }
}

TEST(Controls, MalformedStoredKeysGiveTheDefaultsAndALogLine) {
  struct Case {
    Action action;
    std::string value;
    bool refused;
  };
  const Case cases[] = {
      {Action::Jump, "w", false},        {Action::Jump, "up,space", false}, {Action::Fire, "", false},
      {Action::Jump, "space,,up", true}, {Action::Jump, "spacebar", true},  {Action::Jump, "Space", true},
      {Action::Jump, "3", true},         {Action::Pause, "", true},         {Action::Confirm, "", true},
  };
  for (const Case& c : cases) {
    const std::string key = KeyOptions::storeKey(c.action);
    SCOPED_TRACE(key + "=" + c.value);
    SessionOptions so;
    so.storeWrites = {{key, c.value}};
    LevelSession s(so);
    const std::string log = s.stateJson()["log"].dump();
    EXPECT_EQ(log.find("using the default keys") != std::string::npos, c.refused);
    if (c.refused) {
      EXPECT_EQ(Input::bindings(), KeyBindings::defaults());
    } else {
      EXPECT_EQ(KeyOptions::format(Input::bindings().keysFor(c.action)), c.value);
    }
  }
}

// Reached from the options page, the controls page goes back to it, and from there to the title.
TEST(Controls, FromTheOptionsPageBackLeadsToItThenToTheTitle) {
  LevelSession s;
  s.loadMenu();
  s.runFrames(2);
  s.click({140, 158});  // options
  s.runFrames(2);
  s.click({500, 172});  // its controls button
  s.runFrames(2);
  EXPECT_TRUE(MenuPanels::isOpen("ControlsGUI"));
  EXPECT_FALSE(MenuPanels::isOpen("OptionsGUI"));
  tap(s, Key::Escape);
  EXPECT_FALSE(MenuPanels::isOpen("ControlsGUI"));
  EXPECT_TRUE(MenuPanels::isOpen("OptionsGUI"));
  EXPECT_EQ(s.stateJson()["menus"]["focus"], "MusicDown");
  tap(s, Key::Escape);
  EXPECT_FALSE(MenuPanels::isOpen("OptionsGUI"));
  EXPECT_TRUE(MenuPanels::isOpen("MenuGUI"));
}

namespace {

// The pad button of an action's row.
Vec2 padRow(Action a) { return {960, 572 - 40 * static_cast<float>(a)}; }

uint32_t buttonBit(PadButton b) { return 1u << static_cast<unsigned>(b); }

// Clicks the action's pad cell and presses the button, as a pad in hand would.
void rebindPad(LevelSession& s, Action a, PadButton b) {
  s.click(padRow(a));
  s.runFrames(2);
  Input::setPadButtons(buttonBit(b));
  s.runFrames(2);
  Input::setPadButtons(0);
  s.runFrames(2);
}

}  // namespace

TEST(Controls, APadButtonIsReboundOnThePageKeptAndResetWithTheKeys) {
  TempDir dir;
  {
    LevelSession s(onDisk(dir));
    s.loadMenu();
    s.runFrames(2);
    s.click(kControlsButton);
    s.runFrames(2);
    ASSERT_TRUE(MenuPanels::isOpen("ControlsGUI"));
    rebindPad(s, Action::Jump, PadButton::Y);
    EXPECT_EQ(message(), "JUMP: Y");
    EXPECT_EQ(Prefs::store().getString("PAD_JUMP"), "y");
    EXPECT_TRUE(Input::padBindings().isBound(PadButton::Y, Action::Jump));
    // A no longer jumps but still confirms: a button may both play and steer the menus.
    EXPECT_FALSE(Input::padBindings().isBound(PadButton::A, Action::Jump));
    EXPECT_TRUE(Input::padBindings().isBound(PadButton::A, Action::Confirm));
    // Confirm's only button cannot go to pause; the page says why.
    const PadBindings before = Input::padBindings();
    rebindPad(s, Action::Pause, PadButton::A);
    EXPECT_EQ(message(), "A IS THE LAST BUTTON FOR CONFIRM");
    EXPECT_EQ(Input::padBindings(), before);
    // Escape cancels a wait for a button.
    s.click(padRow(Action::Fire));
    s.runFrames(2);
    tap(s, Key::Escape);
    EXPECT_EQ(Input::padBindings(), before);
    EXPECT_TRUE(MenuPanels::isOpen("ControlsGUI"));
  }
  {
    // A new run has Y jumping; reset brings every default back, pad and keys.
    LevelSession s(onDisk(dir));
    EXPECT_TRUE(Input::padBindings().isBound(PadButton::Y, Action::Jump));
    s.loadMenu();
    s.runFrames(2);
    s.click(kControlsButton);
    s.runFrames(2);
    s.click(kReset);
    s.runFrames(2);
    EXPECT_EQ(Input::padBindings(), PadBindings::defaults());
    EXPECT_EQ(Prefs::store().getString("PAD_JUMP"), "a");
  }
}
