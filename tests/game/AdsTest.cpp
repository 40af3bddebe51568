// Ads in play: the interstitial rules, the second network standing in, rewarded videos and their
// rewards or messages, events handed to the main thread, and where the banners sit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "SimTestUtil.h"
#include "flow/GameMenusController.h"
#include "flow/MenuPanels.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "services/Ads.h"
#include "session/LevelSession.h"
#include "settings/Prefs.h"

using namespace hq;
using namespace hq::test;

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// The game scene on a flat map with these store values, play started and the ads' first loads in.
class AdScene {
 public:
  // `delay`: DelayFullBanner, a float the store writes of the session cannot hold; negative keeps the default.
  explicit AdScene(const Writes& writes, float delay = 0)
      : session_(options(dir_.file("map.tmx", makeFlatMap(120)), writes)) {
    // Written before the level loads, so the scene starts out with this delay.
    if (delay >= 0) Prefs::store().setFloat("DELAY_FULLBANNER", delay);
    session_.loadLevel();
    session_.startPlay();
    session_.frame();
  }
  LevelSession& s() { return session_; }
  GameMenusController& menus() { return *GameManager::Instance().gameMenusController.get(); }
  // A new snapshot on each call, so a test reads it again after every step that may change it.
  Json ads() { return session_.stateJson()["ads"]; }
  // Compares whole lines; the retry test counts by prefix because its lines go on with a message.
  bool logged(const std::string& line) {
    const auto& l = AdServices::Instance().lines;
    return std::any_of(l.begin(), l.end(), [&](const LogLine& x) { return x.text == line; });
  }
  bool panelOpen() { return AdServices::Instance().house().panel().has_value(); }

 private:
  // Static because it runs while the members are still being built, so it may use nothing but its
  // arguments.
  static SessionOptions options(std::string map, const Writes& writes) {
    SessionOptions o;
    o.maps = {std::move(map)};
    o.storeWrites = writes;
    return o;
  }
  // Has to be declared before session_: members are built in this order, and the session's options
  // need the map file written here. It is also destroyed after the session, so the folder outlives
  // its user.
  TempDir dir_;
  LevelSession session_;
};

// Level 1 gets interstitials and there is no wait since the start, unless a case says otherwise.
Writes openRules(Writes more = {}) {
  // LevelShowAd is 2 by default, which would keep level 1 free of interstitials.
  Writes w{{"LevelShowAd", "1"}};
  w.insert(w.end(), more.begin(), more.end());
  return w;
}

}  // namespace

