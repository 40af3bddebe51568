/*
 * These tests drive the UI system with pointer and navigation calls and check which object is hit,
 * which events arrive and which button is clicked or focused. Input enters through pointerDown,
 * pointerMove and pointerUp with a pointer number, kMouse (-1) or a finger; the system finds the
 * target under the point, and recorders write what they receive to the scene's log as
 * name:event:pointer. UiScene::px turns canvas coordinates, measured from the bottom left of a
 * 1280 × 720 canvas with y up, into window positions. A click needs a press and then a release by
 * the same pointer over the same button.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"

using namespace hq;
using namespace hq::test;

using Log = std::vector<std::string>;

TEST(UiHitTest, TopMostRaycastTargetWins) {
  UiScene s;
  GameObject& back = s.image("back", {0, 0}, {400, 400});
  GameObject& front = s.image("front", {0, 0}, {100, 100});  // later sibling: drawn on top
  // The front image spans canvas x 590..690 and the back one 440..840, so x 790 is over the back
  // image alone.
  const Vec2 mid = UiScene::px(640, 360), edge = UiScene::px(640 + 150, 360);
  EXPECT_EQ(s.ui->hitTest(mid), &front);
  EXPECT_EQ(s.ui->hitTest(edge), &back);
  EXPECT_EQ(s.ui->hitTest(UiScene::px(10, 10)), nullptr);

  // An image that is no raycast target is passed over and the search goes on to what lies behind
  // it; it does not end with no hit.
  front.getComponent<UiImage>()->raycastTarget = false;
  EXPECT_EQ(s.ui->hitTest(mid), &back);
  front.getComponent<UiImage>()->raycastTarget = true;
  front.setActive(false);
  EXPECT_EQ(s.ui->hitTest(mid), &back);
  front.setActive(true);
  // A group that lets rays through makes its whole subtree transparent to pointers.
  auto* g = front.addComponent<CanvasGroup>();
  g->blocksRaycasts = false;
  EXPECT_EQ(s.ui->hitTest(mid), &back);
  g->blocksRaycasts = true;
  // Text is not a raycast target by default.
  GameObject& label = s.element("label", {0, 0}, {100, 100});
  label.addComponent<UiText>()->text = "hi";
  // The label is the last sibling and lies on top of front, yet the hit goes through it.
  EXPECT_EQ(s.ui->hitTest(mid), &front);

  // A canvas with a higher sort order is on top of the first one whatever the creation order.
  GameObject& c2 = s.world.createObject("Canvas2");
  auto* top = c2.addComponent<Canvas>();
  top->area = CanvasArea::Window;
  GameObject& cover = s.world.createObject("cover", &c2.transform());
  cover.addComponent<UiRect>()->sizeDelta = {50, 50};
  cover.addComponent<UiImage>();
  EXPECT_EQ(s.ui->hitTest(mid), &cover);
  // Sort order beats creation order in both directions: at -1 the newer canvas falls behind the
  // first one, and its cover no longer takes the hit.
  top->sortOrder = -1;
  EXPECT_EQ(s.ui->hitTest(mid), &front);
  EXPECT_EQ(s.ui->hitTest(edge), &back);
}

TEST(UiButtonClick, NeedsPressAndReleaseOnTheSameButton) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, Vec2>> steps;  // 'd' down, 'm' move, 'u' up (mouse)
    int clicksA, clicksB;
  };
  // A spans canvas x 240..440 and B 840..1040, both y 310..410, so the third point is over
  // neither.
  const Vec2 a = UiScene::px(340, 360), b = UiScene::px(940, 360), none = UiScene::px(640, 100);
  // The button under the press is what counts: leaving it and coming back still clicks, while a
  // press elsewhere followed by a release on B does not.
  const Case cases[] = {
      {"press and release on A", {{'d', a}, {'u', a}}, 1, 0},
      {"press on A, release on B", {{'d', a}, {'m', b}, {'u', b}}, 0, 0},
      {"press on A, wander off and back", {{'d', a}, {'m', none}, {'m', a}, {'u', a}}, 1, 0},
      {"press outside, release on B", {{'d', none}, {'m', b}, {'u', b}}, 0, 0},
      {"two clicks", {{'d', b}, {'u', b}, {'d', b}, {'u', b}}, 0, 2},
      {"release without press", {{'m', a}, {'u', a}}, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case keeps hover and press state from leaking into the next one.
    UiScene s;
    int ca = 0, cb = 0;
    s.image("A", {-300, 0}, {200, 100}).addComponent<UiButton>()->onClick([&] { ++ca; });
    s.image("B", {300, 0}, {200, 100}).addComponent<UiButton>()->onClick([&] { ++cb; });
    for (auto [kind, p] : c.steps) {
      if (kind == 'd') s.ui->pointerDown(UiSystem::kMouse, p);
      if (kind == 'm') s.ui->pointerMove(UiSystem::kMouse, p);
      if (kind == 'u') s.ui->pointerUp(UiSystem::kMouse, p);
    }
    EXPECT_EQ(ca, c.clicksA) << c.name;
    EXPECT_EQ(cb, c.clicksB) << c.name;
  }
}

TEST(UiButtonClick, NotInteractableButtonsAndGroupsBlockClicks) {
  UiScene s;
  GameObject& panel = s.element("panel", {0, 0}, {600, 600});
  GameObject& o = s.image("ok", {0, 0}, {200, 100}, &panel);
  auto* button = o.addComponent<UiButton>();
  int clicks = 0;
  button->onClick([&] { ++clicks; });
  auto clickAt = [&](Vec2 p) {
    s.ui->pointerDown(0, p);
    s.ui->pointerUp(0, p);
  };
  const Vec2 mid = UiScene::px(640, 360);
  button->interactable = false;
  clickAt(mid);
  EXPECT_EQ(clicks, 0);
  // A direct click() call obeys the interactable flag too and reports the refusal by returning
  // false.
  EXPECT_FALSE(button->click());
  button->interactable = true;
  auto* group = panel.addComponent<CanvasGroup>();
  // The group is on the panel, the button's parent, so the flag has to be looked up through the
  // ancestors; the button's own flag is true here.
  group->interactable = false;
  clickAt(mid);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(s.ui->hitTest(mid), &o);  // still blocks what is behind it
  group->interactable = true;
  clickAt(mid);
  EXPECT_EQ(clicks, 1);
  // Becoming non-interactable while held cancels the click.
  s.ui->pointerDown(0, mid);
  // The press began while the button was usable, so the flag must be checked again on release.
  button->interactable = false;
  s.ui->pointerUp(0, mid);
  EXPECT_EQ(clicks, 1);
  button->interactable = true;
  // Button state tints follow the pointer.
  s.ui->pointerMove(UiSystem::kMouse, mid);
  // No frame runs in this test, so the tint has to be refreshed by hand before each check.
  button->applyState();
  EXPECT_EQ(o.getComponent<UiImage>()->stateTint, button->highlightedColor);
  s.ui->pointerDown(UiSystem::kMouse, mid);
  button->applyState();
  EXPECT_EQ(o.getComponent<UiImage>()->stateTint, button->pressedColor);
  s.ui->pointerUp(UiSystem::kMouse, mid);
  // The mouse still hovers over the button after its release, so this also shows that the disabled
  // colour wins over the highlighted one.
  button->interactable = false;
  button->applyState();
  EXPECT_EQ(o.getComponent<UiImage>()->stateTint, button->disabledColor);
}

TEST(UiPointers, TwoFingersOnTwoButtonsBothWork) {
  UiScene s;
  GameObject& left = s.image("left", {-300, 0}, {200, 200});
  GameObject& right = s.image("right", {300, 0}, {200, 200});
  auto* bl = left.addComponent<UiButton>();
  auto* br = right.addComponent<UiButton>();
  s.record(left);
  s.record(right);
  int cl = 0, cr = 0;
  bl->onClick([&] { ++cl; });
  br->onClick([&] { ++cr; });
  const Vec2 pl = UiScene::px(340, 360), pr = UiScene::px(940, 360);
  // Each finger keeps its own press target. If there were a single shared one, the second press
  // would replace the first and the left button would lose its click.
  s.ui->pointerDown(1, pl);
  s.ui->pointerDown(2, pr);
  EXPECT_TRUE(bl->pressed());
  EXPECT_TRUE(br->pressed());
  s.ui->pointerMove(1, pl + Vec2{10, 0});  // finger 1 slides a little; finger 2 is unaffected
  s.ui->pointerUp(1, pl + Vec2{10, 0});
  EXPECT_EQ(cl, 1);
  EXPECT_EQ(cr, 0);
  EXPECT_FALSE(bl->pressed());
  EXPECT_TRUE(br->pressed());
  s.ui->pointerUp(2, pr);
  EXPECT_EQ(cr, 1);
  // The log fixes the order within a release as up, click, exit. The exit comes at once because a
  // lifted finger no longer hovers over anything.
  EXPECT_EQ(s.log, (Log{"left:enter:1", "left:down:1", "right:enter:2", "right:down:2", "left:drag:1", "left:up:1",
                        "left:click:1", "left:exit:1", "right:up:2", "right:click:2", "right:exit:2"}));
}

TEST(UiPointers, DraggingAcrossSendsExitAndEnterAndDragsToThePressTarget) {
  UiScene s;
  GameObject& a = s.image("A", {-100, 0}, {200, 200});  // canvas x 440..640
  GameObject& b = s.image("B", {100, 0}, {200, 200});   // canvas x 640..840
  auto* ra = s.record(a);
  s.record(b);
  s.ui->pointerDown(3, UiScene::px(540, 360));
  s.ui->pointerMove(3, UiScene::px(600, 380));
  // Local position is measured from A's pivot at canvas (540, 360), so (600, 380) gives (60, 20).
  // The delta is the same here because the press was exactly on the pivot.
  EXPECT_NEAR(ra->last.localPosition.x, 60, 1e-3);
  EXPECT_NEAR(ra->last.localPosition.y, 20, 1e-3);
  EXPECT_NEAR(ra->last.delta.x, 60, 1e-3);
  EXPECT_NEAR(ra->last.delta.y, 20, 1e-3);  // reference units, y up
  EXPECT_TRUE(ra->last.pressed);
  s.ui->pointerMove(3, UiScene::px(700, 380));       // onto B
  // 700 - 540 = 160, beyond A's right edge at 100: the press target's coordinates are not clamped
  // to its rect.
  EXPECT_NEAR(ra->last.localPosition.x, 160, 1e-3);  // A still gets the drag, in its own coordinates
  s.ui->pointerUp(3, UiScene::px(700, 380));
  // Crossing the border sends the exit to A, then the enter to B, then the drag to A. B gets no
  // down or up, and A gets no click because the release was over B.
  EXPECT_EQ(s.log,
            (Log{"A:enter:3", "A:down:3", "A:drag:3", "A:exit:3", "B:enter:3", "A:drag:3", "A:up:3", "B:exit:3"}));
  // The mouse keeps hovering after release; a finger does not.
  s.log.clear();
  s.ui->pointerMove(UiSystem::kMouse, UiScene::px(540, 360));
  s.ui->pointerDown(UiSystem::kMouse, UiScene::px(540, 360));
  s.ui->pointerUp(UiSystem::kMouse, UiScene::px(540, 360));
  // Only this move off the image brings the exit; the release alone leaves the mouse hovering.
  s.ui->pointerMove(UiSystem::kMouse, UiScene::px(100, 100));
  EXPECT_EQ(s.log, (Log{"A:enter:-1", "A:down:-1", "A:up:-1", "A:click:-1", "A:exit:-1"}));
}

TEST(UiPointers, PressPositionIsLocalToThePadAndParentsReceiveEventsOfChildren) {
  UiScene s;
  GameObject& pad = s.image("pad", {-400, -150}, {200, 200});  // pivot at canvas (240, 210)
  auto* rec = s.record(pad);
  GameObject& arrow = s.image("arrow", {0, 50}, {40, 40}, &pad);  // a child graphic without a handler
  struct Case {
    Vec2 canvas;
    Vec2 local;
  };
  // Local values are the canvas point minus the pad's pivot (240, 210): (250, 270) gives (10, 60).
  // That point hits the arrow, yet the result is in the pad's coordinates, those of the object
  // that handles the event.
  const Case cases[] = {{{240, 130}, {0, -80}}, {{240, 130.1f}, {0, -79.9f}}, {{250, 270}, {10, 60}}};
  for (const Case& c : cases) {
    s.ui->pointerDown(0, UiScene::px(c.canvas.x, c.canvas.y));
    // Read between press and release, because the exit sent after the release overwrites the last
    // event.
    EXPECT_NEAR(rec->last.localPosition.x, c.local.x, 1e-3);
    EXPECT_NEAR(rec->last.localPosition.y, c.local.y, 1e-3);
    s.ui->pointerUp(0, UiScene::px(c.canvas.x, c.canvas.y));
  }
  // The last press hit the arrow, whose parent handled it.
  EXPECT_EQ(s.ui->hitTest(UiScene::px(250, 270)), &arrow);
  EXPECT_EQ(s.log.back(), "pad:exit:0");
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "pad:click:0"), 3);
}

TEST(UiPointers, HandlersMayDestroyThingsWhileEventsAreDelivered) {
  UiScene s;
  GameObject& o = s.image("gone", {0, 0}, {200, 200});
  auto* b = o.addComponent<UiButton>();
  s.record(o);
  // The button destroys its own object from inside the click, while the release is still being
  // delivered to it and to the recorder beside it.
  b->onClick([&] { s.world.destroy(o); });
  const Vec2 mid = UiScene::px(640, 360);
  s.ui->pointerDown(0, mid);
  s.ui->pointerUp(0, mid);
  s.world.frame(1 / 60.f);
  EXPECT_EQ(s.ui->hitTest(mid), nullptr);
  // A press target that disappears mid-press ends quietly.
  GameObject& p = s.image("short", {0, 0}, {200, 200});
  s.record(p);
  s.ui->pointerDown(5, mid);
  s.world.destroy(p);
  s.world.frame(1 / 60.f);
  s.ui->pointerMove(5, mid);
  s.ui->pointerUp(5, mid);
  // The down is still the last entry: after the object is gone, the move and release deliver no
  // drag, up, click or exit for it.
  EXPECT_EQ(s.log.back(), "short:down:5");
  EXPECT_FALSE(s.ui->isPointerOverUi(5));
}

TEST(UiFocus, ArrowKeysWalkTheButtonsAndActivateClicks) {
  UiScene s;
  std::vector<std::string> clicked;
  auto button = [&](const char* name, Vec2 pos) {
    auto* b = s.image(name, pos, {150, 80}).addComponent<UiButton>();
    // The name is captured by value because it is a parameter of the enclosing lambda and is gone
    // by the time the click runs.
    b->onClick([&clicked, name] { clicked.push_back(name); });
    return b;
  };
  auto* tl = button("tl", {-200, 100});
  auto* tr = button("tr", {200, 100});
  auto* bl = button("bl", {-200, -100});
  auto* br = button("br", {200, -100});
  // It sits straight above tr, so it would be the natural target for Up from there if it were
  // usable.
  auto* off = button("far", {200, 300});
  off->interactable = false;  // skipped by navigation
  EXPECT_EQ(s.ui->focused(), nullptr);
  EXPECT_FALSE(s.ui->activateFocused());
  EXPECT_TRUE(s.ui->moveFocus(NavDirection::Right));  // nothing focused: the top-left one
  EXPECT_EQ(s.ui->focused(), tl);
  EXPECT_TRUE(tl->focused());
  struct Step {
    NavDirection d;
    UiButton* expect;
    bool moved;
  };
  // Where no usable button lies in the given direction, moveFocus returns false and the focus
  // stays put, as with Up from tr and Left from bl.
  const Step steps[] = {{NavDirection::Right, tr, true}, {NavDirection::Up, tr, false},
                        {NavDirection::Down, br, true},  {NavDirection::Left, bl, true},
                        {NavDirection::Left, bl, false}, {NavDirection::Up, tl, true}};
  for (const Step& st : steps) {
    EXPECT_EQ(s.ui->moveFocus(st.d), st.moved);
    EXPECT_EQ(s.ui->focused(), st.expect);
  }
  EXPECT_FALSE(tr->focused());
  EXPECT_TRUE(s.ui->activateFocused());
  // No pointer is involved: focus alone gives the button its highlighted colour.
  tl->applyState();
  EXPECT_EQ(tl->gameObject().getComponent<UiImage>()->stateTint, tl->highlightedColor);
  EXPECT_EQ(clicked, std::vector<std::string>{"tl"});
  tl->gameObject().setActive(false);
  EXPECT_FALSE(s.ui->activateFocused());
  EXPECT_TRUE(s.ui->moveFocus(NavDirection::Down));  // the focused one is gone: start again at the top-left
  // The given direction is ignored on a restart. Of the three left, tr wins over bl, so the upper
  // row counts before the left column.
  EXPECT_EQ(s.ui->focused(), tr);
}

TEST(UiFocus, FirstButtonOfAPanelSkipsUnusableOnesAndGoesDepthFirst) {
  UiScene s;
  GameObject& panel = s.element("panel", {0, 0}, {600, 400});
  GameObject& row = s.element("row", {0, 100}, {600, 80}, &panel);
  auto* locked = s.image("locked", {-100, 0}, {80, 80}, &row).addComponent<UiButton>();
  locked->interactable = false;
  // The button inside stays active itself; its row is switched off, so the search must respect
  // inactive ancestors.
  GameObject& hiddenRow = s.element("hidden row", {0, 0}, {600, 80}, &row);
  s.image("hidden", {0, 0}, {80, 80}, &hiddenRow).addComponent<UiButton>();  // in an inactive row
  hiddenRow.setActive(false);
  auto* inner = s.image("inner", {100, 0}, {80, 80}, &row).addComponent<UiButton>();
  auto* later = s.image("later", {0, -100}, {80, 80}, &panel).addComponent<UiButton>();
  EXPECT_TRUE(s.ui->focusFirstIn(panel.transform()));
  EXPECT_EQ(s.ui->focused(), inner);  // inside the first row, before the panel's later child
  inner->gameObject().setActive(false);
  EXPECT_TRUE(s.ui->focusFirstIn(panel.transform()));
  EXPECT_EQ(s.ui->focused(), later);
  later->interactable = false;
  // Clears the focus left on the last button, so that the check below shows a failed search sets
  // none.
  s.ui->setFocus(nullptr);
  EXPECT_FALSE(s.ui->focusFirstIn(panel.transform()));
  EXPECT_EQ(s.ui->focused(), nullptr);
}
