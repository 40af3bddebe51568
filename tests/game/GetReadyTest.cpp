// The get-ready screen as a level opens, the store reached from the level, and the services started by the
// first menu of a process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "SimTestUtil.h"
#include "flow/BasePopup.h"
#include "flow/BoostPanel.h"
#include "flow/Dialogs.h"
#include "flow/FreeCoins.h"
#include "flow/GameDelegate.h"
#include "flow/GameMenusController.h"
#include "flow/GetReady.h"
#include "flow/MenuPanels.h"
#include "platform/app/App.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "registry/GameManager.h"
#include "services/Context.h"
#include "session/LevelSession.h"
#include "settings/Prefs.h"

using namespace hq;
using namespace hq::test;

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// Enter on the title's Play, then level 1 on the selection (canvas point of its button).
const std::string kIntoLevelOne = "0.2 down enter\n0.25 up enter\n0.5 click 368 556\n";

std::vector<std::string> panels(const Json& j) {
  std::vector<std::string> out;
  for (const auto& p : j["menus"]["panels"]) out.push_back(p.get<std::string>());
  return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

Json fromMenu(const TempDir& dir, const std::string& script, double seconds) {
  sim::SimOptions o;
  o.fromMenu = true;
  o.seconds = seconds;
  o.inputFile = dir.file("input.txt", script);
  Json j = parsed(sim::runSim(o));
  App::clearQuit();
  return j;
}

GameMenusController& menus() { return *GameManager::Instance().gameMenusController.get(); }

void press(LevelSession& s, Key k) {
  s.hold(k);
  s.frame();
  s.let(k);
  s.frame();
}

// A flat level loaded as the window loads it, waiting on its own start.
class Level {
 public:
  explicit Level(const Writes& writes = {}, int level = 1) : session_(options(writes, level, dir_)) {
    session_.loadLevel();
    session_.frame();
  }
  LevelSession& s() { return session_; }
  bool open(const std::string& panel) { return has(panels(session_.stateJson()), panel); }
  void untilBoosts() {
    ASSERT_TRUE(session_.runUntil([&] { return open("BoostingGUI"); }, 3.0));
  }

 private:
  static SessionOptions options(const Writes& writes, int level, const TempDir& dir) {
    SessionOptions o;
    o.maps = std::vector<std::string>(static_cast<size_t>(level), dir.file("map.tmx", makeFlatMap(80)));
    o.level = level;
    o.storeWrites = writes;
    return o;
  }
  TempDir dir_;
  LevelSession session_;
};

}  // namespace

// ---- get ready ------------------------------------------------------------------------------------

TEST(GetReady, FromTheMenuTheScreenFreezesPlayThenHandsOverToTheBoosts) {
  TempDir dir;
  struct Moment {
    double at;
    bool getReady, loading, boosts;
    double timeScale;
  };
  // The level is chosen at 0.5 s; the screen begins 0.4 s into the level and runs 1.2 s of real time.
  const Moment moments[] = {
      {0.7, true, true, false, 1},   // still loading, play not frozen yet
      {1.2, true, false, false, 0},  // the loading screen went as the animation began
      {1.9, true, false, false, 0},
      {2.4, false, false, true, 0},  // the boosts in charge, play still frozen behind them
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    const Json j = fromMenu(dir, kIntoLevelOne, m.at);
    ASSERT_EQ(j["scene"], "GameScene");
    const auto p = panels(j);
    EXPECT_EQ(has(p, "GetReadyGUI"), m.getReady);
    EXPECT_EQ(has(p, "LoadingGUI"), m.loading);
    EXPECT_EQ(has(p, "BoostingGUI"), m.boosts);
    EXPECT_FALSE(has(p, "MainGUI"));
    EXPECT_EQ(j["menus"]["timeScale"], m.timeScale);
  }
  // The boosts' start button has the keys: Enter begins play.
  const Json played = fromMenu(dir, kIntoLevelOne + "2.5 down enter\n2.55 up enter\n", 3);
  EXPECT_TRUE(has(panels(played), "MainGUI"));
  EXPECT_FALSE(has(panels(played), "BoostingGUI"));
  EXPECT_EQ(played["menus"]["timeScale"], 1);
  EXPECT_GT(played["player"]["time"].get<int>(), 0);
}

TEST(GetReady, NamesTheLevelOnTwoLinesAndRunsOnTheRealClock) {
  Level a(Writes{}, 5);
  GameObject* screen = MenuPanels::find("GetReadyGUI");
  ASSERT_TRUE(screen);
  auto* g = screen->getComponent<AnimateStartGame>();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->text->text, "Get Ready!\nLevel 5");
  a.s().run(0.5);
  ASSERT_TRUE(g->start);
  ASSERT_EQ(Time::timeScale(), 0);
  // Frozen time does not hold it up: the text comes in, rests in the middle, and goes.
  const float offRight = g->GUI->anchoredPosition.x;
  a.s().run(0.5);
  EXPECT_LT(g->GUI->anchoredPosition.x, offRight);
  EXPECT_NEAR(g->GUI->anchoredPosition.x, 0, 1);
  a.untilBoosts();
  EXPECT_FALSE(g->start);
  EXPECT_FALSE(screen->activeSelf());
}

TEST(GetReady, APlayStartedAtOnceNeverFreezesLater) {
  // Scripted and benchmark runs start as the level loads; the screen's pending start must not catch up.
  Level a;
  a.s().startPlay();
  a.s().run(2.5);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(a.open("MainGUI"));
  EXPECT_FALSE(a.open("GetReadyGUI"));
  EXPECT_FALSE(a.open("BoostingGUI"));
}

