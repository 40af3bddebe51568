// Keeping a run going: the revive panel's countdown and its free-then-video rule, and the boosts bought
// with coins or videos before and during a level.
#include <gtest/gtest.h>

#include <algorithm>

#include "Fixtures.h"
#include "SimTestUtil.h"
#include "flow/BasePopup.h"
#include "flow/BoostPanel.h"
#include "flow/GameDelegate.h"
#include "flow/GameMenusController.h"
#include "flow/RevivePanel.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "services/Ads.h"
#include "session/LevelSession.h"
#include "settings/Prefs.h"

using namespace hq;
using namespace hq::test;

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// Walks right past a checkpoint and off the end of the floor.
std::string ledgeMap() {
  // The floor stops at tile 20 of a map 60 tiles wide, and the checkpoint at tile 8 lies between
  // the start at tile 3 and that edge. Holding Right therefore touches the checkpoint first and
  // then falls, which is the order the revive offer is tested in.
  return tmxMap(60, layer("physics", floorBox(0, 20)) + layer("player", obj(3, 15)) + layer("checkpoint", obj(8, 15)));
}

// Runs one level session on the ledge map and gives the tests short ways to reach its panels, read
// its popups, click its buttons and bring about a death. The panel and player getters go through
// the GameManager singleton on each call, so they need the level the constructor loads.
class Scene {
 public:
  // With play false the level is loaded but not started, which leaves it on the get-ready screen
  // that leads to the boosts. One frame is run either way before a test looks at anything.
  explicit Scene(const Writes& writes, bool play = true) : session_(options(dir_.file("map.tmx", ledgeMap()), writes)) {
    session_.loadLevel();
    if (play) session_.startPlay();
    session_.frame();
  }
  LevelSession& s() { return session_; }
  GameMenusController& menus() { return *GameManager::Instance().gameMenusController.get(); }
  PlayerController& player() { return *GameManager::Instance().playerController.get(); }
  PanelRevive& revive() { return *menus().PanelRevive->getComponent<PanelRevive>(); }
  PanelBoost2Controller& preLevel() { return *menus().BoostingGUI->getComponent<PanelBoost2Controller>(); }
  PanelBoostIngame& inGame() { return *menus().BoostingIngameGUI->getComponent<PanelBoostIngame>(); }
  // The ad message the player sees ("Title: message", one answer and no close), or "" when none shows.
  std::string notice() {
    // The open popup may be of another kind, so the cast can give null, and that counts as no
    // message.
    ConfirmPopup* p = BasePopup::CurrentPopup() ? dynamic_cast<ConfirmPopup*>(BasePopup::CurrentPopup()) : nullptr;
    // A visible No or close button means a question, not an ad message. The short-coins popup thus
    // gives "" here while popupText still returns its words.
    if (!p || !p->gameObject().activeInHierarchy() || p->buttonNo->gameObject().activeSelf() ||
        p->buttonClose->gameObject().activeSelf())
      return "";
    return p->textTitle->text + ": " + p->textMessage->text;
  }
  // Asks the session's state JSON for the open panels and matches the whole name, so "BoostingGUI"
  // is not found when only "BoostingIngameGUI" is open.
  bool open(const char* panel) {
    const Json panels = session_.stateJson()["menus"]["panels"];
    return std::find(panels.begin(), panels.end(), Json(panel)) != panels.end();
  }
  // The popup's title and message, or "" when none is open.
  std::string popupText() {
    // Unlike notice, this does not look at the buttons, so it returns ad messages as well as
    // questions.
    ConfirmPopup* p = BasePopup::CurrentPopup() ? dynamic_cast<ConfirmPopup*>(BasePopup::CurrentPopup()) : nullptr;
    if (!p || !p->gameObject().activeInHierarchy()) return "";
    return p->textTitle->text + "|" + p->textMessage->text;
  }
  // The ASSERT leaves only this helper, not the test that called it: a hidden button records a
  // failure, is not clicked, and the test carries on.
  static void click(const Ref<GameObject>& o) {
    ASSERT_TRUE(o && o->activeInHierarchy()) << "the button is on screen";
    o->getComponent<UiButton>()->click();
  }
  // Runs right until the death's end offers a revive or an end panel.
  void dieAfterCheckpoint() {
    session_.hold(Key::Right);
    // The wait ends as soon as openPanel holds a name. A test that wants a second death must clear
    // openPanel first, or the old name ends the wait before the player has moved.
    ASSERT_TRUE(session_.runUntil([&] { return !menus().openPanel.empty(); }, 8.0));
    session_.let(Key::Right);
    session_.frame();
  }
  std::string countdown() { return revive().textCountdown->text; }

