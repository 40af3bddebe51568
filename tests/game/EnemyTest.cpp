// The walking enemy on small maps in the real game scene: waking near the camera, walking and turning,
// shells, blinking, firing and every way of dying with its points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelHarness.h"
#include "content/art/GameArt.h"
#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyKinds.h"
#include "level/MapLoader.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "registry/Tags.h"
#include "scenes/GameContent.h"
#include "session/LevelSession.h"
#include "settings/Prefs.h"
#include "templates/TemplateKit.h"

using namespace hq;
using namespace hq::test;

namespace {

/// Floor across the map, the player at x 3 behind a wall at x 8 that keeps walkers away from it.
/// The camera then stands at x 17.27 and sees enemies up to x 36.27.
std::string arena(const std::string& enemies, const std::string& physics = "", const std::string& extra = "",
                  int width = 120) {
  // The physics argument joins the floor and wall inside one layer, while extra must hold whole
  // layers of its own, since it is added after the last one. The wall covers x 8 to 9, so a walker
  // coming from the right turns with its left side at x 9.
  return tmxMap(width, layer("physics", floorBox(0, width) + obj(8, 13, 1, 4) + physics) + layer("player", obj(3, 15)) +
                           layer("enemies", enemies) + extra);
}

// The y an enemy has while it stands on the arena floor. Tests that move an enemy by hand add
// 0.01, so its box starts just above the floor and not in it.
constexpr float kGround = -7.f;

}  // namespace

// ---- waking ---------------------------------------------------------------------------------------

TEST(EnemyWake, OnlyEnemiesNearTheCameraWake) {
  struct Case {
    double x;
    bool wakes;
  };
  // The two middle cases lie on either side of the limit at x 36.27. The outer ones are well
  // inside and well outside it.
  const Case cases[] = {{20, true}, {36, true}, {37, false}, {80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Level lv(arena(enemyAt(c.x, "worm")));
    lv.run(1.0);
    Enemy w = lv.enemy("mushroom-walker");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->started, c.wakes);
    // An enemy that has not woken counts as paused, so the two flags are opposite for a walker. A
    // standing kind differs: it is started and stays paused.
    EXPECT_EQ(w->isPaused(), !c.wakes);
    if (c.wakes) {
      EXPECT_NEAR(Level::x(w), c.x - 2.0, 0.1);  // a second of walking left at 2 units a second
    } else {
      // The comparison is to float precision because a sleeping enemy must not move at all,
      // whereas the walking case needs room for the frames around the wake.
      EXPECT_FLOAT_EQ(Level::x(w), static_cast<float>(c.x));
    }
  }
}

TEST(EnemyWake, ExactlyAtTheRangeCountsAsNear) {
  // Two neighbouring floats are tried because that is the smallest step that tells "at most the
  // range" from "less than the range".
  for (const int side : {0, 1}) {  // 0: exactly at the range, 1: the next float beyond it
    SCOPED_TRACE(side);
    Level lv(arena(enemyAt(80, "worm")));
    lv.run(0.1);
    Enemy w = lv.enemy("mushroom-walker");
    // Pick a camera width for which the range is exactly the enemy's distance from the camera.
    const float cam = Level::cameraX();
    // The sum cam + 19 is rounded to a float, so the distance is computed again from the rounded
    // x. It may differ from 19 in the last bits, and the test needs the exact value.
    const float x = cam + 19.f, d = std::fabs(cam - x);
    // This must stay a reference: the writes below change the manager's own width, from which the
    // camera range is worked out. A copy would leave the range as it was.
    float& cw = GameManager::Instance().cameraWidth;
    cw = d / 0.55f;
    // Dividing by 0.55 and multiplying back need not return d exactly; for 19 the width is about
    // 34.55. The loop moves the width one float at a time towards the match, for at most 64 steps,
    // and the assertion below stops the test if none is found.
    for (int i = 0; i < 64 && 0.55f * cw != d; ++i) cw = std::nextafter(cw, 0.55f * cw < d ? 1e9f : 0.f);
    ASSERT_EQ(Level::cameraRange(), d);
    Level::place(w, side == 1 ? std::nextafter(x, 1e9f) : x, kGround + 0.01f);
    // The range check is asked directly before time runs, then its effect is checked through the
    // wake. A failure therefore shows which of the two went wrong.
    EXPECT_EQ(w->inCameraRange(), side == 0);
    lv.run(0.1);
    EXPECT_EQ(w->started, side == 0);
  }
}

TEST(EnemyWake, DelayBeforeMovingCountsFromFirstSight) {
  for (const float delay : {0.f, 1.f, 2.5f}) {
    SCOPED_TRACE(delay);
    Level lv(arena(enemyAt(80, "worm")));
    Enemy w = lv.enemy("mushroom-walker");
    // The delay is set while the enemy sleeps at x 80, beyond the camera's range, so the count
    // cannot have begun with the old value.
    w->movemeneDelay = delay;
    lv.run(0.5);
    ASSERT_FALSE(w->started);
    Level::place(w, 30, kGround + 0.01f);
    // runUntil gives the seconds that passed before the condition held, or -1 when the limit came
    // first. The half second spent asleep must not count, so a delay of 1 has to give about 1 here
    // and not 0.5.
    const double t = lv.runUntil([&] { return w->started; }, 5);
    EXPECT_NEAR(t, delay, 0.05);
    EXPECT_FLOAT_EQ(Level::v(w).x, -2.f);
  }
}

TEST(EnemyWake, OnlyAWokenEnemyIsRemovedBelowTheFloorOfTheWorld) {
  // No floor between 20 and 30 nor beyond 40: one enemy falls in view, one far away.
  const std::string map =
      tmxMap(120, layer("physics", floorBox(0, 20) + floorBox(30, 40)) + layer("player", obj(3, 15)) +
                      layer("enemies", enemyAt(25, "worm") + enemyAt(90, "worm")));
  Level lv(map);
  // The second argument picks among enemies of the same template, here the one at x 25 and then
  // the one at x 90. An Enemy handle turns false once its object is destroyed, which is how
  // removal is tested.
  Enemy near = lv.enemy("mushroom-walker", 0), far = lv.enemy("mushroom-walker", 1);
  // Falling from -7 to -14 under gravity 9.81 takes about 1.2 s, so four seconds are ample for
  // both enemies to pass that height.
  lv.run(4);
  EXPECT_FALSE(near) << "the woken enemy falls out of the level and is removed";
  ASSERT_TRUE(far);
  // Sleeping holds back the walk, not the physics: the far enemy has fallen below -14 as well, yet
  // it stays because the removal applies to a started enemy.
  EXPECT_LT(Level::y(far), -14.f);
  EXPECT_FALSE(far->started);
  EXPECT_TRUE(far->gameObject().activeInHierarchy());
}

// ---- jumping and emerging kinds ---------------------------------------------------------------------

