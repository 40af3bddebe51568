// The on-screen controls in the real game scene, driven by pointers through the UI system the way
// fingers and the mouse reach them: the pad walks and crouches, B jumps, A fires, two fingers at once,
// the delayed end of running, and when the controls show at all.
#include <gtest/gtest.h>

#include <cmath>

#include "LiveScene.h"
#include "flow/GameMenusController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "player/ABButtonsController.h"
#include "player/AB_ButtonClick.h"
#include "player/ButtonCanvasGroup.h"
#include "player/ButtonMoveController.h"
#include "player/DPadTouchController.h"
#include "player/TouchControlsSwitch.h"
#include "settings/StaticStrings.h"

using namespace hq;
using namespace hq::test;

namespace {

constexpr int kFinger1 = 1, kFinger2 = 2;
// About 10.38 units a second. The checks allow 0.01, so they tell this apart from the undamped 11;
// walking left expects the negative value.
constexpr float kWalk = 11.f / 1.06f;  // walking speed after one step of the drag of 3

std::string flatMap() { return makeFlatMap(200); }

/// The game scene with the controls setting stored as given ("" leaves it unset).
class TouchScene {
 public:
  // A non-negative `intSetting` is stored as a number and takes precedence over the text. With ""
  // and -1 nothing is stored and the scene stays as first built. The remembered pointer is static,
  // so it is cleared first; otherwise a press from an earlier test could show the controls here.
  explicit TouchScene(const std::string& setting = "on", int intSetting = -1) : s_(flatMap()) {
    TouchControlsSwitch::forgetPointer();
    if (!setting.empty() || intSetting >= 0) {
      if (intSetting >= 0)
        Prefs::store().setInt(TouchControlsSwitch::kSettingKey, intSetting);
      else
        Prefs::store().setString(TouchControlsSwitch::kSettingKey, setting);
      // The setting is read when the scene is built, as on a level start.
      s_.world().loadSceneNow("GameScene");
      // The reload brings up a new scene, so play has to be started again before the player can be
      // driven.
      startPlay(s_.world());
    }
    s_.run(0.5);  // land and settle
  }
  // Cleared again at the end, because the memory of a pointer would outlive this scene and reach
  // the next test.
  ~TouchScene() { TouchControlsSwitch::forgetPointer(); }

  LiveScene& scene() { return s_; }
  PlayerController& player() { return s_.player(); }
  UiSystem& ui() { return *s_.world().system<UiSystem>(); }
  TouchControlsSwitch& sw() { return *s_.world().findObjectOfType<TouchControlsSwitch>(); }
  // Taken from the switch's own reference, so it can be used while the controls are hidden. The
  // pad and button lookups below start from it.
  GameObject& controls() { return *sw().controls.get(); }
  GameObject& pad() { return controls().transform().find("DPad")->gameObject(); }
  GameObject& pair() { return controls().transform().find("ABButtons")->gameObject(); }
  GameObject& buttonA() { return pair().transform().find("A_Button")->gameObject(); }
  GameObject& buttonB() { return pair().transform().find("B_Button")->gameObject(); }
  ABButtonsController& ab() { return *pair().getComponent<ABButtonsController>(); }
  DPadTouchController& dpad() { return *pad().getComponent<DPadTouchController>(); }

