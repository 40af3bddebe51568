// Moving platforms in the real game scene: when they start, the paths they keep, and how they carry
// the player standing on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LiveScene.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/MovingPlatformHorizontal.h"
#include "world/MovingPlatformVertical.h"
#include "world/MovingPlatformVerticalMultiMain.h"
#include "world/MovingPlatformVerticalMultiSub.h"
#include "world/MovingPlatformZigZag.h"
#include "world/Platform_Gravity.h"

using namespace hq;
using namespace hq::test;

namespace {

// Map rows run down from the top edge at world y = 10.
constexpr double rowOf(double worldY) { return 10 - worldY; }

// The camera starts against the map's left edge, half its 34.5-unit view in.
constexpr float kCameraWidth = 20.f * 19.f / 11.f;
constexpr float kCameraX = kCameraWidth / 2;

/// A floor, the player at `px` and the given extra layers.
std::string mapWith(const std::string& layers, double px = 3, double pyRow = 15, int width = 200) {
  return tmxMap(width, layer("physics", floorBox(0, width)) + layer("player", obj(px, pyRow)) + layers);
}

float xOf(GameObject* o) { return o->transform().position().x; }
float yOf(GameObject* o) { return o->transform().position().y; }

/// The platform under test, as the tests see it: where it is and where it was made.
struct Kind {
  const char* layer;
  const char* templ;
  float reach;     // how near the camera it must be to start, in camera widths
  float xShift;    // what its own start moves it by (the zig-zag centres itself)
  const char* p1;  // property "1"
};

const Kind kKinds[] = {
    {"platform_horizontal", "horizontal platform", 0.75f, 0, "5"},
    {"platform_vertical", "vertical platform", 0.75f, 0, ""},
    {"platform_zigzag", "zig-zag platform", 0.75f, -2, ""},
    {"platform_vertical_multiple", "vertical multiple platform", 1.0f, 0, ""},
};

/// Where the moving part of a platform is: the top sub-platform for the endless column.
GameObject* mover(GameObject* root) {
  if (auto* m = root->getComponent<MovingPlatformVerticalMultiMain>()) return m->smalls.front().get();
  return root;
}

}  // namespace

TEST(Platforms, WaitForTheCameraThenMove) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.templ);
    const float edge = kCameraX + k.reach * kCameraWidth - k.xShift;
    // Just inside and just outside the distance at which the platform starts.
    const std::string objs = obj(edge - 0.6, rowOf(2), 3, 0.5, k.p1) + obj(edge + 0.6, rowOf(2), 3, 0.5, k.p1);
    LiveScene s(mapWith(layer(k.layer, objs)));
    s.frame();
    ASSERT_NEAR(s.cameraX(), kCameraX, 1e-3);
    ASSERT_NEAR(GameManager::Instance().cameraWidth, kCameraWidth, 1e-3);
    auto roots = s.all(k.templ);
    ASSERT_EQ(roots.size(), 2u);
    GameObject* nearP = mover(roots[0]);
    GameObject* farP = mover(roots[1]);
    const Vec3 near0 = nearP->transform().position(), far0 = farP->transform().position();
    float nearMoved = 0, farMoved = 0;
    auto track = [&] {
      nearMoved = std::max(nearMoved, std::hypot(xOf(nearP) - near0.x, yOf(nearP) - near0.y));
      farMoved = std::max(farMoved, std::hypot(xOf(farP) - far0.x, yOf(farP) - far0.y));
    };
    while (s.time() < 1.0) {
      s.frame();
      track();
    }
    EXPECT_GT(nearMoved, 2.f);
    EXPECT_EQ(farMoved, 0.f);
    // Walking right brings the camera near the second one, which then sets off too.
    s.hold(Key::Right);
    ASSERT_TRUE(s.runUntil([&] { return s.cameraX() > kCameraX + 3; }, 3.0));
    s.let(Key::Right);
    while (s.time() < 3.0) {
      s.frame();
      track();
    }
    EXPECT_GT(farMoved, 2.f);
  }
}