TEST(EnemyFrogLeap, RestsThenLeapsEveryThreeSecondsAndStopsWhereItLands) {
  Level lv(arena(enemyAt(24, "frog")));
  Enemy f = lv.enemy("frog");
  ASSERT_TRUE(f);
  lv.run(0.5);
  ASSERT_TRUE(f->started);
  const float x0 = Level::x(f);
  // The half second already run plus 2.5 s makes the three seconds of the first rest. Half of a
  // tenth of a unit of movement is enough to count as the leap's start.
  const double t1 = lv.runUntil([&] { return Level::x(f) < x0 - 0.05f; }, 4);
  EXPECT_NEAR(t1, 2.5, 0.1) << "the first leap comes three seconds after waking";
  lv.run(1.5);
  const float x1 = Level::x(f);
  EXPECT_LT(x1, x0 - 3.f) << "a leap carries it forward, to the left";
  // Landing must clear the speed completely. A remainder would let the frog slide, and the exact
  // comparison of x after the next 0.8 s would fail.
  EXPECT_EQ(Level::v(f), Vec2(0, 0));
  EXPECT_TRUE(f->isPaused());
  EXPECT_NEAR(Level::y(f), kGround, 0.05f);
  lv.run(0.8);  // still resting until the next beat
  EXPECT_FLOAT_EQ(Level::x(f), x1);
  const double t2 = lv.runUntil([&] { return Level::x(f) < x1 - 0.05f; }, 2);
  // The 2.3 s are the two fixed runs, 1.5 and 0.8. Timed from the half-second mark, the second
  // leap is due at 5.5 s: with t1 at 2.5, t2 should be about 0.7. Both leaps are detected by the
  // same 0.05 shift, so that lag does not distort the gap.
  EXPECT_NEAR(t1 + 2.3 + t2, 3.0 + 2.5, 0.1) << "the next leap three seconds after the first";
}

TEST(EnemyFrogLeap, ALeapIntoAWallTurnsAndCarriesOnTheOtherWay) {
  Level lv(arena(enemyAt(12, "frog")));  // the wall's right edge is at x 9
  Enemy f = lv.enemy("frog");
  ASSERT_TRUE(f);
  // The leap starts at about 3 s and would carry the frog more than three units, from x 12 to the
  // wall at x 9. At 3.6 s it is still in the air but has already turned.
  lv.run(3.6);
  EXPECT_TRUE(f->isFlipped());
  EXPECT_GT(lv.runUntil([&] { return Level::v(f) == Vec2(0, 0); }, 2), 0);
  EXPECT_GT(Level::x(f), 10.f) << "it came back off the wall";
  // Facing right now, the next leap goes right.
  const float x1 = Level::x(f);
  // With leaps at about 3 s and 6 s, these three seconds cover the second one from start to
  // landing.
  lv.run(3);
  EXPECT_GT(Level::x(f), x1 + 3.f);
}

TEST(EnemyFrogLeap, AFrogOutOfLivesNeverLeapsAgain) {
  Level lv(arena(enemyAt(24, "frog")));
  Enemy f = lv.enemy("frog");
  ASSERT_TRUE(f);
  lv.run(0.5);
  const float x0 = Level::x(f);
  lv.run(4);
  // This is the control for the rest of the test: the same frog does leap while it has a life, so
  // standing still later is due to its lives.
  ASSERT_LT(Level::x(f), x0 - 3.f) << "alive, it leaps";
  // Setting the count directly avoids the death methods, so the frog stays in place with its
  // rhythm untouched. What is tested is that the leap itself looks at the lives.
  f->lifes = 0;
  const float x1 = Level::x(f);
  // Seven seconds span at least two beats of the three-second rhythm, so a leap that was merely
  // late would still be caught.
  lv.run(7);
  ASSERT_TRUE(f);
  EXPECT_FLOAT_EQ(Level::x(f), x1);
}

// A cactus is placed in the ground by its height (1.8) and rises to stand on it.
constexpr double kCactusHiddenRow = 17.8;

TEST(EnemyCactusRise, RisesStaysSinksAndWaitsOnItsRhythm) {
  Level lv(arena(enemyAt(20, "cactus", kCactusHiddenRow)));
  Enemy c = lv.enemy("cactus");
  ASSERT_TRUE(c);
  lv.run(0.1);
  // Both values are measured from the object, and the hidden height then serves as the base for
  // each threshold below. A change in the cactus's size does not upset the timing checks.
  const float hidden = Level::y(c), height = c->coll->size().y;
  EXPECT_NEAR(hidden, kGround - height, 0.01f) << "it starts in the ground";
  // The first wait is the rise delay plus a random start of at most half a second.
  const double wait = lv.runUntil([&] { return Level::y(c) > hidden + 0.01f; }, 5);
  EXPECT_GT(wait, 2.85);
  EXPECT_LT(wait, 3.5);
  // Each runUntil starts where the previous one ended, so the four phases are timed back to back:
  // 1.5 s up, 3 s standing, 1.5 s down and 3 s hidden, a cycle of nine seconds. Their order cannot
  // be changed.
  const double rise = lv.runUntil([&] { return Level::y(c) >= kGround - 0.001f; }, 3);
  EXPECT_NEAR(rise, 1.5, 0.05);
  const double up = lv.runUntil([&] { return Level::y(c) < kGround - 0.01f; }, 5);
  EXPECT_NEAR(up, 3.0, 0.05);
  const double sink = lv.runUntil([&] { return Level::y(c) <= hidden + 0.001f; }, 3);
  EXPECT_NEAR(sink, 1.5, 0.05);
  // The random part belongs to the first wait alone, so this one is held to a tight tolerance.
  const double again = lv.runUntil([&] { return Level::y(c) > hidden + 0.01f; }, 5);
  EXPECT_NEAR(again, 3.0, 0.05);
}

TEST(EnemyCactusRise, StaysHiddenWhileThePlayerIsNearAndRisesAtTheNextCheckOnceClear) {
  Level lv(arena(enemyAt(5, "cactus", kCactusHiddenRow)));  // within three units of the player at x 3
  Enemy c = lv.enemy("cactus");
  ASSERT_TRUE(c);
  lv.run(0.1);
  // Without this check the test could pass for the wrong reason, since a cactus that never woke
  // would not rise either.
  ASSERT_TRUE(c->started);
  const float hidden = Level::y(c);
  // Ten seconds exceed one full cycle of nine, so several checks of the rhythm pass while the
  // player is near. Here -1, the time limit, is the wanted result.
  EXPECT_EQ(lv.runUntil([&] { return Level::y(c) > hidden + 0.01f; }, 10), -1) << "it never rises";
  // At x 12 the cactus is nine units from the player and still within the camera's range. It keeps
  // its hidden height, so the rise can be measured from the same base.
  Level::place(c, 12, hidden);
  const double t = lv.runUntil([&] { return Level::y(c) > hidden + 0.01f; }, 5);
  EXPECT_GT(t, 0);
  // The move falls at an unknown point between two checks, so the wait can be anything up to one
  // three-second interval plus a few frames.
  EXPECT_LT(t, 3.05) << "the next check of the rhythm lets it rise";
}

TEST(EnemyFallingBlockDrop, DropsWhenThePlayerIsWithinFourUnitsAcrossAtAnyHeight) {
  struct Case {
    double x, row;
    bool drops;
  };
  // The player stands at x 3 on the floor; a block high above it counts as near.
  const Case cases[] = {{6, 4, true}, {6, 12, true}, {12, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.row);
    Level lv(arena(enemyAt(c.x, "fblock", c.row)));
    Enemy b = lv.enemy("falling block");
    ASSERT_TRUE(b);
    // The first walk picture is the block's ordinary look. It is absent while the block hangs and
    // must be back after the landing, so it is kept here for both checks.
    const Sprite built = b->walkSprites.front();
    EXPECT_NE(b->render->sprite, built) << "it hangs with its falling picture";
    const float y0 = Level::y(b);
    lv.run(3);
    ASSERT_TRUE(b);
    if (!c.drops) {
      EXPECT_FLOAT_EQ(Level::y(b), y0);
      EXPECT_EQ(b->tag(), Tags::Enemy);
      EXPECT_EQ(Level::effects("block_fall"), 0);
      // The rest of the loop body describes a landed block, so a block that must hang ends its
      // case here.
      continue;
    }
    // Landed on the floor: solid ground now, no longer an enemy, its hurting trigger gone.
    EXPECT_NEAR(Level::y(b), kGround, 0.05f);
    // A landed block has to change in several ways at once: the tag and layer by which others
    // recognise it, the body type so that it no longer moves, and the trigger child that hurts.
    // One left behind would make it half enemy, half ground.
    EXPECT_EQ(b->tag(), Tags::Physics);
    EXPECT_EQ(b->gameObject().layer, 0);
    EXPECT_EQ(b->lifes, 0);
    EXPECT_EQ(b->rigid->bodyType(), BodyType::Static);
    EXPECT_EQ(b->transform().find("Trigger"), nullptr);
    EXPECT_EQ(b->render->sprite, built);
    EXPECT_EQ(Level::effects("block_fall"), 1);
  }
}

