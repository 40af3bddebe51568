// Birds, sea fish, octopuses, chains, saws and cannon balls on small maps in the real game scene: how
// each moves, and what touching it does to the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "LevelHarness.h"
#include "enemies/EnemyBird.h"
#include "enemies/EnemyChain.h"
#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyOctopus.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "session/LevelSession.h"

using namespace hq;
using namespace hq::test;

namespace {

/// Floor across the map and the player at x 3: the camera sees enemies up to about x 36.
std::string arena(const std::string& enemies, const std::string& extra = "") {
  // `extra` is complete layer text placed after the enemies layer, so a test can add another map
  // layer, as the fish test does with its water area.
  return tmxMap(120,
                layer("physics", floorBox(0, 120)) + layer("player", obj(3, 15)) + layer("enemies", enemies) + extra);
}

/// The difference between two angles in degrees, folded into [-180, 180).
float turned(float from, float to) { return std::remainder(to - from, 360.f); }

}  // namespace

// ---- birds --------------------------------------------------------------------------------------

TEST(HazardBird, PatrolsFiveUnitsLeftOfItsStartAndBack) {
  Level lv(arena(enemyAt(30, "bird", 12)));
  Enemy b = lv.enemy("bird");
  ASSERT_TRUE(b);
  const float x0 = Level::at(b).x, y0 = Level::at(b).y;
  float lo = x0, hi = x0;
  double firstTurn = -1;
  // Nine seconds at 60 frames a second. A round trip is 10 units at 2.5 a second, or 4 s, so this
  // covers two full patrols and part of a third.
  for (int i = 1; i <= 60 * 9; ++i) {
    lv.frames(1);
    const float x = Level::at(b).x;
    // This must run before `lo` is updated: `lo` is then the lowest x of the earlier frames, and
    // the first x above it marks the turn. A bird that set off to the right would record a turn
    // almost at once and fail the 2 s check below.
    if (firstTurn < 0 && x > lo) firstTurn = i / 60.0;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    ASSERT_NEAR(Level::at(b).y, y0, 1e-3) << "it flies level";
  }
  // 2.5 units a second: the far end after two seconds; each end overshot by at most one physics step.
  const float step = 2.5f * Time::fixedDeltaTime + 1e-3f;
  EXPECT_NEAR(firstTurn, 2.0, 0.1);
  EXPECT_NEAR(lo, x0 - 5, step);
  EXPECT_LE(hi, x0 + step);
  EXPECT_GT(hi, x0 - 0.1f) << "it came all the way back";
}

TEST(HazardBird, AnOvershootOfLessThanOneStepIsUndoneByOneTurn) {
  Level lv(arena(enemyAt(30, "bird", 12)));
  Enemy b = lv.enemy("bird");
  lv.run(0.5);
  // `initX` is read only once the bird is known to have started; the right end is then measured
  // from the bird's own value.
  ASSERT_TRUE(b->started);
  const float x0 = b->getComponent<EnemyBird>()->initX;
  // Put it just past the right end while it flies right.
  b->Flip();
  // The 0.01 is deliberately smaller than one physics step, so a single step to the left brings
  // the bird back inside its range.
  b->transform().setPosition({x0 + 0.01f, Level::at(b).y, 0});
  lv.frames(2);
  EXPECT_LT(b->rigid->velocity().x, 0) << "turned back left";
  EXPECT_LE(Level::at(b).x, x0);
  // Half a second to the left covers about 1.25 units, far short of the left end 5 units away. No
  // proper turn falls in this time, so rightward flight here could only come from a second,
  // unwanted flip.
  lv.frames(30);
  EXPECT_LT(b->rigid->velocity().x, 0) << "and it stays turned";
}

