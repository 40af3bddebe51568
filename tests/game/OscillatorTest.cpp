// The bee, the fireball, the spider, the sea bomb and the flying fish on small maps in the real game
// scene: their two heights and legs, waking by the camera, standing still with the game, hurting the
// player, and what each does of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LevelHarness.h"
#include "enemies/EnemyBee.h"
#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyFireball.h"
#include "enemies/EnemyFlyingFish.h"
#include "enemies/EnemySeaBomb.h"
#include "enemies/EnemySpider.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "registry/GameManager.h"
#include "registry/Tags.h"
#include "session/LevelSession.h"

using namespace hq;
using namespace hq::test;

namespace {

float yOf(const GameObject* o) { return o->transform().position().y; }

/// Floor across the map, the player at x 3 behind a wall at x 8; the camera sees enemies up to x 36.27.
std::string arena(const std::string& enemies, double playerRow = 15) {
  const std::string ledge = playerRow < 15 ? obj(1, playerRow + 1, 4, 1) : "";
  return tmxMap(120, layer("physics", floorBox(0, 120) + obj(8, 13, 1, 4) + ledge) +
                         layer("player", obj(3, playerRow)) + layer("enemies", enemies));
}

constexpr float kTop = 7.5f;  // three quarters of the camera's half height
constexpr double kFrame = 1.0 / 60;

}  // namespace

// ---- heights and legs -------------------------------------------------------------------------------

