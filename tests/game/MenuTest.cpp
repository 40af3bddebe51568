// The menu scene driven as a player drives it: headless `sim --from-menu` runs with keys and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SimTestUtil.h"
#include "flow/BasePopup.h"
#include "flow/GameDelegate.h"
#include "flow/GameMenusController.h"
#include "flow/LevelSelect.h"
#include "platform/app/App.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "registry/GameManager.h"
#include "session/LevelSession.h"

using namespace hq;
using namespace hq::test;

namespace {

// Canvas points (1280×720, y up) of the layout's buttons.
constexpr const char* kLevel1 = "368 556";
// On the same row as level 1, 136 points to its right.
constexpr const char* kLevel2 = "504 556";
// The page buttons mirror each other about the canvas centre: 1082 and 198 average to 640. These
// strings are pasted behind "click " in the input scripts, so they must keep the form "x y".
constexpr const char* kNextPage = "1082 400";
constexpr const char* kPrevPage = "198 400";
// One of the title's bottom row of buttons at y 158; other tests click its neighbours at x 340
// (sound), 540 (rate) and 740 (shop).
constexpr const char* kQuit = "940 158";
constexpr const char* kRate = "540 158";

// Runs one headless game from the menu for `seconds` and returns its final state. `sets` holds
// "KEY=value" entries for the store, and an empty script leaves the run without an input file.
Json fromMenu(const TempDir& dir, const std::string& script, double seconds, std::vector<std::string> sets = {}) {
  sim::SimOptions o;
  o.fromMenu = true;
  o.seconds = seconds;
  o.sets = std::move(sets);
  if (!script.empty()) o.inputFile = dir.file("input.txt", script);
  Json j = parsed(sim::runSim(o));
  // The quit flag belongs to the process, not to the run, so a script that confirms quitting would
  // leave it set for the next test. Callers thus cannot see the flag and look for the log line
  // instead.
  App::clearQuit();
  return j;
}

// Names of the panels open when the run ended. Tests mostly look for one name with has(), because
// other panels may be open at the same time.
std::vector<std::string> panels(const Json& j) {
  std::vector<std::string> out;
  for (const auto& p : j["menus"]["panels"]) out.push_back(p.get<std::string>());
  return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Matches a fragment anywhere within a single log line; a text split over two lines is not found.
bool logged(const Json& j, const std::string& piece) {
  for (const auto& l : j["log"])
    if (l.get<std::string>().find(piece) != std::string::npos) return true;
  return false;
}

// Enter on the title's Play opens the level selection.
const std::string kOpenSelection = "0.2 down enter\n0.25 up enter\n";

}  // namespace

TEST(Menu, AFreshInstallOpensOnTheTitleWithOnlyLevelOneOpen) {
  TempDir dir;
  const Json title = fromMenu(dir, "", 0.5);
  EXPECT_EQ(title["scene"], "MenuScene");
  EXPECT_EQ(panels(title), std::vector<std::string>{"MenuGUI"});
  EXPECT_EQ(title["menus"]["focus"], "Play");

  const Json sel = fromMenu(dir, kOpenSelection, 0.5);
  EXPECT_TRUE(has(panels(sel), "LevelSelectGUI"));
  EXPECT_EQ(sel["menus"]["page"], 1);
  EXPECT_EQ(sel["menus"]["focus"], "Level1");

  // A locked button does nothing; level 1 opens the game on level 1, waiting on its start button.
  const Json locked = fromMenu(dir, kOpenSelection + "0.5 click " + kLevel2 + "\n", 1);
  // This run and the next differ only in the button clicked, so the unchanged scene here is down
  // to the lock and not to the timing.
  EXPECT_EQ(locked["scene"], "MenuScene");
  const Json play = fromMenu(dir, kOpenSelection + "0.5 click " + kLevel1 + "\n", 1);
  EXPECT_EQ(play["scene"], "GameScene");
  EXPECT_EQ(play["registry"]["CurrentLevel"], 1);
  EXPECT_TRUE(has(panels(play), "GetReadyGUI"));
}

TEST(Menu, TheSelectionOpensOnTheWorldOfTheHighestUnlockedLevel) {
  TempDir dir;
  struct Case {
    std::string stored;
    int page;
    // Whether the stored value is expected to be reported in the log as unusable.
    bool complains;
  };
  // A page holds twenty levels: 20 is still on page 1, 21 opens page 2 and 80 ends page 4. Beyond
  // that the value is pulled to the nearest end and reported, so 81 gives page 4 and -3 page 1.
  // Text that is no number also lands on page 1 with a report, whereas 0 is a normal value and
  // passes silently.
  const Case cases[] = {{"0", 1, false}, {"20", 1, false}, {"21", 2, false}, {"80", 4, false},
                        {"81", 4, true}, {"500", 4, true}, {"-3", 1, true},  {"many", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const Json j = fromMenu(dir, kOpenSelection, 0.5, {"MAX_UNLOCKED_LVL=" + c.stored});
    EXPECT_EQ(j["menus"]["page"], c.page);
    EXPECT_EQ(logged(j, "Stored MAX_UNLOCKED_LVL"), c.complains);
  }
}

TEST(Menu, PagesSlideOneAtATimeByButtonAndByArrowKey) {
  TempDir dir;
  // A second tap on next while the first slide runs is ignored.
  const Json twice = fromMenu(dir, kOpenSelection + "0.5 click " + kNextPage + "\n0.6 click " + kNextPage + "\n", 1.5);
  EXPECT_EQ(twice["menus"]["page"], 2);
  const Json apart = fromMenu(dir, kOpenSelection + "0.5 click " + kNextPage + "\n1.2 click " + kNextPage + "\n", 2);
  EXPECT_EQ(apart["menus"]["page"], 3);

  // Right from level 1 walks the row to the page button; past that the page turns.
  std::string keys = kOpenSelection;
  for (int i = 0; i < 6; ++i) {
    // Presses start at 0.5, 0.6 and so on up to 1.0, each released 0.05 s later so that the next
    // one counts as a new press.
    const double t = 0.5 + 0.1 * i;
    keys += std::to_string(t) + " down right\n" + std::to_string(t + 0.05) + " up right\n";
  }
  // std::to_string writes six decimals, so the sixth press begins with "1.000000" and cutting the
  // script there leaves five. Both runs last 1.8 s: five presses stop on Next, and the sixth turns
  // the page. Changing the start time or the step moves the cut.
  const Json early = fromMenu(dir, keys.substr(0, keys.find("1.000000")), 1.8);
  EXPECT_EQ(early["menus"]["page"], 1);
  EXPECT_EQ(early["menus"]["focus"], "Next");
  const Json walked = fromMenu(dir, keys, 1.8);
  EXPECT_EQ(walked["menus"]["page"], 2);
  // Turning the page must leave the focus somewhere, or the keyboard would have nothing to act on.
  EXPECT_FALSE(walked["menus"]["focus"].is_null());
}

TEST(Menu, ATapOnALevelDuringASlideIsIgnored) {
  TempDir dir;
  // The slide back to world 1 is still running when level 1 is tapped.
  const std::string script =
      kOpenSelection + "0.5 click " + kNextPage + "\n1.2 click " + kPrevPage + "\n" + "1.52 click " + kLevel1 + "\n";
  // The slide back starts at 1.2 and the tap comes 0.32 s into it. A shorter slide would be over
  // by then and the tap would open level 1, so the script depends on the slide's length.
  const Json j = fromMenu(dir, script, 2);
  EXPECT_EQ(j["scene"], "MenuScene");
}

TEST(Menu, QuittingAsksFirst) {
  TempDir dir;
  const Json asked = fromMenu(dir, std::string("0.3 click ") + kQuit + "\n", 0.6);
  EXPECT_TRUE(has(panels(asked), "ConfirmPopup"));
  EXPECT_EQ(asked["menus"]["focus"], "Yes");
  // Opening the question must not quit yet; the log line is written once Yes is chosen.
  EXPECT_FALSE(logged(asked, "Quit from the menu"));
  // Escape answers no and the title is back in charge.
  const Json no = fromMenu(dir, std::string("0.3 click ") + kQuit + "\n0.5 down escape\n0.55 up escape\n", 0.8);
  EXPECT_FALSE(has(panels(no), "ConfirmPopup"));
  EXPECT_EQ(no["menus"]["focus"], "Play");
  EXPECT_FALSE(logged(no, "Quit from the menu"));
  // Escape on the title asks too; Space confirms like Enter.
  const Json yes = fromMenu(dir, "0.3 down escape\n0.35 up escape\n0.5 down jump\n0.55 up jump\n", 0.8);
  EXPECT_TRUE(logged(yes, "Quit from the menu"));
}

TEST(Menu, ReturningFromALevelOpensTheSelection) {
  TempDir dir;
  // Into level 1, past the get-ready screen, start it, pause, then the pause panel's menu button (right twice
  // from resume).
  const std::string script = kOpenSelection + "0.5 click " + kLevel1 + "\n2.5 down enter\n2.55 up enter\n" +
                             "3.0 down pause\n3.05 up pause\n3.2 down right\n3.25 up right\n3.3 down right\n" +
                             "3.35 up right\n3.4 down enter\n3.45 up enter\n";
  // The steps from 3.2 on still arrive although the pause has stopped game time, so script times
  // follow the run and not the scaled clock.
  const Json j = fromMenu(dir, script, 4);
  EXPECT_EQ(j["scene"], "MenuScene");
  EXPECT_TRUE(has(panels(j), "LevelSelectGUI"));
  EXPECT_EQ(j["menus"]["focus"], "Level1");
}

TEST(Menu, TheRateButtonSaysSoWhenNothingOpensTheStorePage) {
  TempDir dir;
  const Json j = fromMenu(dir, std::string("0.3 click ") + kRate + "\n", 0.6);
  EXPECT_TRUE(logged(j, "No program opens address: market://details?id=com.brastow.hopquill"));
  EXPECT_TRUE(has(panels(j), "Toast"));
  // The toast goes by itself.
  const Json later = fromMenu(dir, std::string("0.3 click ") + kRate + "\n", 4);
  EXPECT_FALSE(has(panels(later), "Toast"));
}

TEST(Menu, TheStoreKeepsItsCoinLabelCurrentAndNeverShowsANegativeBalance) {
  struct Case {
    std::string stored;
    std::string label;
  };
  for (const Case& c : {Case{"350", "x350"}, Case{"-40", "x0"}}) {
    SCOPED_TRACE(c.stored);
    SessionOptions so;
    // Stored before the session is built, so the shop reads the balance as a returning player's.
    // The -40 row checks that a negative balance is shown as x0.
    so.storeWrites = {{"COINS", c.stored}};
    LevelSession s(so);
    s.loadMenu();
    s.runFrames(2);
    s.click({740, 158});  // the shop button
    s.runFrames(2);
    GameObject* shop = s.world().find("PanelShop");
    ASSERT_TRUE(shop);
    UiText* coins = nullptr;
    // Plenty of objects may be called "Text", so the label is picked out by its parent's name,
    // "Coins".
    for (GameObject* o : s.world().objects())
      if (o->name == "Text" && o->transform().parent() && o->transform().parent()->gameObject().name == "Coins")
        coins = o->getComponent<UiText>();
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->text, c.label);
    EXPECT_EQ(Time::timeScale(), 0);
    // With the shop still open, a coin change has to reach the label directly, without the panel
    // being reopened.
    GameDelegate::onCoinChange(420);
    EXPECT_EQ(coins->text, "x420");
    s.click({960, 562});  // close
    s.runFrames(1);
    EXPECT_FALSE(shop->activeInHierarchy());
    // Opening the shop stops time, so closing it has to start time again or the menu would stay
    // frozen behind it.
    EXPECT_EQ(Time::timeScale(), 1);
  }
}

TEST(Menu, APopupOverAnotherHidesItAndClosingBringsItBack) {
  LevelSession s;
  s.loadMenu();
  s.runFrames(1);
  GameObject& other = s.world().createObject("OtherPopup");
  auto* first = other.addComponent<BasePopup>();
  int firstClosed = 0;
  // Counts calls to the first popup's close callback, which also runs when another popup covers
  // it.
  first->callBackClose = [&] { ++firstClosed; };
  first->Show();
  EXPECT_EQ(BasePopup::CurrentPopup(), first);

  ConfirmPopup* msg = ConfirmPopup::Init();
  ASSERT_TRUE(msg);
  bool yes = false;
  // With just a Yes action supplied, the box shows its default captions and hides both the No and
  // the close button, so Yes is the one way out.
  msg->ShowConfirmBox("T", "M", [&] { yes = true; }, {}, "", "", {});
  EXPECT_EQ(BasePopup::CurrentPopup(), msg);
  EXPECT_FALSE(other.activeSelf());
  // Being covered already counts as a close for the callback, although the popup is only put aside
  // and returns later. Code in that callback must not assume the popup is gone for good.
  EXPECT_EQ(firstClosed, 1);
  EXPECT_EQ(msg->textYes->text, "Yes");
  EXPECT_EQ(msg->textNo->text, "No");
  EXPECT_FALSE(msg->buttonNo->gameObject().activeSelf());
  EXPECT_FALSE(msg->buttonClose->gameObject().activeSelf());

  // Yes runs the action, hides the question and makes the popup beneath it current again, so one
  // more close is needed before nothing is open.
  msg->OnClickYes();
  EXPECT_TRUE(yes);
  EXPECT_FALSE(msg->gameObject().activeSelf());
  EXPECT_TRUE(other.activeSelf());
  EXPECT_EQ(BasePopup::CurrentPopup(), first);
  BasePopup::CloseCurrentPopup();
  EXPECT_EQ(BasePopup::CurrentPopup(), nullptr);
  BasePopup::CloseCurrentPopup();  // nothing open: nothing happens
}

TEST(Menu, NextPastTheLastLevelShowsTheTotalsAndReturnsToTheSelection) {
  SessionOptions so;
  so.storeWrites = {{"STARS1", "2"}, {"POINTS1", "1200"}};
  LevelSession s(so);
  ASSERT_EQ(s.loadLevel(), "");
  s.startPlay();
  s.runFrames(2);
  GameMenusController* m = GameManager::Instance().gameMenusController.get();
  ASSERT_TRUE(m);
  const int levels = static_cast<int>(s.maps().size());
  // Standing on the last map makes the next level one past the end, whatever number of maps the
  // session found.
  GameManager::Instance().CurrentLevel = levels;
  m->LoadNextLevel();
  s.runFrames(2);
  EXPECT_EQ(s.world().sceneName(), "GameScene");
  const Json j = s.stateJson();
  EXPECT_TRUE(has(panels(j), "AllLevelsDoneGUI"));
  // The totals cover all levels, so the exact text is known only with a single map: 2 of 3 stars
  // and the 1200 points stored above.
  if (levels == 1) {
    EXPECT_NE(m->AllLevelsDoneText->text.find("Stars: 2 / 3\nPoints: 1200"), std::string::npos);
  }
  EXPECT_EQ(j["menus"]["focus"], "Menu");
  // Enter acts on the focused Menu button; until then the game scene stays loaded behind the
  // totals.
  s.hold(Key::Enter);
  s.runFrames(3);
  EXPECT_EQ(s.world().sceneName(), "MenuScene");
  EXPECT_TRUE(has(panels(s.stateJson()), "LevelSelectGUI"));
}

TEST(Menu, ShoulderButtonsAndTheWheelTurnThePages) {
  LevelSession s;
  s.loadMenu();
  s.runFrames(2);
  s.click({640, 340});  // play
  s.runFrames(2);
  auto page = [&] { return s.stateJson()["menus"]["page"]; };
  ASSERT_EQ(page(), 1);
  // Negative scroll goes to the next page and positive to the previous one. The 0.6 s after each
  // step lets the slide finish, since a request during a slide is ignored.
  s.frame([](int) { Input::scroll(-1); });  // a right shoulder or the wheel towards the player: on
  s.run(0.6);
  EXPECT_EQ(page(), 2);
  s.frame([](int) { Input::scroll(-1); });
  s.run(0.6);
  EXPECT_EQ(page(), 3);
  s.frame([](int) { Input::scroll(1); });
  s.run(0.6);
  EXPECT_EQ(page(), 2);
  s.frame([](int) { Input::scroll(1); });
  s.run(0.6);
  EXPECT_EQ(page(), 1);
  s.frame([](int) { Input::scroll(1); });  // no world before the first
  s.run(0.6);
  EXPECT_EQ(page(), 1);
}

TEST(Menu, TheSoundButtonStoresTheMutedFlagAndAStoredFlagStartsMuted) {
  TempDir dir;
  // Despite its name, the stored SOUND_ENABLED value is 1 when the sound is off: muting a fresh
  // game stores 1, and a click in a game started with 1 stores 0.
  const Json off = fromMenu(dir, "0.3 click 340 158\n", 0.5);  // the sound button
  EXPECT_EQ(off["store"]["SOUND_ENABLED"], 1);
  const Json on = fromMenu(dir, "0.3 click 340 158\n", 0.5, {"SOUND_ENABLED=1"});
  EXPECT_EQ(on["store"]["SOUND_ENABLED"], 0);
  SessionOptions so;
  so.storeWrites = {{"SOUND_ENABLED", "1"}};
  LevelSession s(so);
  s.loadMenu();
  s.runFrames(1);
  EXPECT_EQ(Audio::get().masterVolume(), 0);
}

TEST(Menu, LevelButtonsShowCastlesStarsAndLocksAndNeverOpenALevelWithoutAMap) {
  SessionOptions so;
  // The same map file twelve times over: enough to give levels 1 to 12 a map and leave level 13
  // without one.
  so.maps = std::vector<std::string>(12, LevelSession::levelFiles("", 1).front());
  so.storeWrites = {{"UNLOCKED_LEVELS10", "1"},
                    {"UNLOCKED_LEVELS11", "1"},
                    {"UNLOCKED_LEVELS13", "1"},
                    {"STARS1", "2"},
                    {"STARS11", "7"}};
  LevelSession s(so);
  s.loadMenu();
  s.runFrames(1);
  auto button = [&](int level) {
    for (GameObject* o : s.world().objects())  // the selection is closed: look past inactive objects
      if (o->name == "Level" + std::to_string(level)) return o->getComponent<LevelButton>();
    // Both returns of the lambda must have one type; a bare nullptr would not match LevelButton*
    // and the lambda would not compile.
    return static_cast<LevelButton*>(nullptr);
  };
  LevelButton* one = button(1);
  LevelButton* ten = button(10);
  LevelButton* eleven = button(11);
  LevelButton* two = button(2);
  LevelButton* thirteen = button(13);  // unlocked, but only twelve maps ship
  ASSERT_TRUE(one && ten && eleven && two && thirteen);
  EXPECT_FALSE(one->locked);
  // Sprites are indexed from zero by star count, so two stars use entry 1 and the clamped three
  // use entry 2.
  EXPECT_EQ(one->starsImage->sprite, one->starsSprites[1]);
  EXPECT_FALSE(ten->locked);
  // Level 10 shows a castle in place of its number, and no stars because none are stored for it.
  EXPECT_TRUE(ten->castleImage->activeSelf());
  EXPECT_FALSE(ten->textObject->activeSelf());
  EXPECT_FALSE(ten->stars->activeSelf());
  // Seven stars cannot be: the stored value is pulled back to three, with a log line.
  EXPECT_EQ(eleven->starsImage->sprite, eleven->starsSprites[2]);
  // Two locks with different causes: level 2 has a map but no unlock entry, level 13 has the entry
  // but no map.
  EXPECT_TRUE(two->locked);
  EXPECT_TRUE(thirteen->locked);
  // Called directly, past the button, to show that LoadLevel itself refuses a locked level.
  thirteen->LoadLevel();
  s.runFrames(1);
  EXPECT_EQ(s.world().sceneName(), "MenuScene");
}

// The pause panel's Quit asks the same question as the title's; the question has the keys while it is open.
TEST(Menu, QuittingFromThePausePanelAsksFirst) {
  TempDir dir;
  // Into level 1, past the get-ready screen, start it, pause, then the pause panel's quit button.
  const std::string paused = kOpenSelection + "0.5 click " + kLevel1 + "\n2.5 down enter\n2.55 up enter\n" +
                             "3.0 down pause\n3.05 up pause\n3.3 click 796 378\n";
  const Json asked = fromMenu(dir, paused, 3.5);
  EXPECT_TRUE(has(panels(asked), "ConfirmPopup"));
  EXPECT_FALSE(has(panels(asked), "PauseGUI"));  // the question takes the panel's place
  EXPECT_EQ(asked["menus"]["focus"], "Yes");
  const Json right = fromMenu(dir, paused + "3.5 down right\n3.55 up right\n", 3.8);
  EXPECT_EQ(right["menus"]["focus"], "No");  // the arrows stay inside the question

  // No, by button or by Escape, brings the pause panel back; the level stays paused.
  for (const std::string& answer : {std::string("3.5 click 750 306\n"), std::string("3.5 down escape\n")}) {
    SCOPED_TRACE(answer);
    const Json no = fromMenu(dir, paused + answer, 3.9);
    EXPECT_FALSE(has(panels(no), "ConfirmPopup"));
    EXPECT_TRUE(has(panels(no), "PauseGUI"));
    // The answer must close the question and nothing more: had the same Escape also reached the
    // pause panel and resumed play, the time scale would be 1.
    EXPECT_EQ(no["menus"]["timeScale"], 0);
    EXPECT_EQ(no["menus"]["focus"], "Resume");
    EXPECT_FALSE(logged(no, "Quit from the pause panel"));
  }
  const Json yes = fromMenu(dir, paused + "3.5 down enter\n3.55 up enter\n", 3.8);
  EXPECT_TRUE(logged(yes, "Quit from the pause panel"));
}

TEST(Menu, YesOnThePauseQuestionEndsTheGame) {
  LevelSession s;
  ASSERT_EQ(s.loadLevel(), "");
  s.startPlay();
  s.runFrames(2);
  GameMenusController* m = GameManager::Instance().gameMenusController.get();
  ASSERT_TRUE(m);
  m->PauseGame();
  // Clicks the pause panel's quit button; the click at (530, 306) further down is Yes, beside the
  // No at (750, 306) used above.
  s.click({796, 378});
  s.runFrames(2);
  // This test holds the session itself instead of using fromMenu, which clears the flag before it
  // could be checked. For that reason it has to clear the flag at the end.
  EXPECT_FALSE(App::quitRequested());
  s.click({530, 306});
  s.runFrames(1);
  EXPECT_TRUE(App::quitRequested());
  App::clearQuit();
}