/// Creates one of the kinds other objects make during play, `dx` to the right of the camera.
Enemy spawnEnemy(Level& lv, const char* slot, float dx, float y) {
  GameObject* o = lv.world().instantiate(slot, {Level::cameraX() + dx, y, 0});
  // An object that could not be created gives an empty handle instead of a crash, and the caller's
  // ASSERT_TRUE then ends the test.
  return o ? Enemy(o->getComponent<EnemyControllerBase>()) : Enemy{};
}

TEST(EnemyGhostSweep, DescendsToThePlayerThenSweepsLeftAndIsGone) {
  Level lv(arena(""));
  // The player and the camera get half a second to settle first, because the player's height and
  // the camera's x are both read right after it.
  lv.run(0.5);
  const float py = Level::player().transform().position().y;
  Enemy g = spawnEnemy(lv, "ghost", 5, 5);
  ASSERT_TRUE(g);
  const float x0 = Level::x(g);
  const double down = lv.runUntil([&] { return Level::y(g) < py + 1.5f; }, 3);
  // The distance divided by 0.32 gives frames, and 60 frames make a second. With the player at -7
  // the ghost has 10.5 units to fall, about 33 frames or 0.55 s; the tolerance is one and a half
  // frames.
  EXPECT_NEAR(down, (5 - (py + 1.5f)) / 0.32f / 60, 1.5 / 60) << "0.32 units a frame";
  const float yStop = Level::y(g);
  // This stays just inside the pause before the sweep, so x must be unchanged and the sound, which
  // belongs to the sweep, must not have played.
  lv.run(0.45);
  EXPECT_FLOAT_EQ(Level::y(g), yStop) << "it stops at the player's height";
  EXPECT_FLOAT_EQ(Level::x(g), x0) << "and waits before the sweep";
  EXPECT_EQ(Level::effects("ghost"), 0);
  // Together with the 0.45 s above this makes 2.5 s: half a second of waiting, then two of the
  // sweep's four seconds.
  lv.run(2.05);
  ASSERT_TRUE(g);
  EXPECT_NEAR(Level::x(g), x0 - 31.f, 1.f) << "halfway through 62 units in 4 s";
  EXPECT_EQ(Level::effects("ghost"), 1);
  const double gone = lv.runUntil([&] { return !g; }, 4);
  EXPECT_NEAR(gone, 2.0, 0.1);
}

