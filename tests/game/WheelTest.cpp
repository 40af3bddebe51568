// The wheel (four platforms circling a hub) and the motor platform in the real game scene: when the
// wheel starts, the path its platforms keep, how it carries a standing player, and how the motor turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "LiveScene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "world/Moving_Platform_Big.h"
#include "world/PlatformQuad.h"

using namespace hq;
using namespace hq::test;

namespace {

// Map rows run down from the top edge at world y = 10.
constexpr double rowOf(double worldY) { return 10 - worldY; }

// The camera starts against the map's left edge, half its 34.5-unit view in.
constexpr float kCameraWidth = 20.f * 19.f / 11.f;
constexpr float kCameraX = kCameraWidth / 2;

// The wheel's defaults: corners 6.25 from the hub, each leg run at 7 * sqrt(5) / 3 units per second.
constexpr float kD = 6.25f;
constexpr float kV = 7.f;
const float kLegSpeed = kV * std::sqrt(5.f) / 3;
constexpr float kStep = 0.02f;

std::string mapWith(const std::string& layers, double px = 3, double pyRow = 15) {
  return tmxMap(200, layer("physics", floorBox(0, 200)) + layer("player", obj(px, pyRow)) + layers);
}

struct Wheel {
  GameObject* hub;
  PlatformQuad* quad;
  std::array<GameObject*, 4> platforms;
};

Wheel wheelOf(GameObject* hub) {
  Wheel w{hub, hub->getComponent<PlatformQuad>(), {}};
  EXPECT_TRUE(w.quad);
  EXPECT_EQ(w.quad->smalls.size(), 4u);
  for (size_t i = 0; i < w.platforms.size() && w.quad && i < w.quad->smalls.size(); ++i) {
    w.platforms[i] = w.quad->smalls[i].get();
    EXPECT_EQ(w.platforms[i]->getComponent<Moving_Platform_Big>()->index, static_cast<int>(i));
  }
  return w;
}

Vec2 fromHub(const Wheel& w, size_t i) {
  return w.platforms[i]->transform().position().xy() - w.hub->transform().position().xy();
}

Vec2 velocityOf(GameObject* o) { return o->getComponent<Rigidbody2D>()->velocity(); }

// 1 on the octagon through (±D, 0), (0, ±D) and (±2D/3, ±2D/3), less inside it, more outside.
float octagonMeasure(Vec2 p) {
  const float x = std::fabs(p.x), y = std::fabs(p.y);
  return std::max(x + 2 * y, 2 * x + y) / (2 * kD);
}

}  // namespace

TEST(Wheel, PlatformsCircleClockwiseAQuarterTurnApart) {
  LiveScene s(mapWith(layer("platform_motor_big", obj(24, rowOf(2)))));
  s.frame();
  Wheel w = wheelOf(s.first("big motor platform"));
  ASSERT_TRUE(w.quad);
  EXPECT_EQ(w.hub->transform().position(), (Vec3{24, 2, 0}));
  EXPECT_TRUE(w.quad->started);
  // Left, top, right and bottom corners to begin with, a step along at most.
  const Vec2 starts[] = {{-kD, 0}, {0, kD}, {kD, 0}, {0, -kD}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(fromHub(w, i).x, starts[i].x, kLegSpeed * 2 * kStep);
    EXPECT_NEAR(fromHub(w, i).y, starts[i].y, kLegSpeed * 2 * kStep);
  }
  std::vector<double> corners;
  int lastDirection = w.platforms[0]->getComponent<Moving_Platform_Big>()->direction;
  while (s.time() < 16) {  // more than two laps
    s.frame();
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE("platform " + std::to_string(i) + " at " + std::to_string(s.time()));
      const Vec2 p = fromHub(w, i), v = velocityOf(w.platforms[i]);
      // On the octagon (a corner is overshot by a step at most before it is put back), never drifting off.
      EXPECT_NEAR(octagonMeasure(p), 1, 0.02);
      EXPECT_NEAR(v.length(), kLegSpeed, 1e-3);
      EXPECT_LT(p.x * v.y - p.y * v.x, 0) << "clockwise about the hub";
      // The next platform is this one a quarter turn on.
      const Vec2 q = fromHub(w, (i + 1) % 4);
      EXPECT_NEAR(q.x, p.y, 1e-3);
      EXPECT_NEAR(q.y, -p.x, 1e-3);
    }
    const int d = w.platforms[0]->getComponent<Moving_Platform_Big>()->direction;
    if (d != lastDirection) corners.push_back(s.time());
    lastDirection = d;
  }
  // The overshoot at a corner is given back, not carried on into the next leg.
  ASSERT_GE(corners.size(), 16u);
  // A leg takes the whole number of physics steps that reach its corner (45 here), seen a frame late at
  // most, so a leg a step longer or shorter shows.
  const double leg = std::ceil((kD * std::sqrt(5.0) / 3) / kLegSpeed / kStep) * kStep;
  constexpr double kFrame = 1.0 / 60;
  for (size_t k = 1; k < corners.size(); ++k) EXPECT_NEAR(corners[k] - corners[k - 1], leg, kFrame + 1e-3) << k;
}