// ---- the store from the level ---------------------------------------------------------------------

TEST(GameStore, GoShopOpensTheStoreAndClosingReturnsWhereItCameFrom) {
  struct Case {
    const char* what;
    bool overBoosts;  // reached from the short-coins question of a boost; else opened during play
    bool byKey;       // closed with Escape rather than its close button
  };
  for (const Case& c : {Case{"over the boosts, close button", true, false}, Case{"over the boosts, Escape", true, true},
                        Case{"during play, close button", false, false}}) {
    SCOPED_TRACE(c.what);
    Level a(Writes{{"COINS", "40"}});
    a.untilBoosts();
    GameMenusController& m = menus();
    if (c.overBoosts) {
      FrameItemBoost& bullet = *m.BoostingGUI->getComponent<PanelBoost2Controller>()->items[1];
      ASSERT_TRUE(bullet.UsingCoin);
      bullet.OnClickUse();  // 300 coins: 40 are not enough
      auto* q = dynamic_cast<ConfirmPopup*>(BasePopup::CurrentPopup());
      ASSERT_TRUE(q);
      EXPECT_EQ(q->textYes->text, "Go Shop");
      q->OnClickYes();
    } else {
      m.BoostingGUI->getComponent<PanelBoost2Controller>()->StartGame();
      a.s().frame();
      m.ShowStoreGUI();
    }
    a.s().frame();
    ASSERT_TRUE(a.open("StoreGUI"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(m.GUIActive);
    UiText* label = nullptr;
    for (GameObject* o : a.s().world().objects())
      if (o->name == "Text" && o->transform().parent() && o->transform().parent()->gameObject().name == "Coins")
        label = o->getComponent<UiText>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "x40");
    GameDelegate::onCoinChange(90);  // e.g. the free-coin offer paid out
    EXPECT_EQ(label->text, "x90");
    EXPECT_TRUE(m.StoreGUI->getComponentInChildren<PanelFreeCoin>(false)) << "the free-coin offer is there";

    if (c.byKey) {
      press(a.s(), Key::Escape);
    } else {
      m.StoreGUI->getComponent<PanelShopController>()->buttonClose->click();
      a.s().frame();
    }
    EXPECT_FALSE(a.open("StoreGUI"));
    if (c.overBoosts) {
      EXPECT_TRUE(a.open("BoostingGUI"));
      EXPECT_EQ(Time::timeScale(), 0) << "the boosts still hold the level";
      EXPECT_FALSE(GameManager::Instance().gameStarted);
    } else {
      EXPECT_TRUE(a.open("MainGUI"));
      EXPECT_EQ(Time::timeScale(), 1);
      EXPECT_FALSE(m.GUIActive) << "leaving the window pauses play again";
    }
  }
}

// ---- ad messages over the level --------------------------------------------------------------------

TEST(GameAdMessages, OverAPanelTheyAreTheFixedMessagePopups) {
  struct Case {
    Writes writes;
    const char* title;
    const char* message;
    const char* answer;
  };
  const Case cases[] = {
      {{{"HouseAdsConnection", "offline"}}, "Notice", "No internet connection. Connect and try again!", "OK"},
      {{{"HouseAdsPrimary", "empty"}, {"HouseAdsFallback", "empty"}},
       "Notice",
       "Video not available now. Wait a second and Try again!",
       "Yes"},  // no label is given for this one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Level a(c.writes);
    a.untilBoosts();
    menus().BoostingGUI->getComponent<PanelBoost2Controller>()->items[0]->OnClickUse();  // a video offer
    a.s().frame();
    auto* p = dynamic_cast<ConfirmPopup*>(BasePopup::CurrentPopup());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(p->textTitle->text, c.title);
    EXPECT_EQ(p->textMessage->text, c.message);
    EXPECT_EQ(p->textYes->text, c.answer);
    EXPECT_FALSE(p->buttonNo->gameObject().activeSelf());
    EXPECT_FALSE(p->buttonClose->gameObject().activeSelf());
    EXPECT_FALSE(menus().panelNotice->activeSelf()) << "not the notice line any more";
    press(a.s(), Key::Enter);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_TRUE(a.open("BoostingGUI")) << "the panel that asked stays as it was";
  }
}

// ---- services -----------------------------------------------------------------------------------

TEST(Services, TheFirstMenuOfAProcessStartsThemOnce) {
  // A closed local port: the fetch fails at once and the services carry on with their defaults.
  ServiceOptions o;
  o.configUrl = "http://127.0.0.1:9/config.json";
  o.fetchTimeoutMs = 500;
  {
    // A level opened directly does not start them.
    Context::Configure(o);
    Level direct;
    direct.s().run(0.5);
    EXPECT_FALSE(Context::IsInit);
    Context::Shutdown();
  }
  {
    // Without an address to reach (a headless run) the menu leaves them off.
    LevelSession s;
    s.loadMenu();
    s.frame();
    EXPECT_FALSE(Context::IsInit);
  }
  Context::Configure(o);
  LevelSession s;
  s.loadMenu();
  EXPECT_TRUE(Context::IsInit);
  const float started = Context::timeStartGame;
  s.run(0.5);
  s.click({640, 340});  // play
  s.frame();
  s.click({368, 556});  // level 1
  s.run(0.5);
  ASSERT_EQ(s.world().sceneName(), "GameScene");
  menus().GoToMenu();
  s.run(0.5);
  ASSERT_EQ(s.world().sceneName(), "MenuScene");
  EXPECT_TRUE(Context::IsInit);
  EXPECT_EQ(Context::timeStartGame, started) << "back from a level the services were not started again";
  Context::Shutdown();
}