TEST(HazardBird, TheVerticalBirdFliesUpAndDownAboveItsStart) {
  Level lv(arena(enemyAt(28, "vbird")));
  Enemy b = lv.enemy("vertical bird");
  ASSERT_TRUE(b);
  lv.frames(1);
  const Vec3 p0 = Level::at(b);
  float lo = p0.y, hi = p0.y;
  int turns = 0;
  // `lastVy` needs a real direction to start from; beginning with the zero speed of a sleeping
  // bird would count its first movement as a turn.
  ASSERT_GT(lv.runUntil([&] { return b->rigid->velocity().y != 0; }, 0.5), 0);
  float lastVy = b->rigid->velocity().y;
  EXPECT_GT(lastVy, 0) << "woken, it sets off upwards";
  for (int i = 0; i < 60 * 9; ++i) {
    lv.frames(1);
    const float vy = b->rigid->velocity().y;
    // Only a change between rising and not rising counts. Over 9 s the bird covers 22.5 units in
    // legs of 5, which is four and a half legs and so four turns, at about 2, 4, 6 and 8 s.
    if ((vy > 0) != (lastVy > 0)) ++turns;
    lastVy = vy;
    lo = std::min(lo, Level::at(b).y);
    hi = std::max(hi, Level::at(b).y);
    ASSERT_FLOAT_EQ(Level::at(b).x, p0.x) << "straight up and down";
  }
  EXPECT_NEAR(hi, p0.y + 5, 0.1f);
  EXPECT_NEAR(lo, p0.y, 0.1f);
  EXPECT_EQ(turns, 4) << "9 s at 2.5 units a second: up, down, up, down, up";
}

// ---- sea fish -----------------------------------------------------------------------------------

TEST(HazardFish, IsGoneFourUnitsInsideTheWaterAreasLeftEnd) {
  // The water area begins at x 14; the fish swims left from x 30.
  const std::string bonus = layer("hidden_bonus_level", obj(14, 0, 1, 1, "isHiddenBonus", "water"));
  Level lv(arena(enemyAt(30, "sea_fish", 12), bonus));
  Enemy f = lv.enemy("sea fish");
  ASSERT_TRUE(f);
  // The removal line is derived from this value: 14 + 4 = 18, the number used in the checks below.
  ASSERT_FLOAT_EQ(GameManager::Instance().bonusMapPosition, 14.f);
  float last = Level::at(f).x;
  // The reference turns empty once the fish is removed and its position can no longer be read, so
  // each frame saves it first. `last` ends as the position in the final frame the fish existed.
  const double t = lv.runUntil(
      [&] {
        if (!f) return true;
        last = Level::at(f).x;
        return false;
      },
      12);
  ASSERT_GT(t, 0);
  // At 2 units a second the last position seen can lie at most one physics step to the right of
  // 18.
  EXPECT_LE(last, 18.f + 2.f * Time::fixedDeltaTime + 1e-3f) << "it reached the line";
  EXPECT_GT(last, 18.f) << "and was removed the frame it crossed it";
  EXPECT_NEAR(t, (30 - 18) / 2.0, 0.1);
}

// ---- octopus ------------------------------------------------------------------------------------

TEST(HazardOctopus, SinksSlowlyThenSpringsTowardsThePlayer) {
  // No floor under it: it sinks from high up past the player's height.
  const std::string map = tmxMap(120, layer("physics", floorBox(0, 12)) + layer("player", obj(3, 15)) +
                                          layer("enemies", enemyAt(24, "octopus", 6)));
  Level lv(map);
  Enemy o = lv.enemy("octopus");
  ASSERT_TRUE(o);
  auto* oct = o->getComponent<EnemyOctopus>();
  float fastestSink = 0;
  const double t = lv.runUntil(
      [&] {
        // Returning before the minimum is updated keeps the spring out of `fastestSink`. Sinking
        // speeds are negative, so the smallest value is the fastest sink.
        if (o->rigid->velocity().y > 0) return true;
        fastestSink = std::min(fastestSink, o->rigid->velocity().y);
        EXPECT_LT(std::fabs(o->rigid->velocity().x), 1e-3f);
        return false;
      },
      10);
  ASSERT_GT(t, 0) << "it sprang";
  EXPECT_GT(fastestSink, -5.f) << "damped: a slow sink";
  EXPECT_LT(fastestSink, -1.f);
  const Vec3 p = Level::at(o);
  EXPECT_LT(p.y, Level::playerAt().y + 0.1f) << "it springs once below the player";
  // The sideways speed grows with the distance to the player up to a cap of 7.8125 units. Here the
  // two are about 21 apart, so the cap applies and the expected speed is the full 11 to the left.
  const float d = std::min(std::fabs(Level::playerAt().x - p.x), 7.8125f);
  EXPECT_NEAR(o->rigid->velocity().x, -d * 11 / 7.8125f, 0.05f) << "towards the player, on the left";
  EXPECT_NEAR(o->rigid->velocity().y, 21.f, 0.5f);
  EXPECT_EQ(o->render->sprite, oct->spr2);
  EXPECT_FALSE(oct->canJump);
  // Up, then sinking again with the resting picture.
  ASSERT_GT(lv.runUntil([&] { return o->rigid->velocity().y < 0; }, 3), 0);
  lv.frames(1);
  EXPECT_EQ(o->render->sprite, oct->spr1);
  EXPECT_GT(Level::at(o).y, p.y + 3) << "the spring carried it well up";
}