TEST(EnemyGhostSweep, StartsOnlyCloseEnoughToTheCamera) {
  struct Case {
    float dx;
    bool starts;
  };
  // Ten units ahead of the camera is the limit; one behind it is always close enough.
  const Case cases[] = {{5, true}, {9.5f, true}, {10.5f, false}, {30, false}, {-30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Level lv(arena(""));
    lv.run(0.5);
    Enemy g = spawnEnemy(lv, "ghost", c.dx, 5);
    ASSERT_TRUE(g);
    // These 0.2 s are about 12 frames of 0.32 units, so a ghost that starts falls from 5 to about
    // 1.2, clearly under the limit of 2. One that waits must still be at exactly 5.
    lv.run(0.2);
    ASSERT_TRUE(g);
    if (c.starts) {
      EXPECT_LT(Level::y(g), 2.f);
    } else {
      EXPECT_FLOAT_EQ(Level::y(g), 5.f);
    }
  }
}

TEST(EnemyStoneDrop, FallsFastFromWhereItAppearsAndSoundsOnlyInView) {
  struct Case {
    float dx;
    int sounds;
  };
  // Both stones must fall. The one 40 units away is beyond the camera's range of 19, so it falls
  // without a sound.
  const Case cases[] = {{2, 1}, {40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Level lv(arena(""));
    lv.run(0.5);
    Enemy s = spawnEnemy(lv, "falling stone", c.dx, 5);
    ASSERT_TRUE(s);
    const float x0 = Level::x(s);
    lv.run(0.1);
    ASSERT_TRUE(s);
    // At 15 units a second the stone covers 1.5 units in 0.1 s, while one released from rest would
    // cover about 0.05. The limit of 1.4 tells the two apart.
    EXPECT_LT(Level::y(s), 5.f - 1.4f) << "dropped at 15 units a second, not let go";
    EXPECT_FLOAT_EQ(Level::x(s), x0) << "straight down";
    EXPECT_EQ(Level::effects("stone"), c.sounds);
  }
}

// ---- walking and turning ----------------------------------------------------------------------------

TEST(EnemyWalk, TurnsAtAWallAMarkerAndAnotherEnemy) {
  struct Case {
    const char* what;
    std::string map;
    // A map object at x 14 starts there and ends at 15, so with a half width of 0.45 the walker
    // turns at 15.45. An enemy placed at 14 is centred there, so its right side at 14.5 gives
    // 14.95.
    float turnX;  // the walker's x where it turns: the obstacle's right edge plus half its width
  };
  const Case cases[] = {
      {"wall", arena(enemyAt(20, "worm"), obj(14, 15, 1, 2)), 15.45f},
      {"marker", arena(enemyAt(20, "worm"), "", layer("enemies_obstacles", obj(14, 16))), 15.45f},
      {"standing enemy", arena(enemyAt(20, "worm") + enemyAt(14, "snowman")), 14.95f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv(c.map);
    Enemy w = lv.enemy("mushroom-walker");
    float minX = 1e9f;
    lv.runUntil(
        [&] {
          // The smallest x is collected on each step because the speed changes sign at the turn,
          // and by the time that is seen the walker may have moved on.
          minX = std::min(minX, Level::x(w));
          return Level::v(w).x > 0;
        },
        5);
    EXPECT_NEAR(minX, c.turnX, 0.08f);
    EXPECT_FLOAT_EQ(Level::v(w).x, 2.f);
    EXPECT_TRUE(w->isFlipped()) << "faces right after the turn";
    lv.run(1);
    // One second at two units a second after the turn shows that the walker really leaves the
    // obstacle and does not tremble against it.
    EXPECT_NEAR(Level::x(w), minX + 2.f, 0.15f);
    EXPECT_NEAR(Level::y(w), kGround, 0.05f);
  }
}

TEST(EnemyWalk, TwoWalkersMeetingBothTurn) {
  Level lv(arena(enemyAt(22, "worm") + enemyAt(12, "worm")));
  Enemy a = lv.enemy("mushroom-walker", 0), b = lv.enemy("mushroom-walker", 1);
  // Both walkers must be awake before the flip, since the speed it sets is checked on the next
  // line.
  lv.run(0.05);
  b->Flip();  // b now walks right, towards a
  ASSERT_FLOAT_EQ(Level::v(b).x, 2.f);
  // The gap of 10 units less the width of 0.9 closes at 4 units a second, so they meet after about
  // 2.3 s, well within the limit.
  const double t = lv.runUntil([&] { return Level::v(a).x > 0; }, 4);
  ASSERT_GT(t, 0);
  EXPECT_LT(Level::v(b).x, 0.f);
  EXPECT_NEAR(Level::x(a) - Level::x(b), 0.9f, 0.1f) << "they turn as their boxes touch, without passing";
  lv.run(1);
  // Parting at 4 units a second adds about 4 to the 0.9 they had at the meeting, so 3.5 leaves
  // room for the frames of the turn.
  EXPECT_GT(Level::x(a) - Level::x(b), 3.5f);
}

TEST(EnemyWalk, MarkersGuardLedgesAndStandDownWhereBoxesMeet) {
  // Boxes 10..30 and 30..50 touch at 30; gaps on both sides. The walker crosses the seam both ways
  // and turns at the outer ends without falling.
  const std::string map = tmxMap(80, layer("physics", floorBox(0, 7) + floorBox(10, 30) + floorBox(30, 50)) +
                                         layer("player", obj(3, 15)) + layer("enemies", enemyAt(35, "worm")));
  Level lv(map);
  Enemy w = lv.enemy("mushroom-walker");
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f;
  // The condition never holds on purpose: runUntil serves here to watch each step for the full 50
  // s. The walker needs about 12.3 s to reach the left end and 19.6 s more to reach the right one,
  // so both extremes are recorded.
  lv.runUntil(
      [&] {
        minX = std::min(minX, Level::x(w));
        maxX = std::max(maxX, Level::x(w));
        minY = std::min(minY, Level::y(w));
        return false;
      },
      50);
  // The outer limits are the platform's ends less half the walker's width: 10 + 0.45 and 50 -
  // 0.45.
  EXPECT_NEAR(minX, 10.45f, 0.08f);
  EXPECT_NEAR(maxX, 49.55f, 0.08f);
  EXPECT_GT(minY, kGround - 0.05f);
  int seamMarkers = 0, activeOuter = 0;
  for (GameObject* o : lv.world().objects()) {
    if (o->tag != Tags::EnemyObstacle) continue;
    const float mx = o->transform().position().x;
    // A marker stands half a unit outside each end of a floor box. Box 10..30 puts one at 30.5 and
    // box 30..50 one at 29.5, each over the neighbour's floor, where an active marker would turn
    // the walker on solid ground.
    if (std::fabs(mx - 29.5f) < 0.01f || std::fabs(mx - 30.5f) < 0.01f) {
      ++seamMarkers;
      EXPECT_FALSE(o->activeSelf()) << "seam marker at " << mx;
    }
    if (std::fabs(mx - 9.5f) < 0.01f || std::fabs(mx - 50.5f) < 0.01f) activeOuter += o->activeSelf() ? 1 : 0;
  }
  // Counting the seam markers proves that they exist but are switched off. Without the count, a
  // map that made none would pass as well.
  EXPECT_EQ(seamMarkers, 2);
  EXPECT_EQ(activeOuter, 2);
}

TEST(EnemyWalk, AStandingEnemyIgnoresMarkersEnemiesAndBlocks) {
  // The marker lies on the snowman itself, and the worm from x 24 reaches it after about 1.5 s, so
  // both contacts happen within the 2.5 s run.
  Level lv(arena(enemyAt(20, "snowman") + enemyAt(24, "worm"), "", layer("enemies_obstacles", obj(20, 16))));
  Enemy s = lv.enemy("cannon");
  lv.run(0.5);
  EXPECT_TRUE(s->started);
  // A standing enemy is woken but remains paused, which is why isPaused alone cannot tell whether
  // an enemy is asleep.
  EXPECT_TRUE(s->isPaused());
  // The bump is built by hand from what matters about it, a trigger box with the block tag. It
  // overlaps the snowman's feet, the same contact that knocks a walker off elsewhere in these
  // tests.
  GameObject& bump = lv.world().createObject("Bump");
  bump.tag = Tags::BlockTrigger;
  kit::box(bump, {1, 0.3f}, {0, 0}, true);
  bump.transform().setPosition({20, kGround + 0.1f, 0});
  lv.run(2);
  EXPECT_EQ(s->lifes, 1);
  EXPECT_FALSE(s->isFlipped());
  EXPECT_FLOAT_EQ(Level::x(s), 20.f);
}

// ---- shells -----------------------------------------------------------------------------------------

TEST(EnemyShell, AStunnedShellWalksAgainWithItsLivesBack) {
  Level lv(arena(enemyAt(30, "turtle")));
  Enemy t = lv.enemy("turtle");
  lv.run(0.5);
  // The turtle starts with two lives, and falling to one is what stuns it instead of killing it.
  t->DecreaseLife();  // what a stomp does
  EXPECT_EQ(t->lifes, 1);
  EXPECT_TRUE(t->isPaused());
  EXPECT_TRUE(t->rigid->isKinematic());
  EXPECT_EQ(t->render->sprite, t->dieSprites.front()) << "shows the shell";
  const float x0 = Level::x(t);
  // The recovery time is read from the turtle, and the two runs stop 0.1 s before and 0.1 s after
  // it. The test therefore follows the setting and still pins the moment.
  lv.run(t->increaseLifeTime - 0.1f);
  EXPECT_TRUE(t->isPaused());
  EXPECT_FLOAT_EQ(Level::x(t), x0);
  lv.run(0.2);
  EXPECT_EQ(t->lifes, 2);
  EXPECT_FALSE(t->isPaused());
  EXPECT_FALSE(t->rigid->isKinematic());
  EXPECT_FLOAT_EQ(Level::v(t).x, -2.f);
}

TEST(EnemyShell, AfterAStunTheWalkFollowsTheRotationNotTheFacing) {
  Level lv(arena(enemyAt(30, "turtle")));
  Enemy t = lv.enemy("turtle");
  lv.run(0.5);
  t->Flip();  // walking right, facing right
  ASSERT_GT(Level::v(t).x, 0);
  t->DecreaseLife();
  // Recovery sends the turtle left again but leaves its mirrored picture alone. From here
  // direction and mirror disagree, and the next Flip brings them back together instead of turning
  // it.
  lv.run(t->increaseLifeTime + 0.1f);
  EXPECT_LT(Level::v(t).x, 0.f) << "walks left again";
  EXPECT_TRUE(t->isFlipped()) << "but still faces right";
  t->Flip();  // the first turn keeps it going left and clears the mirror
  EXPECT_LT(Level::v(t).x, 0.f);
  EXPECT_FALSE(t->isFlipped());
  // Direction and mirror agree again, so this Flip is an ordinary turn to the right.
  t->Flip();
  EXPECT_GT(Level::v(t).x, 0.f);
}

TEST(EnemyShell, AKickedShellKillsWhatItMeetsAndBouncesOffWalls) {
  Level lv(arena(enemyAt(30, "turtle") + enemyAt(18, "worm")));
  Enemy t = lv.enemy("turtle"), w = lv.enemy("mushroom-walker");
  lv.run(0.5);
  t->DecreaseLife();
  // The stun has to come first, as it makes the walking turtle a shell that can be kicked. The
  // argument true sends it left, towards the worm.
  t->Slide(true);
  EXPECT_TRUE(t->GetSliding());
  EXPECT_FALSE(t->isPaused());
  EXPECT_FLOAT_EQ(Level::v(t).x, -t->slideVelocity);
  const double hit = lv.runUntil([&] { return !w || w->isDead(); }, 3);
  ASSERT_GT(hit, 0);
  // A knocked-off enemy stays in the scene while it arcs and falls, so the handle must still be
  // valid and its picture can be examined.
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->render->flipY) << "knocked off upside down";
  EXPECT_EQ(Level::score(), 100);
  EXPECT_EQ(Level::effects("enemy_die"), 1);
  EXPECT_TRUE(t->GetSliding()) << "the shell runs on";
  EXPECT_LT(Level::v(t).x, -18.f);
  // The wall at 8..9 sends it back at the same speed, with the bounce sound (it is in view).
  EXPECT_GT(lv.runUntil([&] { return Level::v(t).x > 0; }, 2), 0);
  // The bounce must keep the speed and reverse its sign. A loss at each wall would let a shell run
  // down between two of them.
  EXPECT_NEAR(Level::v(t).x, t->slideVelocity, 0.01f);
  EXPECT_EQ(Level::effects("shell_bounce"), 1);
  EXPECT_EQ(t->lifes, 1);
}

TEST(EnemyShell, AStompOnASlidingShellStopsIt) {
  Level lv(arena(enemyAt(30, "turtle")));
  Enemy t = lv.enemy("turtle");
  lv.run(0.5);
  t->DecreaseLife();
  t->Slide(false);
  lv.run(0.2);
  EXPECT_NE(t->render->sprite, t->dieSprites.front()) << "spins while it slides";
  t->StopMovement();  // the player's stomp on a moving shell
  // The order matters: the first call ends the slide and leaves the shell paused, the second
  // starts the timed recovery that is checked at the end.
  t->ResumeMovementInvoke();
  EXPECT_EQ(t->render->sprite, t->dieSprites.front());
  EXPECT_FALSE(t->GetSliding());
  EXPECT_TRUE(t->isPaused());
  EXPECT_EQ(Level::v(t), Vec2(0, 0));
  lv.run(t->increaseLifeTime + 0.1f);
  EXPECT_EQ(t->lifes, 2);
  EXPECT_FALSE(t->isPaused());
}

TEST(EnemyShell, ShellMeetingShellUnkillableEnemyOrTrap) {
  struct Case {
    const char* what;
    std::string map;
    std::function<void(Level&)> setup;
    bool shellDies;
    bool otherDies;
    // Each enemy killed is worth 100, the shell itself included, so two shells that destroy each
    // other give 200.
    int score;
  };
  const Case cases[] = {
      {"two sliding shells", arena(enemyAt(30, "turtle") + enemyAt(20, "snail")),
       [](Level& lv) {
         Enemy s = lv.enemy("snail");
         s->DecreaseLife();
         // The snail is sent to the right while the turtle comes from the right going left, so the
         // two shells meet head on.
         s->Slide(false);
       },
       true, true, 200},
      {"an unkillable enemy", arena(enemyAt(30, "turtle") + enemyAt(20, "snail")),
       [](Level& lv) { lv.enemy("snail")->isKillable = false; }, true, false, 100},
      {"a trap", arena(enemyAt(30, "turtle") + enemyAt(20, "snail"), "", layer("trap", obj(24, 16))), nullptr, true,
       false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv(c.map);
    lv.run(0.5);
    Enemy t = lv.enemy("turtle"), s = lv.enemy("snail");
    // The setup runs after both enemies have woken and before the turtle slides. The trap case has
    // none, and calling an empty std::function would throw.
    if (c.setup) c.setup(lv);
    t->DecreaseLife();
    t->Slide(true);
    // In one second the shell passes the ten units to the snail. In the trap case it meets the
    // trap at x 24 first, so the snail at x 20 is never touched.
    lv.run(1.0);
    EXPECT_EQ(!t || t->isDead(), c.shellDies);
    EXPECT_EQ(!s || s->isDead(), c.otherDies);
    EXPECT_EQ(Level::score(), c.score);
  }
}

TEST(EnemyShell, AKickedShellSlidesOffALedge) {
  const std::string map = tmxMap(80, layer("physics", floorBox(0, 7) + floorBox(10, 30)) + layer("player", obj(3, 15)) +
                                         layer("enemies", enemyAt(20, "turtle")));
  Level lv(map);
  Enemy t = lv.enemy("turtle");
  lv.run(0.5);
  t->DecreaseLife();
  t->Slide(true);
  // The marker at x 9.5 would turn a walker back, but it must not stop a slide. The shell drops
  // into the gap between 7 and 10, and the handle empties once it is removed below the level.
  EXPECT_GT(lv.runUntil([&] { return !t; }, 4), 0) << "fell past the ledge marker and out of the level";
  // Falling out of the level is not a kill, so it earns no points.
  EXPECT_EQ(Level::score(), 0);
}

// ---- blink after a hit, bullets ------------------------------------------------------------------

TEST(EnemyBlink, ANonLethalHitBlinksAndProtectsForEightTenths) {
  Level lv(arena(enemyAt(25, "crab")));
  Enemy c = lv.enemy("crab");
  lv.run(0.5);
  c->DecreaseLife();
  EXPECT_EQ(c->lifes, 1);
  EXPECT_TRUE(c->GetProtected());
  float lowest = 1;
  const double t = lv.runUntil(
      [&] {
        // The alpha swings several times during the blink, so the lowest value is gathered step by
        // step. A single reading could land at any point of a swing.
        lowest = std::min(lowest, c->render->color.a);
        return !c->GetProtected();
      },
      2);
  EXPECT_NEAR(t, 0.8, 0.06);
  EXPECT_NEAR(lowest, 0.4f, 0.01f);
  // The blink has to end at full opacity, or the enemy would stay partly see-through after its
  // protection is over.
  EXPECT_FLOAT_EQ(c->render->color.a, 1.f);
  EXPECT_FALSE(c->isPaused()) << "a blink does not stop the walk";
}

TEST(EnemyBlink, ABulletIsUsedUpOnABlinkingEnemyAndHurtsItAfterwards) {
  Level lv(arena(enemyAt(25, "crab")));
  Enemy c = lv.enemy("crab");
  lv.run(0.5);
  auto shoot = [&] {
    const Vec3 p = c->transform().position();
    // The bullet appears inside the enemy, 0.3 above its base, so they overlap from the start and
    // the result does not depend on aim or flight. The position is read at each call because the
    // crab keeps walking.
    GameObject* b = lv.world().instantiate("bullet", {p.x, p.y + 0.3f, 0});
    return Ref<BulletController>(b->getComponent<BulletController>());
  };
  c->DecreaseLife();
  ASSERT_TRUE(c->GetProtected());
  Ref<BulletController> b1 = shoot();
  lv.run(0.05);
  // A used bullet may be already destroyed or just inactive, and either counts.
  EXPECT_TRUE(!b1 || !b1->isActive) << "used up";
  EXPECT_EQ(c->lifes, 1);
  // The protection lasts 0.8 s, so after one more second the same shot must take the crab's last
  // life.
  lv.run(1.0);
  ASSERT_FALSE(c->GetProtected());
  Ref<BulletController> b2 = shoot();
  lv.run(0.05);
  EXPECT_TRUE(!b2 || !b2->isActive);
  EXPECT_EQ(c ? c->lifes : 0, 0);
  EXPECT_EQ(Level::score(), 100);
}

TEST(EnemyBullet, ByKindAndSettings) {
  struct Case {
    const char* kind;
    const char* slot;
    std::function<void(EnemyControllerBase&)> setup;
    // A value of -1 means that the enemy has been removed altogether, so there is no count to
    // read.
    int lifesAfter;
    int score;
  };
  const Case cases[] = {
      {"worm", "mushroom-walker", nullptr, 0, 100},  // knocked off
      {"snowman", "cannon", nullptr, 0, 100},        // standing enemies are shot too
      {"saw", "saw", nullptr, 1, 0},                 // hazards are not
      {"turtle", "turtle", nullptr, 0, 100},         // one bullet kills a shell kind
      {"worm", "mushroom-walker", [](EnemyControllerBase& e) { e.flipAfterDieByBullet = false; }, 0, 100},
      {"worm", "mushroom-walker", [](EnemyControllerBase& e) { e.DestroyImmediatelyAfterDie = true; }, -1, 0},
      {"worm", "mushroom-walker", [](EnemyControllerBase& e) { e.isKillableByBullet = false; }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.setup ? " (changed)" : ""));
    Level lv(arena(enemyAt(25, c.kind, 15)));
    Enemy e = lv.enemy(c.slot);
    if (c.setup) c.setup(*e);
    lv.run(0.5);
    // The position is taken after the half second, when the enemy has settled and walked a little,
    // so the bullet starts inside it wherever it is by then.
    const Vec3 p = e->transform().position();
    GameObject* b = lv.world().instantiate("bullet", {p.x, p.y + 0.3f, 0});
    Ref<BulletController> bullet(b->getComponent<BulletController>());
    lv.run(0.1);
    EXPECT_TRUE(!bullet || !bullet->isActive);
    if (c.lifesAfter < 0) {
      EXPECT_FALSE(e) << "removed at once";
    } else {
      ASSERT_TRUE(e);
      EXPECT_EQ(e->lifes, c.lifesAfter);
    }
    EXPECT_EQ(Level::score(), c.score);
  }
}

// ---- death ------------------------------------------------------------------------------------------

TEST(EnemyDeath, EveryPathWithItsPointsAndItsEnd) {
  struct Case {
    const char* what;
    const char* kind;
    const char* slot;
    std::function<void(EnemyControllerBase&)> setup;
    std::function<void(EnemyControllerBase&)> kill;
    int score;
    // The time runs from the kill, not from the start of the level.
    double goneAfter;  // seconds until removed; < 0: stays
  };
  auto decrease = [](EnemyControllerBase& e) { e.DecreaseLife(); };
  auto fromOutside = [](EnemyControllerBase& e) { e.DieFlipVertical(); };
  // The times follow from the motion. Knocked up at 10 units a second, the worm climbs for 1.02 s
  // and then falls 12.1 units in 1.57 s, which makes 2.59. Dropping from -7 to -14 takes about 1.2
  // s. The turtle goes straight to zero lives, since a single DecreaseLife would merely stun it.
  const Case cases[] = {
      {"stomped: shows the dead picture, waits 1 s, fades 1 s", "worm", "mushroom-walker", nullptr, decrease, 100, 2.0},
      // Up at 10 units a second under gravity 9.81, then down from 5.1 above the ground to -14.
      {"knocked off: arcs up and falls out", "worm", "mushroom-walker", nullptr, fromOutside, 100, 2.59},
      {"from outside without the knock-off: the ordinary death, counted twice", "worm", "mushroom-walker",
       [](EnemyControllerBase& e) { e.flipAfterDieByBullet = false; }, fromOutside, 200, 2.0},
      {"from outside, removed at once", "worm", "mushroom-walker",
       [](EnemyControllerBase& e) {
         // Both settings are needed: the first leads DieFlipVertical to the ordinary death, the
         // second makes that death remove the enemy without its wait and fade.
         e.flipAfterDieByBullet = false;
         e.DestroyImmediatelyAfterDie = true;
       },
       fromOutside, 100, 0.02},
      {"a shell out of lives sinks without points", "turtle", "turtle", nullptr,
       [](EnemyControllerBase& e) { e.DecreaseLifeToZero(); }, 0, 0.47},
      {"falls through the floor", "worm", "mushroom-walker", [](EnemyControllerBase& e) { e.fallDownAfterDie = true; },
       decrease, 100, 1.2},
      {"three death frames, then removed", "sea_bomb", "sea bomb", nullptr, decrease, 100, 0.45},
      {"three death frames, kept", "sea_bomb", "sea bomb", [](EnemyControllerBase& e) { e.dontDestroyWhenDie = true; },
       decrease, 100, -1},
      {"a boss", "skeleton", "boss 1", [](EnemyControllerBase& e) { e.dontDestroyWhenDie = false; },
       [](EnemyControllerBase& e) { e.DecreaseLifeToZero(); }, 7000, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv(arena(obj(25, 16, 1, 1, c.kind, "1")));
    Enemy e = lv.enemy(c.slot);
    ASSERT_TRUE(e);
    // Settings are changed before the first step, so the enemy lives its whole life with them.
    if (c.setup) c.setup(*e);
    lv.run(0.5);
    c.kill(*e);
    // Death shows in different ways by path: the object may be gone, marked dead or switched off,
    // and any of the three is accepted right after the kill.
    EXPECT_TRUE(!e || e->isDead() || !e->gameObject().activeSelf());
    const double t = lv.runUntil([&] { return !e; }, 4);
    if (c.goneAfter < 0) {
      EXPECT_LT(t, 0);
      ASSERT_TRUE(e);
      // A kept enemy must rest on its last death picture and not return to an earlier one.
      EXPECT_EQ(e->render->sprite, e->dieSprites.back());
    } else {
      EXPECT_NEAR(t, c.goneAfter, 0.12);
    }
    EXPECT_EQ(Level::score(), c.score);
  }
}

TEST(EnemyDeath, ABumpedBlockKnocksOffWhatWalksOnIt) {
  struct Case {
    const char* kind;
    const char* slot;
    bool dies;
  };
  // The hedgehog's spikes protect it from a stomp but not from a bump below it, while the cactus
  // is not affected by the bump at all.
  const Case cases[] = {{"worm", "mushroom-walker", true}, {"hedgehog", "hedgehog", true}, {"cactus", "cactus", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Level lv(arena(enemyAt(25, c.kind)));
    Enemy e = lv.enemy(c.slot);
    lv.run(0.5);
    GameObject& bump = lv.world().createObject("Bump");
    bump.tag = Tags::BlockTrigger;
    kit::box(bump, {1.2f, 0.3f}, {0, 0}, true);
    // The worm has walked about a unit in the half second, so the bump is placed at its present x
    // and not at the 25 where it started.
    bump.transform().setPosition({Level::x(e), kGround + 0.1f, 0});
    lv.run(0.1);
    EXPECT_EQ(!e || e->isDead(), c.dies);
    EXPECT_EQ(Level::score(), c.dies ? 100 : 0);
  }
}

// ---- firing -----------------------------------------------------------------------------------------

TEST(EnemyFiring, TheRhythmOfWalkLoopsAndShots) {
  // The snowman starts out of range, so its pictures and timings can be replaced before its rhythm
  // begins. Moving it into view later starts the count with the new values.
  Level lv(arena(enemyAt(80, "snowman")));
  Enemy s = lv.enemy("cannon");
  // Three walk frames and three shot frames, every picture distinct, so each step shows a change.
  const char* walk[] = {"enemy/worm/walk/0", "enemy/worm/walk/1", "enemy/worm/walk/2"};
  const char* shot[] = {"enemy/crab/walk/0", "enemy/crab/walk/1", "enemy/crab/walk/2"};
  s->walkSprites.clear();
  s->ShotSprites.clear();
  for (const char* n : walk) s->walkSprites.push_back(content::sprite(n));
  for (const char* n : shot) s->ShotSprites.push_back(content::sprite(n));
  s->animationSpeed = 0.1f;
  s->shotEveryLoopCount = 2;
  s->shotCount = 3;
  s->shotOnFrame = 1;
  lv.run(0.2);
  Level::place(s, 30, kGround + 0.01f);
  std::string seen;
  std::vector<int> ballsAtWalkStart;
  Sprite last;
  lv.runUntil(
      [&] {
        const Sprite now = s->render->sprite;
        // Just the changes are recorded, so a picture shown for several steps appears once. This
        // is why all six pictures must differ: two equal neighbours would merge into one entry.
        if (now == last) return false;
        last = now;
        for (int i = 0; i < 3; ++i) {
          if (now == s->walkSprites[static_cast<size_t>(i)]) {
            seen += "w" + std::to_string(i) + " ";
            // Waiting for an 's' in the record skips the first walk, which comes before any shot
            // and would shift the indices used below.
            if (i == 1 && !seen.empty() && seen.find('s') != std::string::npos)
              ballsAtWalkStart.push_back(lv.count("cannon ball"));
          }
          if (now == s->ShotSprites[static_cast<size_t>(i)]) seen += "s" + std::to_string(i) + " ";
        }
        return false;
      },
      4);
  // With shotCount 3, a pause shows s0 once and then s1 s2 three times. A ball leaves on frame 1,
  // so each pause fires three.
  const std::string pause = "s0 s1 s2 s1 s2 s1 s2 ";
  const std::string expected =
      "w1 w2 w0 w1 w2 w0 w1 w2 " + pause + "w1 w2 w0 w1 w2 " + pause + "w1 w2 w0 w1 w2 " + pause;
  // The expected record has 39 pictures of 0.1 s each, 3.9 s in all, just under the 4 s run.
  // Comparing the beginning alone allows for one more picture at the end.
  EXPECT_EQ(seen.substr(0, expected.size()), expected);
  ASSERT_GE(ballsAtWalkStart.size(), 2u);
  // The first w1 after each pause: balls so far (w1 also shows inside the first walk, before any 's').
  const auto firstAfter = [&](int pauseIndex) { return ballsAtWalkStart[static_cast<size_t>(pauseIndex) * 2]; };
  EXPECT_EQ(firstAfter(0), 3);
  EXPECT_EQ(firstAfter(1), 6);
}

TEST(EnemyFiring, TheSnowmansBallsFlyLeftAndGo) {
  Level lv(arena(enemyAt(30, "snowman")));
  Enemy s = lv.enemy("cannon");
  const double first = lv.runUntil([&] { return lv.count("cannon ball") > 0; }, 6);
  ASSERT_GT(first, 0);
  Enemy ball = lv.enemy("cannon ball");
  // The spawn position is an offset from the shooter. The ball flies about 0.17 units in one step,
  // so 0.2 allows for the step in which it is first seen.
  EXPECT_NEAR(Level::x(ball), 30 + s->spawnBulletAtPosition.x, 0.2f);
  EXPECT_NEAR(Level::y(ball), kGround + s->spawnBulletAtPosition.y, 0.05f);
  lv.run(1);
  // One second later the ball must be ten units further left, which fixes both its speed and its
  // direction.
  EXPECT_NEAR(Level::x(ball), 30 + s->spawnBulletAtPosition.x - 10, 0.25f);
  EXPECT_GT(lv.runUntil([&] { return !ball; }, 7), 0) << "a ball does not fly for ever";
}

// ---- the player ---------------------------------------------------------------------------------

TEST(EnemyPlayer, StompingAWalkerKillsItButASpikyOneHurts) {
  struct Case {
    const char* kind;
    const char* slot;
    bool enemyDies;
    bool playerHurt;
  };
  const Case cases[] = {
      {"worm", "mushroom-walker", true, false}, {"hedgehog", "hedgehog", false, true}, {"crab", "crab", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The player drops from high up onto an enemy made to stand still under it.
    const std::string map = tmxMap(
        120, layer("physics", floorBox(0, 120)) + layer("player", obj(20, 6)) + layer("enemies", enemyAt(20, c.kind)));
    Level lv(map);
    Enemy e = lv.enemy(c.slot);
    // A walker would leave the spot during the player's fall. Its speed is set to zero before the
    // first step, so the landing is certain to hit it.
    e->movementVelocity = 0;
    const int lifesBefore = e->lifes;
    // The wait ends at the first effect on either side, whichever of them is hurt, so one
    // condition serves all three kinds.
    const double t = lv.runUntil(
        [&] { return !e || e->lifes != lifesBefore || Level::player().isDead || Level::player().isProtected; }, 3);
    ASSERT_GT(t, 0) << "the player came down on the enemy";
    lv.run(0.05);
    EXPECT_EQ(!e || e->isDead(), c.enemyDies);
    // The remaining case is the crab, where neither dies: the stomp must have taken exactly one
    // life.
    if (!c.enemyDies && !c.playerHurt) {
      ASSERT_TRUE(e);
      EXPECT_EQ(e->lifes, lifesBefore - 1);
    }
    EXPECT_EQ(Level::player().isDead, c.playerHurt);
    EXPECT_EQ(Level::score(), c.enemyDies ? 100 : 0);
  }
}

TEST(EnemyPlayer, AStompStunsAShellAndATouchKicksIt) {
  const std::string map = tmxMap(
      120, layer("physics", floorBox(0, 120)) + layer("player", obj(20, 6)) + layer("enemies", enemyAt(21, "turtle")));
  Level lv(map);
  Enemy t = lv.enemy("turtle");
  // It walks left at 2 units a second and is under the player when the player lands.
  ASSERT_GT(lv.runUntil([&] { return !t || t->lifes == 1; }, 3), 0);
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->isPaused());
  EXPECT_FALSE(Level::player().isDead);
  // The player bounces off and lands on the stopped shell again, or walks into it: either kicks it.
  const double kicked = lv.runUntil([&] { return t->GetSliding(); }, 3);
  ASSERT_GT(kicked, 0);
  // The shell runs away from the side on which it was touched, and that side is not fixed here, so
  // the speed is compared without its sign.
  EXPECT_NEAR(std::fabs(Level::v(t).x), t->slideVelocity, 0.01f);
  EXPECT_FALSE(Level::player().isDead);
}

// ---- templates --------------------------------------------------------------------------------------

TEST(EnemyTemplates, EveryKindTheLoaderNamesIsADrawnEnemy) {
  Level lv(arena(""));
  std::vector<std::string> slots;
  for (const EnemyKind& k : enemyKinds()) slots.emplace_back(k.slot);
  for (const std::string& slot : slots) {
    SCOPED_TRACE(slot);
    GameObject* o = lv.world().instantiate(slot, {40, 0, 0});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->tag, Tags::Enemy);
    auto* e = o->getComponent<EnemyControllerBase>();
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->adjustYPos, -1.f);
    EXPECT_GE(e->lifes, 1);
    ASSERT_TRUE(e->render);
    EXPECT_TRUE(e->render->sprite.valid()) << "drawn from its first frame";
    for (const Sprite& s : e->walkSprites) EXPECT_TRUE(s.valid());
    for (const Sprite& s : e->dieSprites) EXPECT_TRUE(s.valid());
    // An enemy that can be killed in either way needs at least one death picture to show.
    if (e->isKillable || e->isKillableWhenPlayerProtectedByStar) {
      EXPECT_FALSE(e->dieSprites.empty());
    }
    if (e->canSlide) {
      EXPECT_EQ(e->dieSprites.size(), 1u) << "the shell picture";
      EXPECT_GE(e->pauseEnemyWhenLifesCount, 1);
      // The stun happens when the lives drop to the given count, so a shell kind has to start
      // above it: the turtle goes from 2 to 1.
      EXPECT_GT(e->lifes, e->pauseEnemyWhenLifesCount);
    }
    if (e->canShot) {
      // The bullet is named by its template, so a wrong name would show up only when the enemy
      // first fires. Checking that the template exists finds it here.
      EXPECT_TRUE(World::hasTemplate(e->BulletPrefab)) << e->BulletPrefab;
      ASSERT_FALSE(e->ShotSprites.empty());
      // The walk's length must be a multiple of the shot's: six walk frames hold a three-frame
      // shot twice, while seven would break off the last one.
      EXPECT_EQ(e->walkSprites.size() % e->ShotSprites.size(), 0u) << "each pause plays the whole shot";
      // A firing frame past the end of the shot would never be reached, and the enemy would go
      // through the motions without a ball.
      EXPECT_LT(e->shotOnFrame, static_cast<int>(e->ShotSprites.size()));
    }
    // Searching backwards from position 0 can match only at the start, so this tests whether the
    // name begins with "boss ", the space included.
    EXPECT_EQ(e->isBoss, slot.rfind("boss ", 0) == 0);
    if (e->isBoss) {
      EXPECT_TRUE(e->dontDestroyWhenDie) << "its fight ends from its own object";
    }
  }
}

// ---- through the command-line simulation ------------------------------------------------------------

TEST(EnemySim, ThePlayerLandingOnEachKind) {
  struct Case {
    const char* kind;
    int score;
    bool playerDead;
    int enemyLifes;
    const char* firstSound;
  };
  // The player drops from row 6 at x 20; the enemy starts at 21 and walks left under it.
  const Case cases[] = {
      {"worm", 100, false, 0, "stomp"},  // stomped flat
      {"hedgehog", 0, true, 1, "die"},   // spikes: the small player dies
      {"turtle", 0, false, 1, "stomp"},  // stunned into its shell, then kicked by the next landing
      {"crab", 0, false, 1, "stomp"},    // armoured: one stomp takes one of its two lives
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    sim::SimOptions o;
    o.mapFile = dir.file("land.tmx", tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(20, 6)) +
                                                    layer("enemies", enemyAt(21, c.kind))));
    // One second covers the landing but ends before a stomped worm is removed, two seconds after
    // its death. Its entry is still listed and its zero lives can be read.
    o.seconds = 1.0;
    Json j = parsed(sim::runSim(o));
    EXPECT_EQ(j["registry"]["score"], c.score);
    EXPECT_EQ(j["player"]["isDead"], c.playerDead);
    int found = 0;
    for (const Json& ob : j["objects"])
      if (ob["tag"] == Tags::Enemy) {
        ++found;
        EXPECT_EQ(ob["lifes"], c.enemyLifes);
      }
    // The count guards the loop above, whose checks would pass silently if no enemy were listed.
    EXPECT_EQ(found, 1);
    ASSERT_FALSE(j["audio"]["effects"].empty());
    // The first sound tells what the landing itself did. Later ones, such as those after the shell
    // is kicked, are left out.
    EXPECT_EQ(j["audio"]["effects"][0], c.firstSound);
  }
}

