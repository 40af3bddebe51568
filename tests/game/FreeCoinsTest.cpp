// Coins that do not come from play: the level-bonus roulette at a level's end and the store's free coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "SimTestUtil.h"
#include "flow/BasePopup.h"
#include "flow/FreeCoins.h"
#include "flow/MenuPanels.h"
#include "flow/PromotionViews.h"
#include "platform/app/App.h"
#include "platform/app/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Image.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"
#include "services/Context.h"
#include "session/LevelSession.h"
#include "settings/Prefs.h"

using namespace hq;
using namespace hq::test;

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// The flag a few steps ahead of the player: a run to the right ends the level in a few seconds.
std::string flagMap() {
  return tmxMap(60,
                layer("physics", floorBox(0, 60)) + layer("player", obj(3, 15)) + layer("finish", obj(20, 3, 1, 13)));
}

int coins() { return Prefs::store().getInt("COINS", 0); }

UiButton* buttonNamed(World& w, const std::string& name) {
  for (GameObject* o : w.objects())
    if (o->name == name)
      if (auto* b = o->getComponent<UiButton>()) return b;
  return nullptr;
}

bool visible(UiButton* b) { return b && b->gameObject().activeInHierarchy(); }

// Enter on whatever has the keys, as a player confirms.
void pressEnter(LevelSession& s) {
  s.hold(Key::Enter);
  s.frame();
  s.let(Key::Enter);
  s.frame();
}

// A level played to its flag with the bonus panel switched on; stops when the panel opens.
class BonusRun {
 public:
  explicit BonusRun(std::uint64_t seed, Writes more = {}) : session_(options(dir_.file("map.tmx", flagMap()), more)) {
    session_.loadLevel();
    session_.startPlay();
    Random::seed(seed);
    session_.hold(Key::Right);
    for (int i = 0; i < 60 * 12 && !MenuPanels::isOpen("BonusGUI"); ++i) session_.frame();
    session_.let(Key::Right);
    GameObject* panel = MenuPanels::find("BonusGUI");
    roulette_ = panel ? panel->getComponent<PanelFreeCoinController>() : nullptr;
  }
  LevelSession& s() { return session_; }
  PanelFreeCoinController* roulette() { return roulette_; }
  UiButton* button(const char* name) { return buttonNamed(session_.world(), name); }
  // Until the prize is in: the close button is the sign.
  void runToPrize() {
    for (int i = 0; i < 60 * 6 && !visible(button("Close")); ++i) session_.frame();
  }
  int label(int frame) { return std::stoi(roulette_->textCoinBonus[static_cast<size_t>(frame)]->text); }

 private:
  static SessionOptions options(std::string map, const Writes& more) {
    SessionOptions o;
    o.maps = {std::move(map)};
    o.storeWrites = {{"ShowBonus", "1"}, {"COINS", "5"}};
    o.storeWrites.insert(o.storeWrites.end(), more.begin(), more.end());
    return o;
  }
  TempDir dir_;
  LevelSession session_;
  PanelFreeCoinController* roulette_ = nullptr;
};

}  // namespace

TEST(LevelBonus, ThePointerStopsOnARandomFrameAndItsPrizeGoesIntoTheStore) {
  std::set<int> framesWon;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    BonusRun run(seed);
    ASSERT_TRUE(run.roulette()) << "the level's end opens the bonus panel";
    EXPECT_EQ(Time::timeScale(), 0) << "the level waits behind the panel";
    const int before = coins();
    // The prize comes in the same frame as the way out, never earlier.
    bool paidEarly = false;
    for (int i = 0; i < 60 * 6 && !visible(run.button("Close")); ++i) {
      run.s().frame();
      paidEarly |= coins() != before && !visible(run.button("Close"));
    }
    EXPECT_FALSE(paidEarly);
    PanelFreeCoinController& r = *run.roulette();
    EXPECT_GE(r.temp, 12);
    EXPECT_LE(r.temp, 17);
    const int frame = r.winningFrame();
    EXPECT_EQ(frame, (r.temp - 1) % 6);
    framesWon.insert(frame);
    EXPECT_EQ(coins() - before, run.label(frame)) << "the frame's own label is what is paid";
    EXPECT_EQ(r.coinBonus, run.label(frame));
    // The highlight and the pointer both sit on the winning frame.
    const float x =
        r.imageFrameCoin[static_cast<size_t>(frame)]->gameObject().getComponent<UiRect>()->anchoredPosition.x;
    EXPECT_EQ(r.spriteActive->getComponent<UiRect>()->anchoredPosition.x, x);
    EXPECT_EQ(r.arrow->getComponent<UiRect>()->anchoredPosition.x, x);
    EXPECT_TRUE(r.spriteActive->activeSelf());
  }
  EXPECT_EQ(framesWon.size(), 6u) << "every frame can win";
}