  /// The output pixel of a point given in the pad's own units (from its pivot, y up).
  Vec2 padPixel(Vec2 local) {
    // The layout is brought up to date first, since the conversion relies on current positions.
    // The local point is then offset by the pivot, mapped into canvas units and finally into
    // output pixels, the unit the pointer calls take.
    ui().layout();
    UiFrame f;
    EXPECT_TRUE(uiFrameOf(pad(), f));
    return f.canvas->canvasToScreen(f.toCanvas.apply({f.pivot.x + local.x, f.pivot.y + local.y}));
  }
  Vec2 centreOf(GameObject& o) {
    // Laid out first for the same reason as in `padPixel`; the result is the middle of the
    // object's rectangle in output pixels.
    ui().layout();
    const Rect r = uiScreenRect(o);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

 private:
  LiveScene s_;
};

// The fade of the button's group, which is separate from the alpha in its image colour. The button
// must carry a `CanvasGroup`, as the result is dereferenced unchecked.
float alphaOf(GameObject& button) { return button.getComponent<CanvasGroup>()->alpha; }

}  // namespace

TEST(TouchControls, LaidOutInTheHudSeeThroughWithTheirArt) {
  TouchScene t;
  GameObject& root = t.controls();
  ASSERT_TRUE(root.activeInHierarchy());
  const GameMenusController* m = GameManager::Instance().gameMenusController.get();
  EXPECT_TRUE(root.transform().isChildOf(&m->ControlsGUI->transform()));
  // Screen rectangles have y growing downwards, so a y above 360 means the lower half; x 640
  // divides left from right.
  const Rect pad = uiScreenRect(t.pad()), a = uiScreenRect(t.buttonA()), b = uiScreenRect(t.buttonB());
  EXPECT_LT(pad.x + pad.w, 640.f);  // bottom left
  EXPECT_GT(pad.y, 360.f);
  EXPECT_GT(a.x, 640.f);  // bottom right, B the farther right
  EXPECT_GT(b.x, a.x);
  EXPECT_GT(b.y, 360.f);
  for (GameObject* o : {&t.pad(), &t.buttonA(), &t.buttonB()}) {
    const UiImage* img = o->getComponent<UiImage>();
    EXPECT_TRUE(img->sprite.valid()) << o->name;
    EXPECT_FLOAT_EQ(img->color.a, StaticStrings::UI_Alpha) << o->name;
  }
  EXPECT_TRUE(t.dpad().normalSprite.valid() && t.dpad().leftArrow.valid() && t.dpad().rightArrow.valid());
  // Index 0 is the released picture and index 1 the pressed one, which the press tests below rely
  // on.
  ASSERT_EQ(t.ab().A_Sprites.size(), 2u);
  EXPECT_TRUE(t.ab().A_Sprites[1].valid() && t.ab().B_Sprites[1].valid());
}

TEST(TouchControls, WhenTheyShow) {
  enum class Event { None, Touch, Click };
  struct Case {
    const char* setting;
    int intSetting;
    Event event;
    bool shown;
  };
  // Unset and "auto" start hidden and appear with the first touch or click. "on" or 1 shows the
  // controls from the start, while "off" or 0 keeps them hidden whatever is pressed. An unknown
  // word such as "sideways" starts hidden as well.
  const Case cases[] = {
      {"", -1, Event::None, false},     {"", -1, Event::Touch, true},         {"", -1, Event::Click, true},
      {"auto", -1, Event::None, false}, {"auto", -1, Event::Click, true},     {"on", -1, Event::None, true},
      {"off", -1, Event::Touch, false}, {"off", -1, Event::Click, false},     {"", 1, Event::None, true},
      {"", 0, Event::Touch, false},     {"sideways", -1, Event::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "setting '" << c.setting << "' " << c.intSetting << " event "
                                    << static_cast<int>(c.event));
    TouchScene t(c.setting, c.intSetting);
    // A case that has an event and ends up shown must still begin hidden; otherwise the event
    // would prove nothing.
    const bool startsShown = c.shown && c.event == Event::None;
    EXPECT_EQ(t.controls().activeSelf(), startsShown);
    const Vec2 middle{640, 200};  // open sky: no other UI there
    if (c.event == Event::Touch) {
      // A finger anywhere, as the platform reports it.
      Input::pushPointer({PointerInput::Kind::Down, kFinger1, middle.x, middle.y}, true);
      // The touch is sent twice over, as raw input above and to the UI here, while the click below
      // goes through the UI alone.
      t.ui().pointerDown(kFinger1, middle);
      t.ui().pointerUp(kFinger1, middle);
    } else if (c.event == Event::Click) {
      t.ui().pointerDown(UiSystem::kMouse, middle);
      t.ui().pointerUp(UiSystem::kMouse, middle);
    }
    // The controls are checked after a frame, which gives the switch the chance to react to the
    // pointer.
    t.scene().frame();
    EXPECT_EQ(t.controls().activeSelf(), c.shown);
    EXPECT_FALSE(t.player().walkActivated);
  }
}

TEST(TouchControls, HiddenControlsTakeNoPressAndTheFirstOneOnlyShowsThem) {
  TouchScene t("auto");
  ASSERT_FALSE(t.controls().activeSelf());
  // Where the pad will be: the press goes to the see-through layer and walks nowhere.
  const Vec2 right = t.padPixel({60, 0});
  // Held for 0.2 s to show that even a long first press does not turn into walking; it only brings
  // the controls up.
  t.ui().pointerDown(UiSystem::kMouse, right);
  t.scene().run(0.2);
  EXPECT_FALSE(t.player().walkActivated);
  t.ui().pointerUp(UiSystem::kMouse, right);
  t.scene().frame();
  ASSERT_TRUE(t.controls().activeSelf());
  // The same pixel as before now hits the visible pad, so the difference comes from the controls
  // being shown and not from the position.
  t.ui().pointerDown(UiSystem::kMouse, right);
  t.scene().run(0.3);
  EXPECT_TRUE(t.player().walkActivated);
  EXPECT_NEAR(t.player().velocity().x, kWalk, 0.01f);
}

TEST(TouchControls, PadWalksTurnsAcrossTheCentreAndStops) {
  TouchScene t;
  PlayerController& p = t.player();
  DPadTouchController& d = t.dpad();
  UiImage& img = *t.pad().getComponent<UiImage>();
  // A point 70 to the right of the pad's pivot. The arrow is checked before any frame runs, so the
  // picture has to change within the press itself.
  t.ui().pointerDown(kFinger1, t.padPixel({70, 10}));
  EXPECT_TRUE(img.sprite == d.rightArrow);
  t.scene().run(0.3);
  EXPECT_TRUE(p.walkActivated);
  EXPECT_NEAR(p.velocity().x, kWalk, 0.01f);
  EXPECT_FALSE(p.isFlipped());

  // Sliding to the left half without lifting turns at once.
  t.ui().pointerMove(kFinger1, t.padPixel({-70, 10}));
  EXPECT_TRUE(p.isFlipped());
  EXPECT_TRUE(img.sprite == d.leftArrow);
  // Turning is immediate, but the speed needs some frames to swing from 10.38 to -10.38.
  t.scene().run(0.2);
  EXPECT_NEAR(p.velocity().x, -kWalk, 0.01f);

  t.ui().pointerUp(kFinger1, t.padPixel({-70, 10}));
  EXPECT_FALSE(p.walkActivated);
  EXPECT_TRUE(img.sprite == d.normalSprite);
  // Lifting clears the walking flag at once, while the velocity drops to exactly zero only with
  // the next frame.
  t.scene().frame();
  EXPECT_EQ(p.velocity().x, 0.f);
}

TEST(TouchControls, LowOnThePadCrouchesFromMinusEighty) {
  struct Case {
    float y;
    bool crouches;
  };
  // The limit belongs to the crouch: -80 crouches, while -79.9 still walks.
  for (const Case c : {Case{-80.f, true}, Case{-79.9f, false}, Case{-130.f, true}, Case{0.f, false}}) {
    SCOPED_TRACE(c.y);
    TouchScene t;
    PlayerController& p = t.player();
    ASSERT_EQ(p.velocity().x, 0.f);
    // The event is built by hand and given straight to the pad. Going through screen pixels could
    // round -79.9 across the limit.
    PointerEvent e;
    e.pointerId = kFinger1;
    e.pressed = true;
    // The x of 10 lies right of the centre, so a press that does not crouch has a direction to
    // walk in.
    e.localPosition = {10, c.y};
    t.dpad().onPointerDown(e);
    EXPECT_EQ(t.dpad().playerSquat, c.crouches);
    EXPECT_EQ(p.walkActivated, !c.crouches);
    // Both sides are truth values: the crouch pictures must be in use exactly in the cases that
    // crouch.
    EXPECT_EQ(p.currentFrameArray == &p.squatFrames, c.crouches);
  }
}

TEST(TouchControls, DraggingWhileCrouchedDoesNotWalkUntilLifted) {
  TouchScene t;
  PlayerController& p = t.player();
  // At -120 this is well below the limit of -80, so the touch begins as a crouch.
  t.ui().pointerDown(kFinger1, t.padPixel({0, -120}));
  EXPECT_EQ(p.currentFrameArray, &p.squatFrames);
  t.ui().pointerMove(kFinger1, t.padPixel({80, -110}));
  // The finger is now above the limit, at a point where a new press would walk. The crouch still
  // holds because it was decided when the touch began.
  t.ui().pointerMove(kFinger1, t.padPixel({90, 0}));
  t.scene().run(0.2);
  EXPECT_FALSE(p.walkActivated);
  EXPECT_EQ(p.velocity().x, 0.f);
  t.ui().pointerUp(kFinger1, t.padPixel({90, 0}));
  EXPECT_FALSE(t.dpad().playerSquat);
  // The idle pictures are checked after a frame, although `playerSquat` is already cleared by the
  // lift.
  t.scene().frame();
  EXPECT_EQ(p.currentFrameArray, &p.idleFrames);
  // A new press at the very point that did nothing during the drag walks at once.
  t.ui().pointerDown(kFinger1, t.padPixel({90, 0}));
  EXPECT_TRUE(p.walkActivated);
}

TEST(TouchControls, HoldingBJumpsOnceAndLettingGoCutsTheJump) {
  // Plays one press of B in a scene of its own, so the two runs cannot affect each other. It
  // returns the height gained and writes the number of jump sounds through the pointer.
  auto apex = [](double holdFor, int* jumps) {
    TouchScene t;
    const float ground = t.player().transform().position().y;
    const Vec2 b = t.centreOf(t.buttonB());
    t.ui().pointerDown(kFinger1, b);
    EXPECT_FLOAT_EQ(alphaOf(t.buttonB()), AB_ButtonClick::kTouchedAlpha);
    EXPECT_TRUE(t.buttonB().getComponent<UiImage>()->sprite == t.ab().B_Sprites[1]);
    float top = ground;
    // Two seconds are watched. A hold of 2.5 s is therefore not released inside the loop but after
    // it.
    const double end = t.scene().time() + 2.0;
    bool held = true;
    const double letAt = t.scene().time() + holdFor;
    while (t.scene().time() < end) {
      // The release is sent before the frame is run, and `held` makes sure it is sent once. A tap
      // of 0.05 s lasts about three frames.
      if (held && t.scene().time() >= letAt) {
        t.ui().pointerUp(kFinger1, b);
        held = false;
      }
      t.scene().frame();
      top = std::max(top, t.player().transform().position().y);
    }
    // Lifts the finger when the hold outlasted the loop, so that the alpha check below looks at a
    // released button in both runs.
    if (held) t.ui().pointerUp(kFinger1, b);
    EXPECT_FLOAT_EQ(alphaOf(t.buttonB()), 1.f);
    *jumps = t.scene().effectCount("jump");
    return top - ground;
  };
  int heldJumps = 0, tapJumps = 0;
  const float held = apex(2.5, &heldJumps);  // still held after landing: no second jump
  const float tap = apex(0.05, &tapJumps);
  EXPECT_EQ(heldJumps, 1);
  EXPECT_EQ(tapJumps, 1);
  EXPECT_GT(held, 6.f);
  // The same press let go early must stay at least 2 units lower, which shows that the release
  // cuts the jump and does more than reset the button.
  EXPECT_LT(tap, held - 2.f);
}

TEST(TouchControls, PadAndJumpWithTwoFingers) {
  TouchScene t;
  PlayerController& p = t.player();
  t.ui().pointerDown(kFinger1, t.padPixel({70, 0}));
  t.scene().run(0.2);
  t.ui().pointerDown(kFinger2, t.centreOf(t.buttonB()));
  // Early enough in the jump that he is still rising; the walk held by the other finger must keep
  // its full speed in the air.
  t.scene().run(0.15);
  EXPECT_GT(p.velocity().y, 5.f);
  EXPECT_TRUE(p.canIncreaseJump);
  EXPECT_TRUE(p.walkActivated);
  EXPECT_NEAR(p.velocity().x, kWalk, 0.01f);
  t.ui().pointerUp(kFinger2, t.centreOf(t.buttonB()));
  // No frame runs between the lift and this check, so the release itself must end the boost. It
  // must leave the pad's finger alone.
  EXPECT_FALSE(p.canIncreaseJump);
  EXPECT_TRUE(p.walkActivated);  // the pad finger still walks
  // Long enough for him to come down again: one foot contact, still walking at full speed.
  t.scene().run(1.0);
  EXPECT_EQ(p.feetContact, 1);
  EXPECT_NEAR(p.velocity().x, kWalk, 0.01f);
  t.ui().pointerUp(kFinger1, t.padPixel({70, 0}));
  EXPECT_FALSE(p.walkActivated);
}

TEST(TouchControls, AFiresOncePerTouch) {
  TouchScene t;
  GameManager::Instance().gameMenusController->UpdateCoinsText(1000, true);
  const Vec2 a = t.centreOf(t.buttonA());
  t.ui().pointerDown(kFinger1, a);
  // Half a second of holding must still count as one shot.
  t.scene().run(0.5);
  EXPECT_EQ(t.scene().effectCount("fireball"), 1);
  // A second finger on A while the first holds it: the fire button was never let go.
  t.ui().pointerDown(kFinger2, a);
  t.scene().frame();
  EXPECT_EQ(t.scene().effectCount("fireball"), 1);
  // The second finger lifts first. Only after both are up is the next shot expected to be ready,
  // which the press below then confirms.
  t.ui().pointerUp(kFinger2, a);
  t.ui().pointerUp(kFinger1, a);
  EXPECT_TRUE(t.player().canShotNow);
  t.ui().pointerDown(kFinger1, a);
  t.scene().frame();
  EXPECT_EQ(t.scene().effectCount("fireball"), 2);
  // A fires but never runs.
  EXPECT_EQ(t.player().moveVelocity, t.player().moveVelocitySlow);
}

TEST(TouchControls, SlidingFromAOntoBJumpsOnce) {
  TouchScene t;
  GameManager::Instance().gameMenusController->UpdateCoinsText(1000, true);
  ABButtonsController& ab = t.ab();
  t.ui().pointerDown(kFinger1, t.centreOf(t.buttonA()));
  EXPECT_TRUE(ab.A_Clicked);
  EXPECT_EQ(t.scene().effectCount("fireball"), 1);
  // The finger moves without lifting, so this one call has to release A and press B.
  t.ui().pointerMove(kFinger1, t.centreOf(t.buttonB()));
  EXPECT_TRUE(ab.B_Clicked);
  EXPECT_FALSE(ab.A_Clicked);
  // A's release through the slide leads to the same delayed call as a lift, so it must still be
  // pending here.
  EXPECT_TRUE(ab.isInvoking("A_ButtonCancelInvoke"));
  EXPECT_FLOAT_EQ(alphaOf(t.buttonA()), 1.f);
  EXPECT_FLOAT_EQ(alphaOf(t.buttonB()), AB_ButtonClick::kTouchedAlpha);
  EXPECT_TRUE(t.buttonA().getComponent<UiImage>()->sprite == ab.A_Sprites[0]);
  EXPECT_TRUE(t.buttonB().getComponent<UiImage>()->sprite == ab.B_Sprites[1]);
  // B stays held through the whole jump and beyond, so a second jump on landing would show in the
  // count.
  t.scene().run(1.5);
  EXPECT_EQ(t.scene().effectCount("jump"), 1);
  EXPECT_EQ(t.scene().effectCount("fireball"), 1);
  t.ui().pointerUp(kFinger1, t.centreOf(t.buttonB()));
  EXPECT_FALSE(ab.Clicked);
  EXPECT_FLOAT_EQ(alphaOf(t.buttonB()), 1.f);
}

TEST(TouchControls, LettingGoOfAEndsRunningAfterFourTenths) {
  struct Case {
    const char* name;
    bool pressAgain;  // A touched again 0.2 s after the release and held
    bool slowAt045;   // running speed gone 0.45 s after the release
  };
  for (const Case c : {Case{"released", false, true}, Case{"held again", true, false}}) {
    SCOPED_TRACE(c.name);
    TouchScene t;
    PlayerController& p = t.player();
    // Running comes from the keyboard: walk right with the fire key held.
    t.scene().hold(Key::Right);
    t.scene().hold(Key::X);
    // Gives the keyboard time to bring him to running speed, which the buttons alone would not do.
    t.scene().run(0.3);
    ASSERT_EQ(p.moveVelocity, p.moveVelocityFast);
    const Vec2 a = t.centreOf(t.buttonA());
    t.ui().pointerDown(kFinger1, a);
    t.scene().frame();
    // The tap on A lasts one frame; its release starts the 0.4 s delay that the rest of the test
    // measures.
    t.ui().pointerUp(kFinger1, a);
    t.scene().run(0.2);
    // Pressing A again 0.2 s into the delay must cancel the pending end of running.
    if (c.pressAgain) t.ui().pointerDown(kFinger1, a);
    t.scene().run(0.15);
    EXPECT_EQ(p.moveVelocity, p.moveVelocityFast);  // 0.35 s after: still running
    t.scene().run(0.1);
    // 0.2 + 0.15 + 0.1 = 0.45 s after the release, just past the 0.4 s. Released, he is slow by
    // now; held again, he still runs.
    EXPECT_EQ(p.moveVelocity == p.moveVelocitySlow, c.slowAt045);
    // The fire key is still down, so the lost speed comes from the button's delay and not from the
    // keyboard.
    EXPECT_TRUE(Input::held(Action::Fire));
  }
}

TEST(TouchControls, TheMouseWorksTheButtonsButHoveringDoesNothing) {
  TouchScene t;
  GameManager::Instance().gameMenusController->UpdateCoinsText(1000, true);
  ABButtonsController& ab = t.ab();
  // B was the last one touched; the mouse then presses A.
  t.ui().pointerDown(kFinger1, t.centreOf(t.buttonB()));
  t.scene().frame();
  t.ui().pointerUp(kFinger1, t.centreOf(t.buttonB()));
  // Lets the jump finish, so that one more jump caused by hovering would be counted separately.
  t.scene().run(1.5);
  ASSERT_EQ(t.scene().effectCount("jump"), 1);
  // The mouse passes over B without a press. The button must stay unlit and neither jump nor
  // schedule A's delayed call.
  t.ui().pointerMove(UiSystem::kMouse, t.centreOf(t.buttonB()));
  t.scene().run(0.5);
  EXPECT_FLOAT_EQ(alphaOf(t.buttonB()), 1.f);
  EXPECT_FALSE(ab.isInvoking("A_ButtonCancelInvoke"));
  EXPECT_EQ(t.scene().effectCount("jump"), 1);
  t.ui().pointerMove(UiSystem::kMouse, t.centreOf(t.buttonA()));
  t.ui().pointerDown(UiSystem::kMouse, t.centreOf(t.buttonA()));
  EXPECT_EQ(t.scene().effectCount("fireball"), 1);
  EXPECT_TRUE(t.buttonA().getComponent<UiImage>()->sprite == ab.A_Sprites[1]);
  // B was touched last, but the press on A must light A alone.
  EXPECT_TRUE(t.buttonB().getComponent<UiImage>()->sprite == ab.B_Sprites[0]);
  t.ui().pointerUp(UiSystem::kMouse, t.centreOf(t.buttonA()));
  EXPECT_TRUE(t.buttonA().getComponent<UiImage>()->sprite == ab.A_Sprites[0]);
}

TEST(TouchControls, SceneWiredWalkButtonsAndGroupAlpha) {
  TouchScene t;
  PlayerController& p = t.player();
  // An object made by hand with the button components, driven by messages sent by name, so it does
  // not depend on the pad or the A and B buttons.
  GameObject& o = t.scene().world().createObject("WiredButton");
  o.addComponent<ButtonMoveController>();
  auto* group = o.addComponent<CanvasGroup>();
  o.addComponent<ButtonCanvasGroup>();
  // The sign gives the direction: -1 walks left, 0 stops, and 2 walks right, so the value is not
  // limited to 1.
  o.sendMessage("SetMove", -1);
  EXPECT_TRUE(p.walkActivated);
  EXPECT_TRUE(p.isFlipped());
  o.sendMessage("SetMove", 0);
  EXPECT_FALSE(p.walkActivated);
  o.sendMessage("SetMove", 2);
  EXPECT_TRUE(p.walkActivated);
  EXPECT_FALSE(p.isFlipped());
  // The component passes the value on to the `CanvasGroup` on the same object, so that group's
  // alpha is what is checked.
  o.sendMessage("SetCanvasGroup", 0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}