TEST(Ads, EachInterstitialRuleStopsTheRequestQuietly) {
  struct Case {
    const char* what;
    Writes writes;
    float delay;
    double waitFirst;  // seconds since the services started
    bool shows;
  };
  // Each refusing case breaks a single rule, so a failure points at that rule. The waits of 4.5
  // and 5.1 s lie on either side of the default 5 s.
  const Case cases[] = {
      {"every rule passes", openRules(), 0, 0, true},
      {"level below LevelShowAd (the default 2)", {}, 0, 0, false},
      {"ShowAd is 0", openRules({{"ShowAd", "0"}}), 0, 0, false},
      {"earlier than DelayFullBanner (the default 5 s) after the start", openRules(), -1, 4.5, false},
      {"DelayFullBanner after the start", openRules(), -1, 5.1, true},
      {"CheckShowAd is 0", openRules({{"CheckShowAd", "0"}}), 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdScene a(c.writes, c.delay);
    a.s().run(c.waitFirst);
    bool completed = false;
    AdController::Instance().ShowInterstitial("time_out", [&] { completed = true; });
    a.s().frame();
    EXPECT_EQ(a.panelOpen(), c.shows);
    EXPECT_EQ(a.logged("Show_Interstitial_time_out"), c.shows);
    // Four seconds outlast an interstitial, so its closing and its completion callback both fall
    // inside this run.
    a.s().run(4);
    EXPECT_FALSE(a.panelOpen()) << "an interstitial closes by itself";
    EXPECT_EQ(completed, c.shows) << "the completion runs only after a shown interstitial closes";
  }
}

// The delay counts from the moment the last interstitial was shown. The request refused at 3.5 s
// does not restart it, because the one at 3.5 + 1.6 = 5.1 s gets through.
TEST(Ads, TwoMomentsWithinTheDelayShowOnlyTheFirst) {
  AdScene a(openRules(), 5);
  a.s().run(5.1);
  AdController::Instance().ShowInterstitial("game_over", {});
  a.s().run(3.5);  // the first one has come and gone
  ASSERT_FALSE(a.panelOpen());
  AdController::Instance().ShowInterstitial("time_out", {});
  a.s().frame();
  EXPECT_FALSE(a.panelOpen()) << "3.5 s after the last one";
  a.s().run(1.6);
  AdController::Instance().ShowInterstitial("time_out", {});
  a.s().frame();
  EXPECT_TRUE(a.panelOpen()) << "5 s after the last one";
  EXPECT_EQ(a.ads()["interstitialsShown"], 2);
  // The refused request counts as requested, though not as shown.
  EXPECT_EQ(a.ads()["interstitialsRequested"], 3);
}

TEST(Ads, TheSecondNetworkStandsInWhenTheMainOneHasNothing) {
  // "empty" makes the main network fail every load, so only the second one can fill the request.
  AdScene a(openRules({{"HouseAdsPrimary", "empty"}}));
  EXPECT_TRUE(a.logged("HandleInterstitialFailedToLoad event received with message: No fill"));
  bool completed = false;
  AdController::Instance().ShowInterstitial("complete_level", [&] { completed = true; });
  a.s().frame();
  EXPECT_EQ(a.ads()["panel"]["network"], "fallback");
  // The second network answers an interstitial request with a panel of kind video, and its end
  // still runs the completion.
  EXPECT_EQ(a.ads()["panel"]["kind"], "video");
  a.s().run(4);
  EXPECT_TRUE(completed);

  // Neither network has anything: the request is dropped and the banners stay hidden.
  AdScene none(openRules({{"HouseAdsPrimary", "empty"}, {"HouseAdsFallback", "empty"}}));
  completed = false;
  AdController::Instance().ShowInterstitial("complete_level", [&] { completed = true; });
  none.s().run(4);
  // A dropped request never calls its completion, so a caller cannot count on the callback to
  // carry on.
  EXPECT_FALSE(completed);
  EXPECT_EQ(none.ads()["banner"], "none");
}

TEST(Ads, RewardedVideoEndsInItsRewardOrItsMessage) {
  struct Case {
    const char* what;
    Writes writes;
    bool rewarded;
    // Compared letter for letter, capitals included; empty means that no message may appear.
    const char* notice;
    // Whether a video was started at all, which the Show_Video log line tells. With nothing ready
    // or no connection the message comes without one.
    bool reachesNetwork;
  };
  const Case cases[] = {
      {"main network, watched to the end", {}, true, "", true},
      {"main network, closed early",
       {{"HouseAdsPrimaryVideo", "skipped"}},
       false,
       "NOtice: you have to watch until ending video",
       true},
      {"second network, watched to the end", {{"HouseAdsPrimary", "empty"}}, true, "", true},
      {"second network, skipped",
       {{"HouseAdsPrimary", "empty"}, {"HouseAdsFallbackVideo", "skipped"}},
       false,
       "NOtice: you have to watch until ending video",
       true},
      {"second network, failed to play",
       {{"HouseAdsPrimary", "empty"}, {"HouseAdsFallbackVideo", "failed"}},
       false,
       "Error: Watching ad failed. Try again!",
       true},
      {"nothing ready",
       {{"HouseAdsPrimary", "empty"}, {"HouseAdsFallback", "empty"}},
       false,
       "Notice: Video not available now. Wait a second and Try again!",
       false},
      {"no connection",
       {{"HouseAdsConnection", "offline"}},
       false,
       "Notice: No internet connection. Connect and try again!",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdScene a(c.writes);
    GameMenusController& m = a.menus();
    // The amount at stake: a video watched to its end adds these 30 to the stored COINS.
    m.coin = 30;
    // The check uses the difference, so whatever the store held before does not matter.
    const int before = Prefs::store().getInt("COINS", 0);
    m.OnClickDoubleCoin();
    // Long enough for a video to play to its end, while the toast of a refused or failed one still
    // has to be open afterwards.
    a.s().run(7);
    EXPECT_EQ(Prefs::store().getInt("COINS", 0) - before, c.rewarded ? 30 : 0);
    EXPECT_EQ(a.ads()["notice"], c.notice);
    EXPECT_EQ(a.logged("Show_Video_double_coin"), c.reachesNetwork);
    // In play the message is a toast, clear of the touch controls, not a popup over them.
    EXPECT_EQ(MenuPanels::isOpen("Toast"), !std::string(c.notice).empty()) << "the message is on screen";
    EXPECT_FALSE(MenuPanels::isOpen("ConfirmPopup"));
  }
}

TEST(Ads, AnOutcomeFromAnotherThreadArrivesOnTheNextFrame) {
  AdScene a({});
  MainThreadQueue& q = AdServices::Instance().queue();
  bool ran = false;
  // Starts as the id of no thread, so it cannot match the main thread unless the closure has set
  // it.
  std::thread::id where;
  std::thread worker([&] {
    q.post([&] {
      ran = true;
      where = std::this_thread::get_id();
    });
  });
  // After join() the worker has ended, so the plain bool can be read without a lock, and a false
  // value shows that post() only stored the closure.
  worker.join();
  EXPECT_FALSE(ran) << "nothing runs on the worker";
  a.s().frame();
  EXPECT_TRUE(ran);
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(Ads, TheInGameBannerKeepsClearOfTheHudAndTheTouchControls) {
  AdScene a({});
  a.s().run(0.5);
  ASSERT_EQ(a.ads()["banner"], "ingame") << "play shows the in-game banner";
  const auto banners = AdServices::Instance().house().visibleBanners();
  ASSERT_EQ(banners.size(), 1u);
  GameObject* adsRoot = a.s().world().find("Ads");
  ASSERT_TRUE(adsRoot);
  const Canvas* canvas = adsRoot->getComponent<Canvas>();
  const Rect u = HouseAds::bannerRect(banners[0].position, banners[0].size, canvas->size());
  // Canvas coordinates grow upwards and screen coordinates downwards, so the top left corner is
  // taken at y + h. Both corners are converted before the size is formed, which keeps the height
  // positive.
  const Vec2 tl = canvas->canvasToScreen({u.x, u.y + u.h}), br = canvas->canvasToScreen({u.x + u.w, u.y});
  const Rect banner{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
  GameMenusController& m = a.menus();
  // Without this call the hurry-up message would be inactive and the walk below would pass over
  // it.
  m.ShowHurryUpText();
  const float scale = canvas->scaleFactor();
  // Every visible leaf of the HUD, the touch controls and the hurry-up message; a text as wide as it is drawn.
  auto drawnRect = [&](GameObject& o) {
    Rect r = uiScreenRect(o);
    const UiText* t = o.getComponent<UiText>();
    if (!t) return r;
    TextStyle st;
    // Font sizes are in canvas units; the scale turns them into the pixels that text is measured
    // in.
    st.pixelSize = static_cast<int>(std::lround(t->fontSize * scale));
    const float w = std::max(r.w, measureText(t->text, st).x);
    // A text wider than its box spills over according to its alignment. For a box at x 200, 100
    // wide, with a text of 140, centred text starts at 180, right-aligned at 160, and left-aligned
    // stays at 200.
    if (t->alignment == TextAlign::Center) r.x -= (w - r.w) / 2;
    if (t->alignment == TextAlign::Right) r.x -= w - r.w;
    r.w = w;
    return r;
  };
  int checked = 0;
  // A depth-first walk with its own stack over both trees. An inactive object is dropped together
  // with everything below it.
  std::vector<Transform*> stack{&m.MainGUI->transform(), &m.HurryUpGUI->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (!t->gameObject().activeInHierarchy()) continue;
    // Only leaves are tested, because a container's box can span empty space that the banner may
    // well cover.
    if (t->children().empty()) {
      ++checked;
      EXPECT_FALSE(banner.overlaps(drawnRect(t->gameObject()))) << t->gameObject().name;
    }
    for (Transform* c : t->children()) stack.push_back(c);
  }
  // Keeps the test from passing when the walk finds next to nothing to compare.
  EXPECT_GE(checked, 9) << "the HUD and the controls were there to check";
}

TEST(Ads, EachPanelOverTheLevelAsksAtItsMoment) {
  struct Case {
    const char* what;
    Writes writes;
    // Plain function pointers, so the lambdas in the table must not capture anything.
    void (*open)(GameMenusController&);
    double notYet;  // seconds after the trigger with no interstitial yet (0: none to check)
    // An extra trigger fired after the notYet check; null where the panel needs none.
    void (*later)();
    const char* event;
    // The banner state once the interstitial has closed. The bonus panel is the one case that has
    // none.
    const char* bannerAfter;
  };
  const Case cases[] = {
      {"time-out panel", openRules(), [](GameMenusController& m) { m.TimeoutShow(); }, 0, nullptr,
       "Show_Interstitial_time_out", "banner"},
      {"death panel, 0.4 s later", openRules(), [](GameMenusController& m) { m.GameOverShow(); }, 0.3, nullptr,
       "Show_Interstitial_game_over", "banner"},
      {"finish panel, 0.2 s later", openRules(), [](GameMenusController& m) { m.LevelFinishShow(); }, 0.1, nullptr,
       "Show_Interstitial_complete_level", "banner"},
      {"finish panel, after the count-up", openRules({{"TypeShowFullBanner", "1"}}),
       [](GameMenusController& m) { m.LevelFinishShow(); }, 1.0, [] { GameEvents::Instance().finishButtonsReady(); },
       "Show_Interstitial_complete_level", "banner"},
      {"bonus panel", openRules({{"ShowBonus", "1"}}), [](GameMenusController& m) { m.LevelBonusShow(false); }, 0,
       nullptr, "Show_Interstitial_complete_level", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdScene a(c.writes);
    c.open(a.menus());
    if (c.notYet > 0) {
      // Stops just short of the stated delay: 0.3 s for the death panel's 0.4 s, and 0.1 s for the
      // finish panel's 0.2 s.
      a.s().run(c.notYet);
      EXPECT_FALSE(a.panelOpen());
    }
    // With TypeShowFullBanner at 1 the finish panel waits for this event and not for a time, so a
    // full second passes above without an ad.
    if (c.later) c.later();
    // Allows half a second more. The death panel, found closed at 0.3 s, is due at 0.4 s, well
    // inside the window that ends at 0.8 s.
    EXPECT_TRUE(a.s().runUntil([&] { return a.panelOpen(); }, 0.5));
    EXPECT_TRUE(a.logged(c.event));
    EXPECT_EQ(a.ads()["banner"], "none") << "no banner under an interstitial";
    a.s().run(4);
    EXPECT_FALSE(a.panelOpen());
    EXPECT_EQ(a.ads()["banner"], c.bannerAfter);
  }
}

TEST(Ads, FailedLoadsAreRetriedOnTheirOwnClocks) {
  AdScene a(Writes{{"HouseAdsPrimary", "empty"}});
  // Video reloads come every 5 s up to 50 s, then at 60, 70, 80 and 90 s, which makes 10 + 4 = 14.
  // Stopping at 98 s stays clear of the next one at 100 s.
  a.s().run(98);
  const PrimaryAds& p = PrimaryAds::Instance();
  // Videos: ten reloads 5 s apart, then 10 s apart.
  EXPECT_EQ(p.numberRequestVideo, 14);
  EXPECT_FLOAT_EQ(p.timeRequest, 10.f);
  // The in-game banner gives up after five retries 15 s apart; interstitials keep trying every 15 s.
  EXPECT_EQ(p.numberRequestAd, 5);
  const auto& lines = AdServices::Instance().lines;
  auto count = [&](const std::string& prefix) {
    // The lines carry the failure message after this prefix, so an exact match would not find
    // them.
    return std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.starts_with(prefix); });
  };
  // The regular banner of the scene's start fails once and is not retried; the in-game one fails six times.
  EXPECT_EQ(count("HandleFailedToReceiveAd"), 7);
  // The first load and the retries at 15, 30, 45, 60, 75 and 90 s.
  EXPECT_EQ(count("HandleInterstitialFailedToLoad"), 7);
}

TEST(Ads, AWordTheNetworkDoesNotKnowFallsBackWithALogLine) {
  // Two bad values of different kinds: a word that is no outcome, and a 7 where the network
  // expects to read whether it fills. Both settings have to keep their defaults.
  AdScene a(Writes{{"HouseAdsPrimaryVideo", "sometimes"}, {"HouseAdsFallback", "7"}});
  const HouseAdConfig& c = AdServices::Instance().house().config();
  EXPECT_EQ(c.primary.outcome, AdOutcome::Finished);
  EXPECT_TRUE(c.fallback.fills);
  Json log = a.s().stateJson()["log"];
  // One line for each bad value and nothing else, so a warning that is repeated fails as well.
  EXPECT_EQ(log.size(), 2u) << log.dump();
  EXPECT_NE(log.dump().find("HouseAdsPrimaryVideo: 'sometimes' is not one of finished, skipped, failed"),
            std::string::npos);
}

TEST(Ads, EscapeSkipsAVideoOnceItMayWithoutPausingTheLevel) {
  AdScene a({});
  GameMenusController& m = a.menus();
  m.coin = 30;
  const int before = Prefs::store().getInt("COINS", 0);
  m.OnClickDoubleCoin();
  a.s().frame();
  ASSERT_EQ(a.ads()["panel"]["kind"], "rewardedVideo");
  // Down for one frame and up for the next, so that the second tap counts as a new press and not
  // as the same key still held.
  auto tap = [&] {
    a.s().hold(Key::Escape);
    a.s().frame();
    a.s().let(Key::Escape);
    a.s().frame();
  };
  tap();
  EXPECT_TRUE(a.panelOpen()) << "too early to skip";
  EXPECT_FALSE(m.PauseGUI->activeSelf()) << "the key went to the ad, not to the pause";
  // Takes the video past the time in which it cannot be skipped.
  a.s().run(1);
  tap();
  EXPECT_FALSE(a.panelOpen());
  // Leaves a few frames for the outcome to come back and for the message to be set.
  a.s().run(0.2);
  EXPECT_EQ(a.ads()["notice"], "NOtice: you have to watch until ending video");
  EXPECT_EQ(Prefs::store().getInt("COINS", 0), before);
  EXPECT_FALSE(m.PauseGUI->activeSelf()) << "the skipping key went to the ad too";
}

TEST(Ads, QuittingFromTheMenuShowsTheQuitInterstitialOnlyWhenAsked) {
  struct Case {
    const char* what;
    Writes writes;
    bool adFirst;
  };
  const Case cases[] = {
      {"ShowAdQuit off", openRules(), false},
      {"ShowAdQuit on and an interstitial ready", openRules({{"ShowAdQuit", "1"}}), true},
      // The rules stop the interstitial; the player still gets out.
      {"ShowAdQuit on, level below LevelShowAd", {{"ShowAdQuit", "1"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdScene a(c.writes);
    bool quit = false;
    AdController::Instance().QuitWithAd([&] { quit = true; });
    // Checked before any frame has run: without an ad QuitWithAd() calls back at once, inside the
    // call. With one, the callback waits until the interstitial has closed.
    EXPECT_EQ(quit, !c.adFirst);
    a.s().frame();
    EXPECT_EQ(a.panelOpen(), c.adFirst);
    EXPECT_EQ(a.logged("Show_Interstitial_quit_game"), c.adFirst);
    a.s().run(4);
    // Both ways have to end here, since a player who asked to quit must get out whether or not an
    // ad was shown.
    EXPECT_TRUE(quit);
  }
}

TEST(Ads, TheBannerFollowsPlayFromTheStartToARevive) {
  struct Case {
    const char* what;
    Writes writes;
    const char* beforePlay;
    const char* inPlay;
  };
  const Case cases[] = {
      {"defaults", {}, "banner", "ingame"},
      {"in-game banner switched off", {{"ShowBannerIngame", "0"}}, "banner", "none"},
      {"ads switched off", {{"ShowAd", "0"}}, "none", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds the session by hand because AdScene starts play in its constructor, and this test
    // also needs the state before that. The folder comes first here too, so that it outlives the
    // session.
    TempDir dir;
    SessionOptions o;
    o.maps = {dir.file("map.tmx", makeFlatMap(120))};
    o.storeWrites = c.writes;
    LevelSession s(o);
    s.loadLevel();
    s.frame();
    EXPECT_EQ(s.stateJson()["ads"]["banner"], c.beforePlay) << "under the get-ready panel";
    s.startPlay();
    s.frame();
    EXPECT_EQ(s.stateJson()["ads"]["banner"], c.inPlay) << "never the bottom strip over the controls in play";
    // Takes the banner down first; otherwise the one still showing would satisfy the check after
    // the revive.
    AdController::Instance().HideBanner();
    // No frame follows, so the banner has to be back as soon as the event has been raised. With
    // in-game banners or ads switched off, a revive must not bring one up.
    GameEvents::Instance().revive();
    EXPECT_EQ(s.stateJson()["ads"]["banner"], c.inPlay) << "a revive brings the in-game banner back";
  }
}