TEST(LevelBonus, AWatchedVideoTriplesTheLabelAndASkippedOneAddsNothing) {
  struct Case {
    const char* video;
    int timesPrize;    // of the balance gained over the whole panel
    int labelTimes;    // what the winning frame reads afterwards
    bool afterDouble;  // the close-after-video button replaces the plain one
  };
  for (const Case& c : {Case{"finished", 7, 3, true}, Case{"skipped", 1, 1, false}, Case{"failed", 1, 1, false}}) {
    SCOPED_TRACE(c.video);
    BonusRun run(5, {{"HouseAdsPrimaryVideo", c.video}});
    ASSERT_TRUE(run.roulette());
    const int before = coins();
    run.runToPrize();
    const int frame = run.roulette()->winningFrame();
    const int prize = run.label(frame);
    ASSERT_TRUE(visible(run.button("Double")));
    UiSystem* ui = run.s().world().system<UiSystem>();
    ASSERT_EQ(ui->focused(), run.button("Double")) << "the offer has the keys";
    pressEnter(run.s());
    run.s().run(7);
    EXPECT_EQ(coins() - before, c.timesPrize * prize);
    EXPECT_EQ(run.label(frame), c.labelTimes * prize);
    EXPECT_EQ(visible(run.button("CloseAfterDouble")), c.afterDouble);
    EXPECT_EQ(visible(run.button("Close")), !c.afterDouble);
    // Closing goes on to the level's finish panel, with the balance kept.
    ui->setFocus(run.button(c.afterDouble ? "CloseAfterDouble" : "Close"));
    pressEnter(run.s());
    run.s().run(1);
    EXPECT_FALSE(MenuPanels::isOpen("BonusGUI"));
    EXPECT_TRUE(run.s().stateJson()["player"]["levelFinished"].get<bool>());
    EXPECT_GE(coins() - before, c.timesPrize * prize);
  }
}

TEST(LevelBonus, WithTheSwitchOffTheLevelEndsWithoutIt) {
  TempDir dir;
  sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", flagMap());
  o.inputFile = dir.file("in.txt", "0.1 down right\n");
  o.seconds = 12;
  o.sets = {"ShowBonus=0"};
  const Json off = parsed(sim::runSim(o));
  o.sets = {"ShowBonus=1"};
  const Json on = parsed(sim::runSim(o));
  const auto has = [](const Json& j, const char* p) {
    for (const auto& x : j["menus"]["panels"])
      if (x == p) return true;
    return false;
  };
  EXPECT_FALSE(has(off, "BonusGUI"));
  EXPECT_TRUE(has(off, "LevelFinishGUI"));
  EXPECT_TRUE(has(on, "BonusGUI"));
  EXPECT_FALSE(has(on, "LevelFinishGUI"));
}

// ---- the store's free coins ---------------------------------------------------------------------

namespace {

class Store {
 public:
  explicit Store(Writes writes) : session_(options(std::move(writes))) {
    Context::timeLastFreeCoin = -90;
    session_.loadMenu();
    session_.runFrames(2);
    session_.click({740, 158});  // the title's shop button
    session_.runFrames(2);
  }
  LevelSession& s() { return session_; }
  UiButton* offer() { return buttonNamed(session_.world(), "FreeCoin"); }
  UiText* countdown() {
    for (GameObject* o : session_.world().objects())
      if (auto* p = o->getComponent<PanelFreeCoin>()) return p->textCountdown.get();
    return nullptr;
  }
  bool waiting() { return countdown() && countdown()->gameObject().activeInHierarchy(); }
  // Takes the offer with the keys and lets the video run out. The shop takes input once it has opened.
  void take() {
    session_.run(1);
    UiSystem* ui = session_.world().system<UiSystem>();
    ui->setFocus(offer());
    pressEnter(session_);
    session_.run(7);
  }