TEST(Platforms, HorizontalRunsBetweenItsStartAndItsDistance) {
  // Distance 3 from x = 10: back and forth between 10 and 13 at 6 to 8 units per second.
  LiveScene s(mapWith(layer("platform_horizontal", obj(10, rowOf(2), 3, 0.5, "3"))));
  s.frame();
  GameObject* p = s.first("horizontal platform");
  auto* mp = p->getComponent<MovingPlatformHorizontal>();
  ASSERT_TRUE(mp);
  EXPECT_EQ(mp->distance, 3);
  EXPECT_FLOAT_EQ(mp->initX, 10);
  EXPECT_FLOAT_EQ(mp->maxX, 13);
  const float v = mp->HorizontalVelocity;
  EXPECT_GE(v, 6);
  EXPECT_LE(v, 8);
  const float step = v * 0.02f + 1e-3f;  // one physics step of overshoot at a turn
  float lo = 100, hi = -100;
  int turns = 0;
  bool right = true;
  double lastRightTurn = -1, period = -1;
  while (s.time() < 4) {
    s.frame();
    const float x = xOf(p), vx = p->getComponent<Rigidbody2D>()->velocity().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    EXPECT_FLOAT_EQ(std::fabs(vx), v);
    EXPECT_FLOAT_EQ(yOf(p), 2);
    if ((vx > 0) != right) {
      right = vx > 0;
      ++turns;
      if (!right) {
        if (lastRightTurn >= 0) period = s.time() - lastRightTurn;
        lastRightTurn = s.time();
      }
    }
  }
  EXPECT_GE(lo, 10 - step);
  EXPECT_LE(lo, 10 + step);
  EXPECT_GE(hi, 13 - step);
  EXPECT_LE(hi, 13 + step);
  EXPECT_GE(turns, 6);
  // One round trip covers 6 units, give or take a step at each end.
  EXPECT_NEAR(period, 6 / v, 0.06);
}

TEST(Platforms, VerticalRisesToSevenAndSinksBackToItsStart) {
  LiveScene s(mapWith(layer("platform_vertical", obj(10, rowOf(2), 3, 0.5))));
  s.frame();
  GameObject* p = s.first("vertical platform");
  auto* mp = p->getComponent<MovingPlatformVertical>();
  ASSERT_TRUE(mp);
  EXPECT_FLOAT_EQ(mp->initY, 2);
  const float v = mp->VerticalVelocity;
  EXPECT_GE(v, 6);
  EXPECT_LE(v, 8);
  const float step = v * 0.02f + 1e-3f;
  float lo = 100, hi = -100;
  int turns = 0;
  bool up = true;
  while (s.time() < 4) {
    s.frame();
    const float y = yOf(p), vy = p->getComponent<Rigidbody2D>()->velocity().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
    EXPECT_FLOAT_EQ(xOf(p), 10);
    if ((vy > 0) != up) {
      up = vy > 0;
      ++turns;
      EXPECT_EQ(mp->goUp, up);
    }
  }
  EXPECT_NEAR(lo, 2, step);
  EXPECT_NEAR(hi, 7, step);
  EXPECT_GE(turns, 4);
}

TEST(Platforms, ZigZagClimbsFourLegsAndComesBack) {
  // Anchored at (20, -6): it centres itself, so it bounces between x = 18 and x = 22 from y = -6 up to 10.
  LiveScene s(mapWith(layer("platform_zigzag", obj(20, rowOf(-6), 3, 0.5))));
  s.frame();
  GameObject* p = s.first("zig-zag platform");
  auto* zz = p->getComponent<MovingPlatformZigZag>();
  ASSERT_TRUE(zz);
  EXPECT_FLOAT_EQ(zz->initX, 18);
  EXPECT_FLOAT_EQ(zz->initY, -6);
  // Where each leg ends, in order: right, left, right, left (top), then down the same way.
  const Vec2 ends[] = {{22, -2}, {18, 2}, {22, 6}, {18, 10}, {22, 6}, {18, 2}, {22, -2}, {18, -6}, {22, -2}, {18, 2}};
  size_t next = 0;
  s.frame();
  ASSERT_TRUE(zz->started);
  Vec2 lastV = p->getComponent<Rigidbody2D>()->velocity();
  while (s.time() < 8 && next < std::size(ends)) {
    s.frame();
    const Vec2 v = p->getComponent<Rigidbody2D>()->velocity();
    EXPECT_FLOAT_EQ(std::fabs(v.x), 6);
    EXPECT_FLOAT_EQ(std::fabs(v.y), 6);
    // Legs end on y, so x may run up to two steps past a corner before it is put back.
    EXPECT_GE(xOf(p), 18 - 0.25f);
    EXPECT_LE(xOf(p), 22 + 0.25f);
    if (v.x != lastV.x) {
      SCOPED_TRACE("leg " + std::to_string(next));
      // The leg ended in this frame's last step at most: within one step of its corner.
      EXPECT_NEAR(xOf(p), ends[next].x, 0.25);
      EXPECT_NEAR(yOf(p), ends[next].y, 0.25);
      EXPECT_EQ(v.y > 0, next < 3 || next >= 7) << "climbing on legs 0-3, descending on 4-7";
      ++next;
    }
    lastV = v;
  }
  EXPECT_EQ(next, std::size(ends));
  EXPECT_EQ(zz->direction, 2);
}