TEST(HazardOctopus, NearTheBottomOfTheViewItSpringsEvenAboveThePlayer) {
  // The player stands low, at about -9, and the octopus sinks towards it from the left.
  const std::string map = tmxMap(120, layer("physics", floorBox(0, 12, 19)) + layer("player", obj(3, 17)) +
                                          layer("enemies", enemyAt(20, "octopus", 12)));
  Level lv(map);
  Enemy o = lv.enemy("octopus");
  ASSERT_GT(lv.runUntil([&] { return o->rigid->velocity().y > 10; }, 10), 0);
  // The line lies three quarters of the camera's orthographic size below y 0; the camera's own
  // position does not enter into it.
  const float bottom = -0.75f * Camera::main()->orthographicSize();
  EXPECT_LT(Level::at(o).y, bottom);
  EXPECT_GT(Level::at(o).y, bottom - 0.2f) << "the first frame below the line";
  // This rules out the other trigger, sinking below the player, so the spring can only have come
  // from the line near the bottom.
  EXPECT_GT(Level::at(o).y, Level::playerAt().y) << "still above the player";
}

TEST(HazardOctopus, NeverSpringsOnceThePlayerHasLeftTheBonusArea) {
  for (const bool exited : {false, true}) {
    SCOPED_TRACE(exited);
    const std::string map = tmxMap(120, layer("physics", floorBox(0, 12)) + layer("player", obj(3, 15)) +
                                            layer("enemies", enemyAt(24, "octopus", 10)));
    Level lv(map);
    Enemy o = lv.enemy("octopus");
    auto* oct = o->getComponent<EnemyOctopus>();
    // The event is raised before any frame has run, so the octopus must already be listening when
    // the level has been loaded. The next check confirms that the flag follows at once.
    if (exited) GameEvents::Instance().leaveBonus();
    EXPECT_EQ(oct->exitedBonus, exited);
    bool sprang = false;
    // The result is ignored because both outcomes are valid: the octopus that springs is still
    // there after 8 s and gives -1, while the other ends the wait early by disappearing.
    lv.runUntil(
        [&] {
          // `sprang` is kept once set, since the upward speed soon fades. The reference is tested
          // first because it may already be empty in this frame.
          sprang = sprang || (o && o->rigid->velocity().y > 10);
          return !o;
        },
        8);
    EXPECT_EQ(sprang, !exited);
    EXPECT_EQ(!o, exited) << "one that never springs sinks out of the level";
  }
}

// ---- chains and saws -----------------------------------------------------------------------------