TEST(EnemySim, ABlockBumpedFromBelowKnocksOffTheWalkerOnIt) {
  struct Case {
    double jumpAt;
    int score;  // the coin's 50, plus 100 for the walker
    bool walkerDies;
  };
  // A walker crosses a row of two ground boxes with a coin block between them (the markers where the
  // boxes would meet over the block stand down); the player waits under the block.
  const Case cases[] = {{0.3, 50, false}, {0.9, 150, true}};
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jumpAt);
    sim::SimOptions o;
    o.mapFile = dir.file(
        "bump.tmx", tmxMap(60, layer("physics", floorBox(0, 60) + obj(18, 12, 3, 1) + obj(22, 12, 3, 1)) +
                                   layer("bonus_blocks", obj(21, 12, 1, 1, "coin")) + layer("player", obj(21.5, 15)) +
                                   layer("enemies", enemyAt(24, "worm", 11))));
    // Each input line gives a time, a direction and a key. The jump key is released 0.07 s after
    // it is pressed, so the two cases differ in their start and not in the length of the press.
    o.inputFile =
        dir.file("in.txt", std::to_string(c.jumpAt) + " down jump\n" + std::to_string(c.jumpAt + 0.07) + " up jump\n");
    o.seconds = 2.0;
    Json j = parsed(sim::runSim(o));
    EXPECT_EQ(j["registry"]["score"], c.score);
    for (const Json& ob : j["objects"])
      if (ob["tag"] == Tags::Enemy) {
        EXPECT_EQ(ob["lifes"] == 0, c.walkerDies);
        if (c.walkerDies) {
          // The top of the block is at y -2, so a higher position shows the walker on its way up
          // and not fallen through.
          EXPECT_GT(ob["y"].get<double>(), -2.0) << "thrown up off the block";
        }
      }
    bool died = false;
    // The whole list is searched because the coin makes this a bump with more than one effect, and
    // the place of the death sound among them does not matter.
    for (const Json& e : j["audio"]["effects"]) died = died || e == "enemy_die";
    EXPECT_EQ(died, c.walkerDies);
  }
}