 private:
  // Static because it runs while session_ is still being built. The writes are store entries, such
  // as a coin balance or how the house ads behave, handed over with the options so they are set
  // from the session's start.
  static SessionOptions options(std::string map, const Writes& writes) {
    SessionOptions o;
    o.maps = {std::move(map)};
    o.storeWrites = writes;
    return o;
  }
  // Must stay declared before session_. Members are built in this order and destroyed in reverse,
  // so the folder exists when the map is written into it and outlives the session.
  TempDir dir_;
  LevelSession session_;
};

constexpr double kVideo = 7;  // a house video plays out and closes within this many real seconds

}  // namespace

// ---- revive ---------------------------------------------------------------------------------------

TEST(Revive, FreeFirstThenAVideoThenTheEndPanel) {
  // One run dies three times. numberRevive counts the revives already used, so the label goes from
  // "(2/2)" at 0 to "(1/2)" at 1, and at 2 the death leads straight to the end panel.
  Scene a({});
  a.dieAfterCheckpoint();
  ASSERT_EQ(a.menus().openPanel, "Revive");
  EXPECT_TRUE(a.open("PanelRevive"));
  EXPECT_EQ(a.revive().textNumberReviveLeft->text, "(2/2)");
  EXPECT_FALSE(a.revive().buttonAd->activeSelf());
  Scene::click(a.revive().buttonFree);
  EXPECT_FALSE(a.player().isDead);
  EXPECT_FALSE(a.open("PanelRevive"));
  EXPECT_TRUE(a.open("MainGUI"));
  EXPECT_EQ(GameManager::Instance().numberRevive, 1);

  // A leftover "Revive" would satisfy the next wait at once, without a new death.
  a.menus().openPanel.clear();
  a.dieAfterCheckpoint();
  ASSERT_EQ(a.menus().openPanel, "Revive");
  EXPECT_EQ(a.revive().textNumberReviveLeft->text, "(1/2)");
  EXPECT_FALSE(a.revive().buttonFree->activeSelf());
  Scene::click(a.revive().buttonAd);
  // Checked before another frame runs, so the click itself has to stop the countdown.
  EXPECT_FALSE(a.revive().isCountdown) << "the countdown stops while the video plays";
  a.s().run(kVideo);
  EXPECT_FALSE(a.player().isDead) << "a watched video revives";
  EXPECT_EQ(GameManager::Instance().numberRevive, 2);

  a.menus().openPanel.clear();
  a.dieAfterCheckpoint();
  EXPECT_EQ(a.menus().openPanel, "GameOver") << "no revives left";
  EXPECT_FALSE(a.open("PanelRevive"));
}