TEST(HazardChain, EachPicksItsOwnPaceAndWay) {
  std::string chains;
  // Odd `i` gives a short chain and even `i` a long one, placed two units apart from x 14 to 28,
  // so both kinds are covered.
  for (int i = 0; i < 8; ++i) chains += enemyAt(14 + 2 * i, i % 2 ? "chain" : "chain2", 10);
  Level lv(arena(chains));
  int clockwise = 0;
  for (GameObject* g : lv.world().objects())
    if (auto* c = g->getComponent<EnemyChain>()) {
      EXPECT_GE(c->rotateAngle, 50.f);
      EXPECT_LE(c->rotateAngle, 79.f);
      // Equal to its own floor, the pace is a whole number of degrees, here from 50 to 79.
      EXPECT_EQ(c->rotateAngle, std::floor(c->rotateAngle));
      ASSERT_TRUE(c->direction == 1 || c->direction == -1);
      clockwise += c->direction == 1;
    }
  // Strictly between none and all eight: both directions must occur in the same level.
  EXPECT_GT(clockwise, 0);
  EXPECT_LT(clockwise, 8);
}

TEST(HazardChain, TurnsAtItsPaceOnlyOnceWokenAndNotWhilePaused) {
  Level lv(arena(enemyAt(24, "chain", 10) + enemyAt(60, "chain2", 10)));
  Enemy near = lv.enemy("chain"), far = lv.enemy("long chain");
  for (const Enemy& e : {near, far}) {
    auto* c = e->getComponent<EnemyChain>();
    // The chain's own pick of pace and direction is overwritten before the first frame, so the
    // angles below can be worked out exactly.
    c->rotateAngle = 60;
    c->direction = 1;
  }
  lv.run(0.2);
  ASSERT_TRUE(near->started);
  EXPECT_FLOAT_EQ(Level::at(near).y, -0.5f) << "the bolt in the middle of the marked tile";
  const float a0 = Level::angle(near);
  lv.run(1);
  EXPECT_NEAR(turned(a0, Level::angle(near)), -60.f, 1.5f) << "clockwise, 60 degrees a second";
  EXPECT_FLOAT_EQ(Level::angle(far), 0.f) << "asleep far from the camera";
  // Reversed, half a second at 60 degrees a second gives +30, since counter-clockwise angles are
  // positive.
  near->getComponent<EnemyChain>()->direction = -1;
  const float a1 = Level::angle(near);
  lv.run(0.5);
  EXPECT_NEAR(turned(a1, Level::angle(near)), 30.f, 1.5f);
  Time::setTimeScale(0);
  const float a2 = Level::angle(near);
  // The harness counts frames, not game time, so 30 frames still run at time scale zero and would
  // show any turning that ignores the pause.
  lv.run(0.5);
  EXPECT_FLOAT_EQ(Level::angle(near), a2);
}

TEST(HazardSaw, SpinsTheSameAngleEveryFrameAboutItsMiddle) {
  Level lv(arena(enemyAt(60, "saw", 14)));  // far away: it spins whether woken or not
  Enemy s = lv.enemy("saw");
  lv.frames(1);
  const Vec3 p0 = Level::at(s);
  const float a0 = Level::angle(s);
  lv.frames(10);
  // The turn is counted per frame and not per second: ten frames of 4 degrees make 40.
  EXPECT_NEAR(turned(a0, Level::angle(s)), 40.f, 0.01f) << "four degrees a frame";
  EXPECT_EQ(Level::at(s).x, p0.x);
  EXPECT_EQ(Level::at(s).y, p0.y) << "it turns in place";
  Time::setTimeScale(0);
  const float a1 = Level::angle(s);
  lv.frames(10);
  EXPECT_FLOAT_EQ(Level::angle(s), a1);
}

// ---- cannon balls ---------------------------------------------------------------------------------