 private:
  static SessionOptions options(Writes writes) {
    SessionOptions o;
    o.storeWrites = std::move(writes);
    o.storeWrites.emplace_back("COINS", "100");
    return o;
  }
  LevelSession session_;
};

}  // namespace

TEST(FreeCoins, AVideoPaysOnceThenTheOfferWaitsNinetySecondsWithItsTimeShown) {
  Store st(Writes{});
  // The wait counts whole seconds toward zero, so the start itself reads 00:00 for its first second.
  st.s().run(1);
  ASSERT_TRUE(visible(st.offer())) << "ready from the start";
  EXPECT_FALSE(st.waiting());
  st.take();
  EXPECT_EQ(coins(), 150);
  ConfirmPopup* popup = dynamic_cast<ConfirmPopup*>(BasePopup::CurrentPopup());
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->textTitle->text, "Congratulations");
  EXPECT_EQ(popup->textMessage->text, "You got 50 coins");
  EXPECT_EQ(popup->textYes->text, "Great");
  popup->OnClickYes();
  st.s().runFrames(2);
  // Within the wait the offer is refused: no button, the time left instead.
  EXPECT_FALSE(visible(st.offer()));
  ASSERT_TRUE(st.waiting());
  const std::string early = st.countdown()->text;
  ASSERT_EQ(early.size(), 5u) << early;
  const int left = std::stoi(early.substr(0, 2)) * 60 + std::stoi(early.substr(3));
  EXPECT_LE(left, 89) << early;
  EXPECT_GE(left, 80) << early << ": the video itself takes a few seconds";
  st.s().run(left - 0.5);
  EXPECT_FALSE(visible(st.offer())) << "still within the ninety seconds";
  EXPECT_TRUE(st.countdown()->text == "00:00" || st.countdown()->text == "00:01") << st.countdown()->text;
  st.s().run(3);
  ASSERT_TRUE(visible(st.offer())) << "back after ninety seconds";
  st.take();
  EXPECT_EQ(coins(), 200);
}

TEST(FreeCoins, ASkippedVideoPaysNothingAndStartsNoWait) {
  Store st(Writes{{"HouseAdsPrimaryVideo", "skipped"}});
  st.take();
  EXPECT_EQ(coins(), 100);
  EXPECT_TRUE(visible(st.offer()));
  EXPECT_FALSE(st.waiting());
}