TEST(Platforms, ColumnStandsReadyThenScrollsDownWithoutEnd) {
  // Far from the camera (beyond a full camera width) the column waits, spaced 7.8 apart from y = 14.
  LiveScene s(mapWith(layer("platform_vertical_multiple", obj(60, rowOf(2), 3, 0.5))));
  s.run(0.5);
  auto* main = s.component<MovingPlatformVerticalMultiMain>("vertical multiple platform");
  ASSERT_TRUE(main);
  ASSERT_EQ(main->smalls.size(), 3u);
  const float ready[] = {14, 6.2f, -1.6f};
  for (size_t i = 0; i < 3; ++i) {
    GameObject* sub = main->smalls[i].get();
    EXPECT_FLOAT_EQ(xOf(sub), 60);
    EXPECT_NEAR(yOf(sub), ready[i], 1e-5);
    EXPECT_EQ(sub->getComponent<MovingPlatformVerticalMultiSub>()->index, static_cast<int>(i));
  }
  EXPECT_FALSE(main->started);
  // Walk until the column is within a camera width; from then on it sinks at 6 per second.
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return main->started; }, 5.0));
  s.let(Key::Right);
  EXPECT_LT(std::fabs(s.cameraX() - 60), kCameraWidth + 0.5f);
  const double t0 = s.time();
  const float y0 = yOf(main->smalls[0].get());
  s.run(1.0);
  EXPECT_NEAR(y0 - yOf(main->smalls[0].get()), 6 * (s.time() - t0), 0.15);
  // Long enough for every sub-platform to wrap at least once: still 7.8 apart, all within the world.
  int wrapsSeen = 0;
  GameObject* lastTop = main->last.get();
  while (s.time() < t0 + 12) {
    s.frame();
    if (main->last.get() != lastTop) {
      ++wrapsSeen;
      lastTop = main->last.get();
    }
    std::vector<float> ys;
    for (auto& r : main->smalls) ys.push_back(yOf(r.get()));
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[1] - ys[0], 7.8f, 1e-3);
    EXPECT_NEAR(ys[2] - ys[1], 7.8f, 1e-3);
    EXPECT_GE(ys[0], -14.2f);
    EXPECT_FLOAT_EQ(yOf(main->last.get()), ys[2]);
  }
  EXPECT_GE(wrapsSeen, 3);
}

TEST(Platforms, HorizontalCarriesAStandingPlayerExactly) {
  // The player starts standing on the platform's left part.
  LiveScene s(mapWith(layer("platform_horizontal", obj(2, rowOf(0), 3, 0.5, "10")), 2.8, rowOf(0.05)));
  GameObject* p = s.first("horizontal platform");
  ASSERT_TRUE(s.runUntil([&] { return s.player().feetContact >= 1; }, 1.0));
  s.run(0.1);
  const float gap = s.playerPos().x - xOf(p);
  const float start = s.playerPos().x;
  while (s.time() < 2.0) {
    s.frame();
    EXPECT_NEAR(s.playerPos().x - xOf(p), gap, 1e-3) << "at " << s.time();
    EXPECT_NEAR(s.playerPos().y, 0, 0.05);
  }
  // Carried out to the far end and back part of the way.
  EXPECT_GT(s.first("horizontal platform")->getComponent<MovingPlatformHorizontal>()->maxX, 11);
  EXPECT_GT(std::fabs(s.playerPos().x - start), 1.f);
}

TEST(Platforms, AWalkingPlayerIsNotCarried) {
  LiveScene s(mapWith(layer("platform_horizontal", obj(2, rowOf(0), 3, 0.5, "10")), 2.4, rowOf(0.05)));
  GameObject* p = s.first("horizontal platform");
  ASSERT_TRUE(s.runUntil([&] { return s.player().feetContact >= 1; }, 1.0));
  s.run(0.1);
  ASSERT_GT(p->getComponent<Rigidbody2D>()->velocity().x, 0);
  s.hold(Key::Right);
  s.run(3.0 / 60);  // the walk is under way
  const float px0 = s.playerPos().x, x0 = xOf(p);
  s.run(12.0 / 60);
  const float walked = s.playerPos().x - px0, carried = xOf(p) - x0;
  s.let(Key::Right);
  // Walking speed is the rules' 11 units per second, less the step's drag: about 2 units in 0.2 s.
  EXPECT_NEAR(walked, 0.2f * 11 / 1.06f, 0.25f);
  EXPECT_GT(carried, 1.f);
  // Standing again, he goes with the platform once more.
  s.run(0.1);
  const float gap = s.playerPos().x - xOf(p);
  s.run(0.3);
  EXPECT_NEAR(s.playerPos().x - xOf(p), gap, 1e-3);
}