TEST(EnemyBlink, StoppingABlinkingEnemyEndsItsProtection) {
  Level lv(arena(enemyAt(25, "crab")));
  Enemy c = lv.enemy("crab");
  lv.run(0.5);
  c->DecreaseLife();
  lv.run(0.15);  // half-way down the second fade
  ASSERT_TRUE(c->GetProtected());
  ASSERT_LT(c->render->color.a, 1.f);
  c->StopMovement();  // its tweens stop, so the blink could never finish on its own
  EXPECT_FALSE(c->GetProtected());
  EXPECT_FLOAT_EQ(c->render->color.a, 1.f);
  // A fade still running would change the alpha within this second, so the unchanged value shows
  // that the blink has really stopped.
  lv.run(1);
  EXPECT_FLOAT_EQ(c->render->color.a, 1.f);
}

TEST(EnemyWalk, AKinematicWalkerPassesMarkersUnlessItIsABoss) {
  struct Case {
    bool kinematic, boss, turns;
  };
  const Case cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kinematic) + std::to_string(c.boss));
    Level lv(arena(enemyAt(20, "worm"), "", layer("enemies_obstacles", obj(14, 16))));
    Enemy w = lv.enemy("mushroom-walker");
    // The worm is made a boss by its flag alone, so the three cases differ in nothing but the two
    // settings under test.
    w->isBoss = c.boss;
    if (c.kinematic) w->rigid->setKinematic(true);
    // After four seconds a walker that ignores the marker is at x 12, still clear of the wall at
    // 9. One that turned at 15.45 is back near 18.9, so the limit of 15 separates them.
    lv.run(4);
    EXPECT_EQ(Level::v(w).x > 0, c.turns);
    EXPECT_EQ(Level::x(w) > 15.f, c.turns);
  }
}
