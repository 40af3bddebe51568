/*
 * These tests check how anchors, canvas scaling and transforms turn UI rects into output pixels,
 * and how pixels turn back into local coordinates. A scene is filled with elements, layout()
 * computes their rects, and screenRect() or screenToLocal() is compared with values worked out by
 * hand. Positions given to elements have y up, while screen rects have y down from the top left,
 * so the sign of y flips between input and expectation.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"

using namespace hq;
using namespace hq::test;

namespace {

void expectRect(const Rect& r, const Rect& e, const char* what) {
  EXPECT_NEAR(r.x, e.x, 0.01) << what;
  EXPECT_NEAR(r.y, e.y, 0.01) << what;
  EXPECT_NEAR(r.w, e.w, 0.01) << what;
  EXPECT_NEAR(r.h, e.h, 0.01) << what;
}

}  // namespace

TEST(UiLayout, AnchorsPivotPositionAndSizeGiveTheScreenRect) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expect;  // output pixels, y down
  };
  // In "offset up-right" the centre moves from (640, 360) to (740, 310) in pixels, which puts the
  // top-left corner at (640, 260). With stretched anchors the size is added to the anchor span, so
  // -40 gives 1280 - 40 = 1240.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
      {"offset up-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {640, 260, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 20, 100, 50}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1170, 660, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1240, 680}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
  };
  for (const Case& c : cases) {
    UiScene s;
    GameObject& o = s.element("e", c.pos, c.size, nullptr, c.anchorMin, c.anchorMax, c.pivot);
    s.ui->layout();
    expectRect(o.getComponent<UiRect>()->screenRect(), c.expect, c.name);
  }
}

TEST(UiLayout, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
  UiScene s;
  GameObject& panel = s.element("panel", {0, 0}, {400, 200});  // px 440..840, 260..460
  // Anchored along the panel's top edge: the width is 400 - 20 = 380, and the top lies 10 below
  // the panel's, at y 270.
  GameObject& bar = s.element("bar", {0, -10}, {-20, 30}, &panel, {0, 1}, {1, 1}, {0.5f, 1});
  GameObject& plain = s.world.createObject("plain", &panel.transform());  // no rect: fills the panel
  s.ui->layout();
  expectRect(bar.getComponent<UiRect>()->screenRect(), {450, 270, 380, 30}, "bar");
  expectRect(uiScreenRect(plain), {440, 260, 400, 200}, "plain");
  // Scaling the panel about its centre scales the child with it.
  panel.transform().setLocalScale({2, 2, 1});
  // No new layout() call is made, so screenRect() has to follow the transform directly. The bar's
  // left edge is 190 from the panel's centre at x 640; doubled, that gives 640 - 380 = 260.
  expectRect(panel.getComponent<UiRect>()->screenRect(), {240, 160, 800, 400}, "scaled panel");
  expectRect(bar.getComponent<UiRect>()->screenRect(), {260, 180, 760, 60}, "scaled bar");
  // Local position adds to the anchored position (so move tweens work).
  panel.transform().setLocalScale({1, 1, 1});
  panel.transform().setLocalPosition({100, 0, 0});
  expectRect(panel.getComponent<UiRect>()->screenRect(), {540, 260, 400, 200}, "moved panel");
  // Nothing above but the world: no canvas, no rect.
  GameObject& loose = s.world.createObject("loose");
  auto* r = loose.addComponent<UiRect>();
  EXPECT_EQ(r->canvas(), nullptr);
  EXPECT_FLOAT_EQ(r->screenRect().w, 0);
}

TEST(UiLayout, CanvasScalesTheReferenceResolutionToTheScreen) {
  struct Case {
    int w, h;
    float match;  // below 0: fit inside
    float scale;
  };
  // Match 0 takes the width ratio, 1 the height ratio and 0.5 their geometric mean: 1280 × 360 has
  // ratios 1 and 0.5, and the root of 0.5 is 0.7071. Fitting inside takes the smaller ratio, so
  // 2560 × 1080 with 2 and 1.5 gives 1.5.
  const Case cases[] = {
      {1280, 720, 0.5f, 1.f}, {640, 360, 0.5f, 0.5f},         {2560, 1440, 0.f, 2.f}, {1280, 360, 0.f, 1.f},
      {1280, 360, 1.f, 0.5f}, {1280, 360, 0.5f, 0.70710678f}, {1280, 720, -1, 1.f},   {1280, 1024, -1, 1.f},
      {2560, 1080, -1, 1.5f}, {1280, 360, -1, 0.5f},          {1920, 1200, -1, 1.5f},
  };
  for (const Case& c : cases) {
    UiScene s;
    s.ui->setScreenSize(c.w, c.h);
    // A negative match is only this table's marker for fitting inside; the canvas has a separate
    // flag for it.
    s.canvas->fitInside = c.match < 0;
    s.canvas->matchWidthOrHeight = c.match;
    GameObject& o = s.element("e", {0, 0}, {100, 100}, nullptr, {0, 0}, {0, 0}, {0, 0});
    s.ui->layout();
    EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-5) << c.w << "x" << c.h << " match " << c.match;
    const Rect r = o.getComponent<UiRect>()->screenRect();
    EXPECT_NEAR(r.w, 100 * c.scale, 1e-3);
    EXPECT_NEAR(r.y + r.h, c.h, 1e-3);  // anchored to the bottom-left corner
  }
  // By default a canvas covers the letterboxed game picture, not the bars.
  UiScene s;
  s.canvas->area = CanvasArea::CameraViewport;
  s.ui->layout();
  // The bars are equal on both sides: 18 + 1244 + 18 = 1280.
  EXPECT_FLOAT_EQ(s.canvas->screenArea().x, 18);
  EXPECT_FLOAT_EQ(s.canvas->screenArea().w, 1244);
}

TEST(UiLayout, LocalCoordinatesAreFromThePivotInReferenceUnits) {
  UiScene s;
  s.ui->setScreenSize(640, 360);  // half scale: one reference unit is half a pixel
  GameObject& pad = s.element("pad", {-400, -150}, {200, 200});
  GameObject& corner = s.element("corner", {0, 0}, {100, 60}, nullptr, {0, 0}, {0, 0}, {0, 0});
  s.ui->layout();
  auto* r = pad.getComponent<UiRect>();
  const Rect sr = r->screenRect();  // centre of the pad at canvas (240, 210) → pixels (120, 255)
  const Vec2 centre{sr.x + sr.w / 2, sr.y + sr.h / 2};
  EXPECT_NEAR(centre.x, 120, 1e-3);
  EXPECT_NEAR(centre.y, 255, 1e-3);
  struct Case {
    Vec2 px;
    Vec2 local;
  };
  const Case cases[] = {
      {centre, {0, 0}},
      {centre + Vec2{0, 40}, {0, -80}},  // 40 pixels down is 80 units below the pivot
      {centre + Vec2{-50, -50}, {-100, 100}},
      {centre + Vec2{5, 0}, {10, 0}},
  };
  for (const Case& c : cases) {
    const Vec2 l = r->screenToLocal(c.px);
    EXPECT_NEAR(l.x, c.local.x, 1e-3);
    EXPECT_NEAR(l.y, c.local.y, 1e-3);
  }
  // This pivot is the bottom-left corner, at pixel (0, 360), so the result is zero. Measured from
  // the centre of the 100 × 60 rect it would be (-50, -30).
  const Vec2 l = corner.getComponent<UiRect>()->screenToLocal({0, 360});
  EXPECT_NEAR(l.x, 0, 1e-3);
  EXPECT_NEAR(l.y, 0, 1e-3);
}