// Each way a video can go wrong has its own message, but the outcome is the same: the player stays
// dead, the offer stays open and no revive is used up.
TEST(Revive, AVideoNotWatchedKeepsThePanelOpenWithoutItsCountdown) {
  struct Case {
    const char* what;
    Writes writes;
    const char* notice;
  };
  // In the last two cases the primary source is empty, so the result depends on the fallback.
  // Messages are compared character for character, capitals included.
  const Case cases[] = {
      {"closed early", {{"HouseAdsPrimaryVideo", "skipped"}}, "NOtice: you have to watch until ending video"},
      {"failed to play",
       {{"HouseAdsPrimary", "empty"}, {"HouseAdsFallbackVideo", "failed"}},
       "Error: Watching ad failed. Try again!"},
      {"nothing ready",
       {{"HouseAdsPrimary", "empty"}, {"HouseAdsFallback", "empty"}},
       "Notice: Video not available now. Wait a second and Try again!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene a(c.writes);
    // One revive already used makes this first death offer the video instead of the free button.
    GameManager::Instance().numberRevive = 1;
    a.dieAfterCheckpoint();
    ASSERT_EQ(a.menus().openPanel, "Revive");
    Scene::click(a.revive().buttonAd);
    a.s().run(kVideo);
    EXPECT_EQ(a.notice(), c.notice);
    // Together with the 7 seconds above this makes 12, more than the ten or so the countdown
    // lasts.
    a.s().run(5);  // past the countdown had it kept running
    EXPECT_TRUE(a.player().isDead);
    EXPECT_TRUE(a.open("PanelRevive"));
    EXPECT_FALSE(a.revive().textCountdown->gameObject().activeSelf());
    EXPECT_EQ(GameManager::Instance().numberRevive, 1);
  }
}

// Dies once by falling and once by running out of time, since the panel that follows an unanswered
// offer depends on the cause of death.
TEST(Revive, TheCountdownRunsOnTheRealClockIntoTheRightEndPanel) {
  struct Case {
    bool timerRanOut;
    const char* endPanel;
  };
  for (const Case c : {Case{false, "GameOver"}, Case{true, "TimeoutGUI"}}) {
    SCOPED_TRACE(c.endPanel);
    Scene a({});
    if (c.timerRanOut) {
      a.s().hold(Key::Right);
      // The checkpoint is reached first and Right is let go there, so the player stays on the
      // floor and the timer, not the fall, is what kills.
      ASSERT_TRUE(a.s().runUntil([] { return GameManager::Instance().checkpointReached; }, 3.0));
      a.s().let(Key::Right);
      a.player().time = 1;
      ASSERT_TRUE(a.s().runUntil([&] { return !a.menus().openPanel.empty(); }, 8.0));
      a.s().frame();
    } else {
      a.dieAfterCheckpoint();
    }
    ASSERT_EQ(a.menus().openPanel, "Revive");
    // The figures fit ten seconds counted down and rounded down: about 9.98 left shows 9, 8.98
    // shows 8, and 0.2 shows 0. The last 0.2 seconds pass the end and close the panel.
    EXPECT_EQ(a.countdown(), "9") << "one frame in";
    Time::setTimeScale(0);  // the level's clock stands still; the countdown must not
    a.s().run(1.0);
    EXPECT_EQ(a.countdown(), "8");
    a.s().run(8.8);
    EXPECT_TRUE(a.open("PanelRevive")) << "9.8 s in";
    EXPECT_EQ(a.countdown(), "0");
    a.s().run(0.2);
    EXPECT_FALSE(a.open("PanelRevive"));
    EXPECT_EQ(a.menus().openPanel, c.endPanel);
    // TimeoutGUI is expected on screen after both deaths, even when openPanel says "GameOver", so
    // openPanel alone tells the two endings apart.
    EXPECT_TRUE(a.open("TimeoutGUI"));
  }
}

// ---- boosts -----------------------------------------------------------------------------------------

namespace {

// The level opens on the get-ready screen, which hands over to the boosts before it, with time frozen.
void openPreLevelBoosts(Scene& a) {
  // Needs a Scene made with play false. The boosts must appear within 3 seconds, and the get-ready
  // screen must be gone by then.
  ASSERT_TRUE(a.open("GetReadyGUI"));
  ASSERT_FALSE(a.open("BoostingGUI"));
  ASSERT_TRUE(a.s().runUntil([&] { return a.open("BoostingGUI"); }, 3.0));
  ASSERT_FALSE(a.open("GetReadyGUI"));
}

}  // namespace

// Follows one visit to the offers from start to finish. Each item is revealed by using the one
// before, so the steps depend on each other: video for the mushroom, the whole balance for the
// bullet, nothing left for the star.
TEST(Boost, BeforeTheLevelAVideoThenCoinsClimbToFireAndShortCoinsAreTold) {
  Scene a({{"COINS", "300"}}, false);
  // -1 means the listener was not called, because 0 is a balance it can really report.
  int heard = -1;
  // The listener writes to a local variable through a reference, so its id is kept and it is
  // removed at the end of the test.
  const int id = GameDelegate::addCoinChange([&](int balance) { heard = balance; });
  openPreLevelBoosts(a);
  EXPECT_EQ(Time::timeScale(), 0) << "the level waits behind the offers";
  PanelBoost2Controller& p = a.preLevel();
  ASSERT_EQ(p.items.size(), 3u);
  FrameItemBoost &mushroom = *p.items[0], &bullet = *p.items[1], &star = *p.items[2];
  // 0.85 and then 0.2 more make 1.05 seconds, so the two checks fall on either side of the
  // one-second reveal.
  a.s().run(0.85);
  EXPECT_FALSE(mushroom.buttonUse->activeSelf()) << "revealed a second after the panel opens";
  a.s().run(0.2);
  EXPECT_TRUE(mushroom.buttonUse->activeSelf());
  EXPECT_FALSE(bullet.buttonUse->activeSelf());

  Scene::click(mushroom.buttonUse);  // paid with a video
  a.s().run(kVideo);
  EXPECT_EQ(a.player().lifes, 2);
  EXPECT_TRUE(mushroom.used());
  EXPECT_TRUE(bullet.buttonUse->activeSelf()) << "using the mushroom reveals the bullet";

  // The price equals the balance, which tests the limit: 300 - 300 leaves 0 and the purchase still
  // goes through. The player, registry, store, listener, state JSON and HUD must all agree on it
  // with no frame run in between.
  Scene::click(bullet.buttonUse);  // 300 coins, exactly what the player has
  EXPECT_EQ(a.player().lifes, 3);
  EXPECT_EQ(GameManager::Instance().coins, 0);
  EXPECT_EQ(Prefs::store().getInt("COINS", -1), 0);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(a.s().stateJson()["registry"]["coins"], 0);
  EXPECT_EQ(a.menus().CoinsText->text, "0") << "the HUD's count";
  // Leaves time for the star's button to appear, since click fails on a hidden one.
  a.s().run(1.1);

  // Reset so that a call caused by the refused purchase would show.
  heard = -1;
  Scene::click(star.buttonUse);  // 300 more: not there
  EXPECT_FALSE(a.player().isProtectedByStar);
  EXPECT_FALSE(star.used());
  EXPECT_EQ(Prefs::store().getInt("COINS", -1), 0);
  EXPECT_EQ(heard, -1) << "nothing was spent";
  EXPECT_TRUE(a.open("ConfirmPopup")) << "the short-coins question";
  EXPECT_EQ(a.popupText(), "NOT ENOUGH|Do you want to get more?");
  a.s().hold(Key::Escape);  // "No": back to the offers, still frozen
  a.s().frame();
  a.s().let(Key::Escape);
  a.s().frame();
  EXPECT_FALSE(a.open("ConfirmPopup"));
  EXPECT_TRUE(a.open("BoostingGUI"));
  EXPECT_EQ(Time::timeScale(), 0);

  Scene::click(Ref<GameObject>(&p.buttonStart->gameObject()));
  EXPECT_FALSE(a.open("BoostingGUI"));
  EXPECT_FALSE(a.open("GetReadyGUI"));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(GameManager::Instance().gameStarted);
  EXPECT_TRUE(a.open("MainGUI"));
  GameDelegate::removeCoinChange(id);
}

// Covers both ways to pay, with the boost, the used mark, the stored coins and the popup checked
// together, so a refusal must leave all of them as they were.
TEST(Boost, EachBoostGoesToThePlayerOnlyWhenPaidFor) {
  struct Case {
    const char* what;
    int item;  // 0 mushroom, 1 bullet, 2 star
    bool coins;
    int balance;
    Writes writes;
    bool granted;
    const char* notice;
  };
  const Case cases[] = {
      {"mushroom, 300 coins", 0, true, 300, {}, true, ""},
      {"bullet, 299 coins", 1, true, 299, {}, false, ""},
      {"star, 1000 coins", 2, true, 1000, {}, true, ""},
      {"star, a watched video", 2, false, 0, {}, true, ""},
      {"bullet, a video closed early",
       1,
       false,
       0,
       {{"HouseAdsPrimaryVideo", "skipped"}},
       false,
       "NOtice: you have to watch until ending video"},
      {"mushroom, a video that failed",
       0,
       false,
       0,
       {{"HouseAdsPrimary", "empty"}, {"HouseAdsFallbackVideo", "failed"}},
       false,
       "Error: Watching ad failed. Try again!"},
      {"mushroom, no connection",
       0,
       false,
       0,
       {{"HouseAdsConnection", "offline"}},
       false,
       "Notice: No internet connection. Connect and try again!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Writes w = c.writes;
    // Written even when it is 0, so the value read back is the real balance and not the -1
    // default.
    w.emplace_back("COINS", std::to_string(c.balance));
    Scene a(w, false);
    openPreLevelBoosts(a);
    FrameItemBoost& f = *a.preLevel().items[static_cast<size_t>(c.item)];
    // Sets the way of paying and calls the handler directly, so any item can be tried either way
    // without waiting for its button to be revealed.
    f.UsingCoin = c.coins;
    f.OnClickUse();
    a.s().run(kVideo);
    const PlayerController& pc = a.player();
    const bool star = c.item == 2;
    // The star shows as protection, the others as a life count. No case here grants the bullet, so
    // 2 can only mean the mushroom was given.
    EXPECT_EQ(star ? pc.isProtectedByStar : pc.lifes == 2, c.granted);
    EXPECT_EQ(f.used(), c.granted);
    // Coins go down only for a granted coin purchase: 1000 becomes 700, while 299 stays 299 and
    // video cases keep their 0.
    EXPECT_EQ(Prefs::store().getInt("COINS", -1), c.balance - (c.coins && c.granted ? kBoostPrice : 0));
    EXPECT_EQ(a.notice(), c.notice);
    // popupText would also return an ad message, so it is compared only where none is expected.
    if (*c.notice == '\0') {
      EXPECT_EQ(a.popupText(), c.coins && !c.granted ? "NOT ENOUGH|Do you want to get more?" : "");
    }
  }
}

// At power 1 the mushroom is on offer, at 2 it already counts as used and the bullet is revealed,
// and at 3 the bullet counts as used too.
TEST(Boost, AfterAHitTheOfferFollowsThePowerState) {
  struct Case {
    int power;
    bool mushroomUsed, bulletRevealed, bulletUsed;
  };
  for (const Case c : {Case{1, false, false, false}, Case{2, true, true, false}, Case{3, true, false, true}}) {
    SCOPED_TRACE(c.power);
    Scene a(Writes{{"BOOST", "1"}});
    PlayerController& pc = a.player();
    // Raised to 2 first, so the hit costs a power and not the last life. The 1.5 seconds give the
    // growth time to finish before it.
    pc.IncreaseLifeTo(2);
    a.s().run(1.5);
    pc.DecreaseLife();
    a.s().frame();
    ASSERT_TRUE(a.menus().buttonBoost->activeInHierarchy()) << "one offer allowed";
    // The power is changed after the boost button has appeared but before it is clicked, because
    // the panel is checked against the state at the moment it opens.
    pc.IncreaseLifeTo(c.power);
    Scene::click(a.menus().buttonBoost);
    a.s().frame();
    ASSERT_TRUE(a.open("BoostingIngameGUI"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(GameManager::Instance().numberSupport, 2);
    // Just over the one-second reveal, which runs although the level's time is frozen.
    a.s().run(1.1);
    PanelBoostIngame& p = a.inGame();
    EXPECT_EQ(p.items[0]->used(), c.mushroomUsed);
    EXPECT_EQ(p.items[0]->buttonUse->activeSelf(), !c.mushroomUsed);
    EXPECT_EQ(p.items[1]->buttonUse->activeSelf(), c.bulletRevealed);
    EXPECT_EQ(p.items[1]->used(), c.bulletUsed);
    // Only the power 2 case gets here, and its video takes the player from 2 to 3.
    if (c.bulletRevealed) {
      Scene::click(p.items[1]->buttonUse);
      a.s().run(kVideo);
      EXPECT_EQ(pc.lifes, 3) << "the video's bullet";
    }
    Scene::click(Ref<GameObject>(&p.buttonStart->gameObject()));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(a.open("BoostingIngameGUI"));
    EXPECT_EQ(a.s().stateJson()["ads"]["banner"], "ingame");
  }
}

// Each case opens a panel and presses a single key with no click, so what happens rests on the
// focus and on what Escape does there.
TEST(Boost, KeysAndPadWorkTheOfferPanels) {
  struct Case {
    const char* what;
    bool revive;
    Key key;
    const char* after;  // the end panel, or "" for play
  };
  const Case cases[] = {
      {"Escape closes the revive offer", true, Key::Escape, "GameOver"},
      {"Enter takes the free revive", true, Key::Enter, ""},
      {"Space takes the free revive", true, Key::Space, ""},
      {"Enter on the start button starts", false, Key::Enter, ""},
      {"Escape leaves the boosts and starts", false, Key::Escape, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The revive flag also decides whether play starts: a death needs a running level, while the
    // boosts before the level need one still waiting.
    Scene a(Writes{}, c.revive);
    if (c.revive)
      a.dieAfterCheckpoint();
    else
      openPreLevelBoosts(a);
    a.s().frame();
    // Held for one frame and let go for the next, so the panel sees a single full press.
    a.s().hold(c.key);
    a.s().frame();
    a.s().let(c.key);
    a.s().frame();
    if (c.revive) {
      // "GameOver" means the offer was declined, so the player stays dead and the end panel shows.
      // An empty name means the player is alive with no end panel.
      EXPECT_EQ(a.player().isDead, std::string(c.after) == "GameOver");
      EXPECT_FALSE(a.open("PanelRevive"));
      EXPECT_EQ(a.open("TimeoutGUI"), std::string(c.after) == "GameOver");
    } else {
      // Enter and Escape must end the same way here: leaving the boosts starts the level and does
      // not go back.
      EXPECT_FALSE(a.open("BoostingGUI"));
      EXPECT_TRUE(GameManager::Instance().gameStarted);
    }
  }
}
