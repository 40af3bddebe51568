/*
 * Checks view rectangles, screen conversions, the choice of main camera and sprite visibility by
 * arithmetic alone, with no window opened. The camera tests attach a Camera to an object in a
 * World and compare its answers with numbers worked out by hand. Camera::main() is asked without
 * naming a world, so its answer, and sprite visibility with it, depends on which cameras are
 * active and enabled at that moment.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using namespace hq;
using namespace hq::test;

TEST(Letterbox, KeepsTheAspectAndCentresTheView) {
  struct Case {
    int w, h;
    Rect expect;
  };
  const Case cases[] = {
      {1900, 1100, {0, 0, 1900, 1100}},   // exact ratio: no bars
      {1280, 720, {18, 0, 1244, 720}},    // wider than 19/11: bars left and right
      {1000, 1000, {0, 210, 1000, 579}},  // taller: bars above and below
      {190, 330, {0, 110, 190, 110}},
  };
  // Sizes come out in whole pixels: 720 × 19 / 11 is 1243.6, so the view is 1244 wide with (1280 -
  // 1244) / 2 = 18 on each side. For 1000 × 1000 the height is 579, and the 421 spare rows split
  // into 210 above and 211 below.
  for (const Case& c : cases) {
    const Rect r = letterbox(c.w, c.h, Camera::kDefaultAspect);
    EXPECT_FLOAT_EQ(r.x, c.expect.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.y, c.expect.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.w, c.expect.w) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.h, c.expect.h) << c.w << "x" << c.h;
    EXPECT_NEAR(r.w / r.h, 19.f / 11.f, 0.004f);
  }
  EXPECT_FLOAT_EQ(letterbox(0, 100, 1.f).w, 0);
}

TEST(CameraMath, ViewRectFollowsSizeAspectAndPosition) {
  World w;
  GameObject& o = w.createObject("cam");
  auto* cam = o.addComponent<Camera>();
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 10);
  EXPECT_FLOAT_EQ(cam->visibleWidth(), 20.f * 19.f / 11.f);
  // Half the visible width as x puts the view's left edge at 0; with a half height of 10 the
  // bottom edge is 3 - 10 = -7.
  o.transform().setPosition({cam->visibleWidth() / 2, 3, -10});
  Rect r = cam->viewRect();
  EXPECT_NEAR(r.x, 0, 1e-5);
  EXPECT_FLOAT_EQ(r.y, -7);
  EXPECT_FLOAT_EQ(r.h, 20);
  EXPECT_NEAR(r.w, 34.545454f, 1e-4);

  const float px = o.transform().position().x;
  // The edges are offsets from the camera's position, in the order left, right, bottom, top: width
  // 7 + 5 = 12, height 4 + 2 = 6, bottom 3 - 2 = 1. They replace size and aspect until
  // resetProjection.
  cam->setProjection(-5, 7, -2, 4);
  r = cam->viewRect();
  EXPECT_NEAR(r.x, px - 5, 1e-4);
  EXPECT_FLOAT_EQ(r.w, 12);
  EXPECT_FLOAT_EQ(r.y, 1);
  EXPECT_FLOAT_EQ(r.h, 6);
  EXPECT_FLOAT_EQ(cam->visibleWidth(), 12);
  cam->resetProjection();
  EXPECT_FLOAT_EQ(cam->viewRect().h, 20);
}

TEST(CameraMath, WorldAndScreenRoundTripInAnyViewport) {
  World w;
  GameObject& o = w.createObject("cam");
  auto* cam = o.addComponent<Camera>();
  o.transform().setPosition({12.5f, -1, 0});
  const Rect viewports[] = {{0, 0, 1900, 1100}, {18, 0, 1244, 720}, {0, 210, 1000, 579}};
  const Vec2 points[] = {{12.5f, -1}, {0, 0}, {-3.25f, 8.5f}, {29.7f, -11}};
  for (const Rect& vp : viewports) {
    // The camera's position lands in the middle of the viewport; y grows downwards on screen.
    const Vec2 mid = cam->worldToScreen({12.5f, -1}, vp);
    EXPECT_NEAR(mid.x, vp.x + vp.w / 2, 1e-3);
    EXPECT_NEAR(mid.y, vp.y + vp.h / 2, 1e-3);
    EXPECT_LT(cam->worldToScreen({12.5f, 0}, vp).y, mid.y);
    // viewRect().y is the bottom edge, so the full height of 20 is added to reach the top.
    const Vec2 topLeft = cam->worldToScreen({cam->viewRect().x, cam->viewRect().y + 20}, vp);
    EXPECT_NEAR(topLeft.x, vp.x, 1e-3);
    EXPECT_NEAR(topLeft.y, vp.y, 1e-3);
    for (Vec2 p : points) {
      const Vec2 back = cam->screenToWorld(cam->worldToScreen(p, vp), vp);
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
    }
  }
}

TEST(CameraMath, MainPrefersTheTaggedActiveCamera) {
  World w;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& a = w.createObject("a");
  auto* ca = a.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), ca);
  GameObject& b = w.createObject("b");
  b.tag = "MainCamera";
  auto* cb = b.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), cb);
  b.setActive(false);
  EXPECT_EQ(Camera::main(), ca);
  ca->setEnabled(false);
  // b is still inactive and ca is now disabled, so no camera qualifies.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Visibility, IsPureMathAgainstTheMainCamera) {
  World w;  // no window anywhere in this test
  GameObject& camObj = w.createObject("cam");
  camObj.addComponent<Camera>();                            // view x in [-17.27, 17.27], y in [-10, 10]
  const Sprite s = Sprite::fromImage(solid(32, 32, kRed));  // 1 × 1 unit, centred pivot
  struct Case {
    Vec3 at;
    bool visible;
  };
  const Case cases[] = {
      {{0, 0}, true},       {{17.5f, 0}, true},   // straddles the right edge
      {{17.8f, 0}, false},  {{0, -10.4f}, true},  // half a unit below the edge still overlaps
      {{0, -10.6f}, false}, {{-40, 3}, false},
  };
  // The sprite reaches half a unit from its position: at 17.5 its left edge is 17.0, inside 17.27,
  // while at 17.8 it is 17.3 and just misses.
  for (const Case& c : cases) {
    GameObject& o = w.createObject("s");
    o.transform().setPosition(c.at);
    auto* r = o.addComponent<SpriteRenderer>(s);
    EXPECT_EQ(r->isVisible(), c.visible) << c.at.x << "," << c.at.y;
    EXPECT_EQ(Renderer::isVisible(*r), c.visible);
  }
  GameObject& o = w.createObject("s");
  auto* r = o.addComponent<SpriteRenderer>(s);
  EXPECT_TRUE(r->isVisible());
  r->setEnabled(false);
  EXPECT_FALSE(r->isVisible());
  r->setEnabled(true);
  o.setActive(false);
  EXPECT_FALSE(r->isVisible());
  o.setActive(true);
  // A large scale makes a far sprite reach into view.
  o.transform().setPosition({20, 0, 0});
  EXPECT_FALSE(r->isVisible());
  // Eight units wide, it now spans x 16 to 24 and crosses the edge at 17.27.
  o.transform().setLocalScale({8, 1, 1});
  EXPECT_TRUE(r->isVisible());
  // Without an active camera there is no view to be in, so the sprite counts as hidden.
  camObj.setActive(false);
  EXPECT_FALSE(r->isVisible());
}