TEST(Wheel, SpokesJoinEachPlatformToTheHubBehindIt) {
  LiveScene s(mapWith(layer("platform_motor_big", obj(24, rowOf(2)))));
  s.run(0.5);
  Wheel w = wheelOf(s.first("big motor platform"));
  ASSERT_TRUE(w.quad);
  std::vector<const LineRenderer*> spokes;
  for (size_t c = 0; c < w.hub->transform().childCount(); ++c)
    if (auto* l = w.hub->transform().child(c)->gameObject().getComponent<LineRenderer>()) spokes.push_back(l);
  ASSERT_EQ(spokes.size(), 4u);
  const Vec3 hub = w.hub->transform().position();
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(spokes[i]->points.size(), 2u);
    EXPECT_EQ(spokes[i]->points[0], w.platforms[i]->transform().position());
    EXPECT_EQ(spokes[i]->points[1], hub);
    EXPECT_EQ(spokes[i]->orderInLayer, -1);
  }
  // They keep up as the wheel turns.
  s.run(0.3);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(spokes[i]->points[0], w.platforms[i]->transform().position());
}

TEST(Wheel, StartsOnlyOnceTheCameraIsWithinACameraWidth) {
  const double edge = kCameraX + kCameraWidth;
  LiveScene s(mapWith(layer("platform_motor_big", obj(edge - 0.6, rowOf(2)) + obj(edge + 0.6, rowOf(2)))));
  s.frame();
  auto hubs = s.all("big motor platform");
  ASSERT_EQ(hubs.size(), 2u);
  Wheel nearW = wheelOf(hubs[0]), farW = wheelOf(hubs[1]);
  ASSERT_TRUE(nearW.quad && farW.quad);
  std::array<Vec2, 4> farStart{};
  for (size_t i = 0; i < 4; ++i) farStart[i] = fromHub(farW, i);
  while (s.time() < 1.0) {
    s.frame();
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(fromHub(farW, i), farStart[i]);
      EXPECT_EQ(velocityOf(farW.platforms[i]), (Vec2{0, 0}));
    }
  }
  EXPECT_TRUE(nearW.quad->started);
  EXPECT_GT(std::hypot(fromHub(nearW, 0).x + kD, fromHub(nearW, 0).y), 2.f);
  EXPECT_FALSE(farW.quad->started);
  // A short walk right brings the camera near enough: the far wheel turns too.
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return farW.quad->started; }, 3.0));
  s.let(Key::Right);
  EXPECT_LT(std::fabs(s.cameraX() - farW.hub->transform().position().x), kCameraWidth);
  EXPECT_GT(std::fabs(s.cameraX() - farW.hub->transform().position().x), kCameraWidth - 0.5f);
  s.run(0.5);
  EXPECT_GT(std::hypot(fromHub(farW, 1).x, fromHub(farW, 1).y - kD), 2.f);
}

TEST(Wheel, CarriesAStandingPlayerRoundTheTopCorner) {
  // The player starts on the left platform, which climbs to the top corner and turns down to the right.
  const float hubX = 14;
  LiveScene s(mapWith(layer("platform_motor_big", obj(hubX, rowOf(0))), hubX - kD, rowOf(0.05)));
  Wheel w = wheelOf(s.first("big motor platform"));
  ASSERT_TRUE(w.quad);
  GameObject* p = w.platforms[0];
  auto* mp = p->getComponent<Moving_Platform_Big>();
  ASSERT_TRUE(s.runUntil([&] { return s.player().feetContact >= 1; }, 1.0));
  s.run(0.1);
  const float gap = s.playerPos().x - p->transform().position().x;
  int syncedAtTop = 0;
  while (s.time() < 3.5) {  // V0 after 0.9 s, V1 after 1.8 s, V2 after 2.7 s
    const int before = mp->direction;
    s.frame();
    SCOPED_TRACE("at " + std::to_string(s.time()));
    EXPECT_NEAR(s.playerPos().x - p->transform().position().x, gap, 1e-3);
    EXPECT_NEAR(s.playerPos().y, p->transform().position().y, 0.1);
    EXPECT_GE(s.player().feetContact, 1);
    if (before == 1 && mp->direction == 2) {
      ++syncedAtTop;
      // Over the top he takes the platform's sinking speed at once (gravity adds a little in the frame).
      EXPECT_LE(s.player().velocity().y, -kV / 3 + 0.01f);
      EXPECT_GE(s.player().velocity().y, -kV / 3 - 1.f);
    }
  }
  EXPECT_EQ(syncedAtTop, 1);
  EXPECT_EQ(mp->direction, 3);
  EXPECT_GT(s.playerPos().x - (hubX - kD), kD);
}

TEST(MotorPlatform, TurnsClockwiseAboutItsMiddle) {
  LiveScene s(mapWith(layer("platform_motor", obj(30, rowOf(2), 3, 0.5))));
  s.frame();
  GameObject* root = s.first("motor platform");
  ASSERT_TRUE(root);
  auto* rb = root->getComponentInChildren<Rigidbody2D>();
  ASSERT_TRUE(rb);
  const Vec2 middle{31.5f, 1.75f};
  float turned = 0, last = rb->rotation();
  const double t0 = s.time();
  while (s.time() < t0 + 3) {
    s.frame();
    EXPECT_NEAR(rb->position().x, middle.x, 1e-4);
    EXPECT_NEAR(rb->position().y, middle.y, 1e-4);
    float d = rb->rotation() - last;
    d -= 360 * std::round(d / 360);
    turned += d;
    last = rb->rotation();
  }
  // 45 degrees a second, clockwise, to within a physics step.
  EXPECT_NEAR(turned, -45 * (s.time() - t0), 45 * kStep + 0.01);
}