TEST(HazardCannonBall, SpinsFromItsSecondFrameAndIsGoneWhenOffScreen) {
  Level lv(arena(""));
  lv.frames(1);
  // Sounds are compared with this starting count, so effects played while the level opened do not
  // matter.
  const int booms = Level::effects("explosion");
  GameObject* ball = lv.world().instantiate("cannon ball", {30, 0, 0});
  ASSERT_TRUE(ball);
  Enemy b(ball->getComponent<EnemyControllerBase>());
  EXPECT_EQ(Level::effects("explosion"), booms + 1) << "fired in view, it sounds";
  lv.frames(1);
  EXPECT_FLOAT_EQ(Level::angle(b), 0.f) << "the first frame does not spin";
  lv.frames(2);
  // Frames two and three each add 5 degrees, and the first added none.
  EXPECT_NEAR(turned(0, Level::angle(b)), 10.f, 0.01f);
  const float left = Camera::main()->viewRect().x;
  float lastX = 0;
  const double t = lv.runUntil(
      [&] {
        if (!b) return true;
        lastX = Level::at(b).x;
        return false;
      },
      6);
  ASSERT_GT(t, 0);
  // `lastX` is from the last frame in which the ball existed, so this bounds the removal on both
  // sides: neither well inside the view nor far beyond its edge.
  EXPECT_NEAR(lastX, left - 0.25f, 0.3f) << "gone as it leaves the left edge, not before";
}

TEST(HazardCannonBall, OneFiredOutOfSightIsSilentAndGoneAtOnce) {
  Level lv(arena(""));
  lv.frames(1);
  const int booms = Level::effects("explosion");
  // At x 80 the ball is beyond the right edge, so being out of view on that side removes it too,
  // although it would fly towards the view.
  Enemy b(lv.world().instantiate("cannon ball", {80, 0, 0})->getComponent<EnemyControllerBase>());
  EXPECT_EQ(Level::effects("explosion"), booms);
  lv.frames(1);
  EXPECT_TRUE(b) << "its first frame does not look";
  lv.frames(1);
  EXPECT_FALSE(b);
}

// ---- the player -------------------------------------------------------------------------------------

TEST(HazardPlayer, LandingOnEachKind) {
  struct Case {
    const char* kind;
    const char* slot;
    bool enemyDies;
  };
  // Birds can be stomped; nothing kills a saw or a chain, and landing on one costs the player's life.
  const Case cases[] = {{"bird", "bird", true},
                        {"vbird", "vertical bird", true},
                        {"saw", "saw", false},
                        {"chain", "chain", false},
                        {"chain2", "long chain", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The player starts high up at the same x as the enemy, so it falls straight onto it without
    // any input.
    const std::string map = tmxMap(120, layer("physics", floorBox(0, 120)) + layer("player", obj(20, 2)) +
                                            layer("enemies", enemyAt(20, c.kind, 12)));
    Level lv(map);
    Enemy e = lv.enemy(c.slot);
    // Held still under the falling player: a chain upright, a bird in place.
    e->movementVelocity = 0;
    if (auto* chain = e->getComponent<EnemyChain>()) chain->rotateAngle = 0;
    if (auto* bird = e->getComponent<EnemyBird>()) bird->verticalSpeed = 0;
    // An empty reference counts as a dead enemy, and testing it first keeps `isDead` from being
    // called on one that has been removed.
    const double t = lv.runUntil([&] { return !e || e->isDead() || Level::player().isDead; }, 3);
    ASSERT_GT(t, 0) << "the player came down on it";
    EXPECT_EQ(!e || e->isDead(), c.enemyDies);
    // Together with the line above, exactly one of the two dies: a stomped bird scores 100, while
    // a saw or chain kills the player and scores nothing.
    EXPECT_EQ(Level::player().isDead, !c.enemyDies);
    EXPECT_EQ(GameManager::Instance().score, c.enemyDies ? 100 : 0);
  }
}

TEST(HazardPlayer, ACannonBallCostsALifeAndIsGone) {
  Level lv(arena(""));
  lv.run(0.5);
  const Vec3 p = Level::playerAt();
  // The ball starts 4 units to the right at about body height and has one second to arrive.
  Enemy b(lv.world().instantiate("cannon ball", {p.x + 4, p.y + 0.5f, 0})->getComponent<EnemyControllerBase>());
  ASSERT_GT(lv.runUntil([&] { return Level::player().isDead; }, 1), 0);
  // The reference is already empty in the first frame that reports the death, so the ball cannot
  // hit again.
  EXPECT_FALSE(b) << "spent on the hit";
}