TEST(Platforms, VerticalTakesTheStandingPlayerUpAndDown) {
  LiveScene s(mapWith(layer("platform_vertical", obj(2, rowOf(2), 3, 0.5)), 3, rowOf(2.05)));
  GameObject* p = s.first("vertical platform");
  auto* mp = p->getComponent<MovingPlatformVertical>();
  ASSERT_TRUE(s.runUntil([&] { return s.player().feetContact >= 1; }, 1.0));
  s.run(0.1);
  bool wasRising = true;
  int sinkingTurns = 0;
  while (s.time() < 4.0) {
    s.frame();
    const float vy = p->getComponent<Rigidbody2D>()->velocity().y;
    // He stays on the platform all the way, the turn at the top included.
    EXPECT_NEAR(s.playerPos().y, yOf(p), 0.1) << "at " << s.time();
    EXPECT_GE(s.player().feetContact, 1);
    if (wasRising && vy < 0) {
      ++sinkingTurns;
      // At the turn he takes the platform's downward speed at once (gravity adds a little more).
      EXPECT_LE(s.player().velocity().y, -mp->VerticalVelocity + 0.01f);
      EXPECT_GE(s.player().velocity().y, -mp->VerticalVelocity - 4.f);
    }
    wasRising = vy > 0;
  }
  EXPECT_GE(sinkingTurns, 2);
}

TEST(Platforms, ZigZagCarriesTheStandingPlayer) {
  LiveScene s(mapWith(layer("platform_zigzag", obj(12, rowOf(-6), 3, 0.5)), 11, rowOf(-5.95)));
  GameObject* p = s.first("zig-zag platform");
  ASSERT_TRUE(s.runUntil([&] { return s.player().feetContact >= 1; }, 1.0));
  s.run(0.1);
  const float gap = s.playerPos().x - xOf(p);
  float minX = 100, maxX = -100;
  while (s.time() < 3.0) {
    s.frame();
    EXPECT_NEAR(s.playerPos().x - xOf(p), gap, 0.02) << "at " << s.time();
    minX = std::min(minX, s.playerPos().x);
    maxX = std::max(maxX, s.playerPos().x);
  }
  EXPECT_GT(maxX - minX, 3.5f);
  EXPECT_NEAR(s.playerPos().y, yOf(p), 0.1);
}

TEST(Platforms, GravityPlatformSinksUnderThePlayerAndComesBackOnce) {
  // Over a pit: the player lands on it, it drops 0.05 s later and is back 3 s after leaving the level.
  const std::string map =
      tmxMap(200, layer("physics", floorBox(0, 5) + floorBox(12, 200)) + layer("player", obj(7, rowOf(-2.95))) +
                      layer("platform_gravity", obj(6, rowOf(-3), 3, 0.5)));
  LiveScene s(map);
  GameObject* p = s.first("gravity platform");
  auto* g = p->getComponent<Platform_Gravity>();
  auto* rb = p->getComponent<Rigidbody2D>();
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->isActive);
  ASSERT_TRUE(s.runUntil([&] { return s.player().feetContact >= 1; }, 1.0));
  const double landed = s.time();
  EXPECT_EQ(g->startPos, (Vec3{6, -3, 0}));
  EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
  ASSERT_TRUE(s.runUntil([&] { return rb->bodyType() == BodyType::Dynamic; }, 0.5));
  EXPECT_NEAR(s.time() - landed, 0.05, 1.5 / 60);
  // It sinks, the player standing on it.
  s.run(0.3);
  EXPECT_LT(yOf(p), -3.2f);
  EXPECT_NEAR(s.playerPos().y, yOf(p), 0.1);
  // Lift the player back to firm ground so his fall does not end the attempt.
  s.player().transform().setPosition({2, -7, 0});
  ASSERT_TRUE(s.runUntil([&] { return yOf(p) <= -14; }, 3.0));
  const double dropped = s.time();
  ASSERT_TRUE(s.runUntil([&] { return rb->bodyType() == BodyType::Kinematic; }, 3.5));
  EXPECT_NEAR(s.time() - dropped, 3.0, 1.5 / 60);
  s.run(0.5);
  EXPECT_EQ(p->transform().position(), (Vec3{6, -3, 0}));
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
  EXPECT_FALSE(g->isActive);
}