TEST(FreeCoins, InTheMenuAdMessagesAreThePopupWithTheirOwnButton) {
  struct Case {
    Writes writes;
    const char* message;
    const char* answer;
  };
  const Case cases[] = {
      {{{"HouseAdsConnection", "offline"}}, "No internet connection. Connect and try again!", "OK"},
      {{{"HouseAdsPrimary", "empty"}, {"HouseAdsFallback", "empty"}},
       "Video not available now. Wait a second and Try again!",
       "Yes"},  // no label is given for this one
      {{{"HouseAdsPrimaryVideo", "skipped"}}, "you have to watch until ending video", "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Store st(c.writes);
    st.take();
    auto* p = dynamic_cast<ConfirmPopup*>(BasePopup::CurrentPopup());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(p->textMessage->text, c.message);
    EXPECT_EQ(p->textYes->text, c.answer);
    EXPECT_EQ(coins(), 100);
  }
}

TEST(FreeCoins, TheCountdownReadsMinutesAndTwoDigitSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  for (const Case& c : {Case{90, "01:30"}, Case{5, "00:05"}, Case{60, "01:00"}, Case{0, "00:00"}, Case{71, "01:11"}})
    EXPECT_EQ(PanelFreeCoin::Countdown(c.seconds), c.text);
}

// ---- the cross-promotion popup ----------------------------------------------------------------

namespace {

// Two entries from the stored list, their popup pictures already cached: no network needed.
class PromotionMenu {
 public:
  explicit PromotionMenu(float chance, bool withList = true) : session_(options(dir_.sub("data"), withList)) {
    Prefs::store().setFloat("PERCENT_SHOW_START", chance);
    Prefs::store().setFloat("PERCENT_SHOW_CROSS", chance);
    for (const char* id : {"a1", "b2"}) {
      const std::string file = GetAppPromotion::CacheFile("AppsPromotion", id);
      std::filesystem::create_directories(std::filesystem::path(file).parent_path());
      Image pic(40, 20);
      std::fill(pic.rgba.begin(), pic.rgba.end(), std::uint8_t{200});
      savePng(pic, file);
    }
    GetAppPromotion::Instance().GetAppDataFromCache();
    session_.loadMenu();
  }
  ~PromotionMenu() { GetAppPromotion::Instance().listAppData.clear(); }
  LevelSession& s() { return session_; }
  PromotionPopupView* popup() {
    GameObject* p = MenuPanels::find("PanelPromotion");
    return p ? p->getComponent<PromotionPopupView>() : nullptr;
  }

 private:
  static SessionOptions options(std::string data, bool withList) {
    SessionOptions o;
    o.memoryStore = false;
    o.dataDir = std::move(data);
    // Not the very first play, whose start never shows the popup.
    o.storeWrites = {
        {"FIRST_TIME_PLAY", "1"},
        {"APP_PROMOTION_DATA", R"([{"id":"a1","name":"Pebble Run","package":"com.example.pebble","image":"",)"
                               R"("full_image":"","link":"https://example.com/pebble","score":"1"},)"
                               R"({"id":"b2","name":"Kite Garden","package":"com.example.kite","image":"",)"
                               R"("full_image":"","link":"https://example.com/kite","score":"3"}])"}};
    if (!withList) o.storeWrites.pop_back();
    return o;
  }
  TempDir dir_;
  LevelSession session_;
};

}  // namespace

TEST(PromotionInMenu, TheMenuStartOpensThePopupWithTheStoredEntriesInTurn) {
  PromotionMenu m(1);
  m.s().run(2);
  ASSERT_TRUE(MenuPanels::isOpen("PanelPromotion"));
  PromotionPopupView* p = m.popup();
  ASSERT_TRUE(p);
  const std::string first = p->textName->text;
  EXPECT_TRUE(first == "Pebble Run" || first == "Kite Garden") << first;
  ASSERT_TRUE(p->button->activeInHierarchy()) << "the cached picture is on show";
  EXPECT_TRUE(p->icon->sprite.valid());
  EXPECT_EQ(m.s().world().system<UiSystem>()->focused() != nullptr, true) << "the keys reach the popup";
  // After its time the other entry takes the place.
  m.s().run(PromotionView::kShowSeconds + 1);
  EXPECT_NE(p->textName->text, first);
  EXPECT_TRUE(p->textName->text == "Pebble Run" || p->textName->text == "Kite Garden");
  // Escape closes it and gives the keys back to the title.
  m.s().hold(Key::Escape);
  m.s().frame();
  m.s().let(Key::Escape);
  m.s().runFrames(2);
  EXPECT_FALSE(MenuPanels::isOpen("PanelPromotion"));
  EXPECT_TRUE(MenuPanels::isOpen("MenuGUI"));
  EXPECT_FALSE(BasePopup::CurrentPopup() && BasePopup::CurrentPopup()->gameObject().activeInHierarchy())
      << "closing the popup does not ask to quit";
}

TEST(PromotionInMenu, WithNoChanceOrNoEntriesThePopupStaysShut) {
  for (const bool withList : {true, false}) {
    SCOPED_TRACE(withList ? "no chance" : "no entries");
    PromotionMenu m(withList ? 0.f : 1.f, withList);
    m.s().run(3);
    EXPECT_FALSE(MenuPanels::isOpen("PanelPromotion"));
    if (withList) continue;
    // The title's icon is switched on after its delay, but shows nothing, not even its close button.
    GameObject* icon = m.s().world().find("AppPromotion");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->activeInHierarchy());
    EXPECT_FALSE(visible(buttonNamed(m.s().world(), "CloseIcon")));
    EXPECT_FALSE(visible(buttonNamed(m.s().world(), "AppIcon")));
  }
}