TEST(OscillatorMotion, EachKindGoesBetweenItsTwoHeightsAtItsPace) {
  struct Case {
    const char* kind;
    const char* slot;
    double x, row;
    // From what the motion reads at its first frame: low and high point, seconds from arriving at the
    // top to arriving at the bottom, and from the bottom to the top again.
    std::function<float(const GameObject&, float startY)> low, high;
    std::function<double(const GameObject&, float low, float high)> topToBottom, bottomToTop;
  };
  auto startY = [](const GameObject&, float y) { return y; };
  auto top = [](const GameObject&, float) { return kTop; };
  const Case cases[] = {
      {"bee", "bee", 20, 12, startY, [](const GameObject&, float y) { return y + 1.f; },
       [](const GameObject&, float, float) { return 3.0; }, [](const GameObject&, float, float) { return 3.0; }},
      {"fireball", "fireball", 20, 12, [](const GameObject&, float) { return -12.5f; }, top,
       [](const GameObject&, float, float) { return 1.0; }, [](const GameObject&, float, float) { return 3.0; }},
      {"spider", "spider", 20, 12, startY, top,
       [](const GameObject& o, float, float) { return double(o.getComponent<EnemySpider>()->time); },
       [](const GameObject& o, float, float) { return 3.0 + o.getComponent<EnemySpider>()->time; }},
      {"sea_bomb", "sea bomb", 20, 12, startY, [](const GameObject&, float y) { return y + 1.f; },
       [](const GameObject&, float, float) { return 1.0; }, [](const GameObject&, float, float) { return 1.0; }},
      // Leaps as soon as the player is near, hangs a second, drops back and rests two seconds.
      {"ffish", "flying fish", 6, 12, startY, top,
       [](const GameObject&, float lo, float hi) { return 1.0 + (hi - lo) * 0.1; },
       [](const GameObject&, float lo, float hi) { return 2.0 + (hi - lo) * 0.08; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Level lv(arena(enemyAt(c.x, c.kind, c.row)));
    GameObject* e = lv.find(c.slot);
    ASSERT_TRUE(e);
    const float placed = yOf(e);
    lv.run(kFrame);
    const float lo = c.low(*e, placed), hi = c.high(*e, placed);
    ASSERT_LT(lo + 0.5f, hi);
    float seenLow = yOf(e), seenHigh = yOf(e);
    auto near = [&](float to) { return std::fabs(yOf(e) - to) < 1e-3f; };
    auto track = [&](float to) {
      return lv.runUntil(
          [&] {
            seenLow = std::min(seenLow, yOf(e));
            seenHigh = std::max(seenHigh, yOf(e));
            return near(to);
          },
          60);
    };
    ASSERT_GT(track(hi), 0) << "reaches the top";
    const double atBottom = track(lo);
    ASSERT_GT(atBottom, 0) << "comes back down";
    const double atTop = track(hi);
    ASSERT_GT(atTop, 0) << "and up again";
    EXPECT_NEAR(seenLow, lo, 1e-3);
    EXPECT_NEAR(seenHigh, hi, 1e-3);
    EXPECT_NEAR(atBottom, c.topToBottom(*e, lo, hi), 2 * kFrame);
    EXPECT_NEAR(atTop, c.bottomToTop(*e, lo, hi), 2 * kFrame);
  }
}

TEST(OscillatorMotion, EveryLegIsLinear) {
  Level lv(arena(enemyAt(20, "sea_bomb", 12)));
  GameObject* b = lv.find("sea bomb");
  ASSERT_TRUE(b);
  const float y0 = yOf(b);
  lv.run(kFrame);
  lv.runUntil([&] { return yOf(b) > y0 + 1e-4f; }, 2);
  std::vector<float> steps;
  float last = yOf(b);
  for (int i = 0; i < 40; ++i) {  // well inside the one-second rise
    lv.run(kFrame);
    steps.push_back(yOf(b) - last);
    last = yOf(b);
  }
  for (float s : steps) EXPECT_NEAR(s, 1.f / 60, 1e-4) << "one unit a second, no easing";
}

TEST(OscillatorWake, OnlyKindsTheCameraWokeMove) {
  const char* kinds[][2] = {{"bee", "bee"}, {"fireball", "fireball"}, {"spider", "spider"}, {"sea_bomb", "sea bomb"}};
  struct Range {
    double x;
    bool moves;
  };
  const Range ranges[] = {{36, true}, {37, false}};
  for (const auto& k : kinds)
    for (const Range& r : ranges) {
      SCOPED_TRACE(std::string(k[0]) + " at " + std::to_string(r.x));
      Level lv(arena(enemyAt(r.x, k[0], 12)));
      GameObject* e = lv.find(k[1]);
      ASSERT_TRUE(e);
      lv.run(kFrame);
      const float rest = yOf(e);
      lv.run(2.5);  // longer than any first wait
      EXPECT_EQ(std::fabs(yOf(e) - rest) > 0.1f, r.moves);
      EXPECT_EQ(e->getComponent<EnemyControllerBase>()->Started(), r.moves);
    }
}

TEST(OscillatorPause, NothingMovesWhileTheGameStandsStill) {
  const char* kinds[][2] = {{"bee", "bee"},
                            {"fireball", "fireball"},
                            {"spider", "spider"},
                            {"sea_bomb", "sea bomb"},
                            {"ffish", "flying fish"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k[0]);
    Level lv(arena(enemyAt(6, k[0], 12)));
    GameObject* e = lv.find(k[1]);
    ASSERT_TRUE(e);
    lv.run(kFrame);
    const float rest = yOf(e);
    ASSERT_GT(lv.runUntil([&] { return std::fabs(yOf(e) - rest) > 0.2f; }, 5), 0);
    Time::setTimeScale(0);
    const float held = yOf(e);
    lv.run(3);
    EXPECT_EQ(yOf(e), held);
    Time::setTimeScale(1);
    lv.run(0.2);
    EXPECT_NE(yOf(e), held) << "goes on where it stopped";
  }
}

TEST(OscillatorPause, AFlyingFishDoesNotLeapWhileTheGameStandsStill) {
  Level lv(arena(""));
  lv.run(kFrame);
  Time::setTimeScale(0);
  GameObject* f = lv.world().instantiate("flying fish", {5, -8, 0});
  ASSERT_TRUE(f);
  lv.run(1);
  EXPECT_FALSE(f->getComponent<EnemyFlyingFish>()->started);
  EXPECT_EQ(Level::effects("fish_jump"), 0);
  Time::setTimeScale(1);
  lv.run(0.5);
  EXPECT_TRUE(f->getComponent<EnemyFlyingFish>()->started);
  EXPECT_GT(yOf(f), -8.f);
}

// ---- hurting the player -------------------------------------------------------------------------------

TEST(OscillatorHit, WalkingIntoOneCostsThePlayerALife) {
  struct Case {
    const char* kind;
    double x;
    const char* walkAt;  // when the player starts walking right into it from x 3
    const char* sound;   // besides the player's own
  };
  // Anything that comes up under the player's feet is stomped, so each is met from the side: the
  // spider resting at the bottom after its first climb, the fish back down after its first leap, and
  // the fireball leaping past the player's nose.
  const Case cases[] = {{"bee", 7, "0", ""},
                        {"fireball", 5, "0", ""},
                        {"spider", 5, "6.2", ""},
                        {"sea_bomb", 7, "0", "explosion"},
                        {"ffish", 7, "3.8", "fish_jump"}};
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    sim::SimOptions o;
    o.mapFile = dir.file("hit.tmx", tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, 15)) +
                                                   layer("enemies", enemyAt(c.x, c.kind, 15))));
    o.inputFile = dir.file("in.txt", std::string(c.walkAt) + " down right\n");
    o.seconds = 8.0;
    Json j = parsed(sim::runSim(o));
    EXPECT_EQ(j["player"]["isDead"], true);
    bool heard = false;
    for (const Json& e : j["audio"]["effects"]) heard = heard || e == c.sound;
    EXPECT_EQ(heard, *c.sound != 0);
  }
}

// ---- each kind's own ---------------------------------------------------------------------------------

TEST(OscillatorBee, DiesWhereItIsAndStaysThere) {
  Level lv(arena(enemyAt(20, "bee", 12)));
  GameObject* b = lv.find("bee");
  ASSERT_TRUE(b);
  lv.run(1.5);  // half-way up
  auto* base = b->getComponent<EnemyControllerBase>();
  const float y = yOf(b);
  base->DecreaseLife();
  lv.run(1.5);
  EXPECT_TRUE(base->isDead());
  EXPECT_EQ(yOf(b), y);
}

TEST(OscillatorFireball, RisesHeadUpAndFallsHeadFirst) {
  Level lv(arena(enemyAt(20, "fireball", 12)));
  GameObject* f = lv.find("fireball");
  ASSERT_TRUE(f);
  const auto* base = f->getComponent<EnemyControllerBase>();
  const float x = f->transform().position().x;
  lv.run(kFrame);
  EXPECT_EQ(f->transform().position().x, x) << "keeps its x";
  // Looked at as it passes the middle of each leg.
  constexpr float kMiddle = -2.5f;
  float last = yOf(f);
  int ups = 0, downs = 0;
  for (int i = 0; i < 9 * 60; ++i) {
    lv.run(kFrame);
    const float y = yOf(f);
    if (last < kMiddle && y >= kMiddle) {
      ++ups;
      EXPECT_FALSE(base->render->flipY);
    } else if (last > kMiddle && y <= kMiddle) {
      ++downs;
      EXPECT_TRUE(base->render->flipY);
    }
    last = y;
  }
  EXPECT_GE(ups, 2);
  EXPECT_GE(downs, 2);
}

TEST(OscillatorSpider, LosingItsSecondLifeDropsItOffTheWeb) {
  enum class Cut { None, StartsWithOne, WebDestroyed, Stomped };
  struct Case {
    const char* name;
    Cut cut;
    int lifes;
  };
  const Case cases[] = {{"two lives: it keeps climbing", Cut::None, 2},
                        {"one life from the start: it never climbs", Cut::StartsWithOne, 1},
                        {"its web destroyed", Cut::WebDestroyed, 1},
                        {"a life taken by a hit", Cut::Stomped, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level lv(arena(enemyAt(20, "spider", 9)));
    GameObject* s = lv.find("spider");
    ASSERT_TRUE(s);
    auto* base = s->getComponent<EnemyControllerBase>();
    auto* spider = s->getComponent<EnemySpider>();
    if (c.cut == Cut::StartsWithOne) base->lifes = 1;
    lv.run(0.5);
    const float climbing = yOf(s);
    if (c.cut == Cut::WebDestroyed) lv.world().destroy(*spider->spiderWeb.get());
    if (c.cut == Cut::Stomped) base->DecreaseLife();
    lv.run(3);
    EXPECT_EQ(base->lifes, c.lifes);
    const bool drops = c.cut != Cut::None;
    EXPECT_EQ(spider->disabledWeb, drops);
    EXPECT_EQ(base->rigid->bodyType() == BodyType::Dynamic, drops);
    if (drops) {
      EXPECT_NEAR(yOf(s), -7.f, 0.05f) << "fell to the floor";
      EXPECT_TRUE(!spider->spiderWeb || !spider->spiderWeb->activeSelf()) << "the web is gone";
    } else {
      EXPECT_GT(yOf(s), climbing);
      EXPECT_TRUE(spider->spiderWeb->activeSelf());
    }
    if (c.cut == Cut::StartsWithOne) {
      EXPECT_FALSE(spider->started);
    }
  }
}

TEST(OscillatorSpider, APlayerShotCutsTheWeb) {
  Level lv(arena(enemyAt(12, "spider", 12), 5));  // the player stands high, level with the silk
  GameObject* s = lv.find("spider");
  ASSERT_TRUE(s);
  auto* base = s->getComponent<EnemyControllerBase>();
  lv.run(kFrame);
  GameObject* web = s->getComponent<EnemySpider>()->spiderWeb.get();
  ASSERT_TRUE(web);
  const float silkY = web->transform().position().y + 2.f;
  GameObject* shot = lv.world().instantiate("bullet", {11.f, silkY, 0});
  ASSERT_TRUE(shot);
  lv.run(0.5);
  EXPECT_EQ(base->lifes, 1);
  EXPECT_TRUE(s->getComponent<EnemySpider>()->disabledWeb);
}

TEST(OscillatorSpider, KilledItScoresOnceAndIsGoneWithItsWeb) {
  Level lv(arena(enemyAt(20, "spider", 12)));
  GameObject* s = lv.find("spider");
  ASSERT_TRUE(s);
  auto* base = s->getComponent<EnemyControllerBase>();
  lv.run(1);
  const int before = GameManager::Instance().score;
  base->DecreaseLife();
  base->DecreaseLife();
  lv.run(3);  // fades out and is removed, the web with it
  EXPECT_EQ(GameManager::Instance().score - before, 100);
  for (GameObject* o : lv.world().objects()) EXPECT_NE(o->templateName, "spider");
}

TEST(OscillatorSeaBomb, BlowsUpOnceWhereverItIsAndStopsThere) {
  struct Case {
    double x;
    bool woken;
  };
  const Case cases[] = {{20, true}, {80, false}};  // the explosion is heard even out of camera range
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Level lv(arena(enemyAt(c.x, "sea_bomb", 12)));
    GameObject* b = lv.find("sea bomb");
    ASSERT_TRUE(b);
    lv.run(0.5);
    auto* base = b->getComponent<EnemyControllerBase>();
    EXPECT_EQ(base->Started(), c.woken);
    const float y = yOf(b);
    base->DecreaseLife();
    lv.run(kFrame);
    const float blown = yOf(b);
    EXPECT_NEAR(blown, y, 0.02f);
    EXPECT_TRUE(b->getComponent<EnemySeaBomb>()->stoped);
    lv.run(0.4);  // its burst, before it is removed
    EXPECT_EQ(yOf(b), blown);
    EXPECT_EQ(Level::effects("explosion"), 1);
  }
}

TEST(OscillatorFlyingFish, LeapsAtAPlayerWithinFourUnitsWhateverItsHeight) {
  struct Case {
    double dx;
    bool leaps;
  };
  const Case cases[] = {{3.9, true}, {4.3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Level lv(arena("", 3));  // the player stands on a ledge near the top of the map
    lv.run(0.5);
    const float px = GameManager::Instance().player->transform().position().x;
    GameObject* f = lv.world().instantiate("flying fish", {px + static_cast<float>(c.dx), -8, 0});
    ASSERT_TRUE(f);
    lv.run(1);
    EXPECT_EQ(yOf(f) > -7.9f, c.leaps);
    EXPECT_EQ(Level::effects("fish_jump"), c.leaps ? 1 : 0);
  }
}
