/*
 * Feeds hand-made SDL events to an SdlInput and checks what arrives in the static Input state:
 * keys, actions with their pressed and released edges, pointer events and scroll steps. The return
 * value of handle() is checked as well, since it tells whether the event was one the input layer
 * deals with. Input::beginFrame() starts a new frame of edges, so its place between two events
 * decides whether an edge is still visible. Pointer events queue up until takePointerEvents()
 * fetches them, which lets a test compare a whole gesture in one go.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/app/Log.h"

namespace hq {
namespace {

using K = PointerInput::Kind;

// Events are built by hand, the way SDL would fill them; SDL itself is never started.
SDL_Event blank(Uint32 type) {
  // SDL_Event is a union, so all of it is zeroed before the type is set. Fields a helper leaves
  // out then read as 0 and not as leftover stack bytes.
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e = blank(type);
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}
// The pad argument is the joystick instance id, which keeps the buttons of two controllers apart;
// tests with a single controller leave it at 0.
SDL_Event padButton(bool down, Uint8 button, SDL_JoystickID pad = 0) {
  SDL_Event e = blank(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP);
  e.cbutton.which = pad;
  e.cbutton.button = button;
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}
SDL_Event padAxis(Uint8 axis, Sint16 value, SDL_JoystickID pad = 0) {
  SDL_Event e = blank(SDL_CONTROLLERAXISMOTION);
  e.caxis.which = pad;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e = blank(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e = blank(SDL_MOUSEMOTION);
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// Finger coordinates are fractions of the window from 0 to 1, unlike the mouse helpers, which take
// pixels. The touch id is part of a finger's identity: the same finger id on another device is
// another finger.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 5) {
  SDL_Event e = blank(type);
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.windowID = 0;  // no window to ask: the configured size is used
  return e;
}
SDL_Event windowEvent(Uint8 what, int a = 0, int b = 0) {
  SDL_Event e = blank(SDL_WINDOWEVENT);
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

// Returns the complete set, so that comparing it also catches an action that is held but should
// not be.
std::set<Action> heldActions() {
  std::set<Action> out;
  for (Action a : kAllActions)
    if (Input::held(a)) out.insert(a);
  return out;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // Input is static and outlives the fixture, so keys or pads left down by an earlier test must be
  // cleared first. The new frame then starts without old edges.
  void SetUp() override {
    Input::reset();
    Input::beginFrame();
    Log::setEcho(false);
    // Used to scale fingers that carry no window id: x = 0.5 becomes pixel 400 and y = 0.25
    // becomes pixel 150.
    sdl.setWindowSize(800, 600);
  }
  void TearDown() override {
    Input::reset();
    Log::setEcho(true);
  }
  bool feed(const SDL_Event& e) { return sdl.handle(e); }
  SdlInput sdl;
};

TEST_F(SdlInputTest, KeycodesMapByLabel) {
  struct Row {
    SDL_Keycode sym;
    Key key;
  };
  // Keycodes name the label on the key and not its place on the board. Both Enter keys fold into
  // one Key, while keys without a counterpart, such as F13 or the keypad 0, and the keycode 0 give
  // Unknown.
  const std::vector<Row> rows = {
      {SDLK_a, Key::A},
      {SDLK_m, Key::M},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Num0},
      {SDLK_9, Key::Num9},
      {SDLK_F1, Key::F1},
      {SDLK_F12, Key::F12},
      {SDLK_LEFT, Key::Left},
      {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},
      {SDLK_DOWN, Key::Down},
      {SDLK_SPACE, Key::Space},
      {SDLK_RETURN, Key::Enter},
      {SDLK_KP_ENTER, Key::Enter},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_TAB, Key::Tab},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_LSHIFT, Key::LeftShift},
      {SDLK_RSHIFT, Key::RightShift},
      {SDLK_LCTRL, Key::LeftCtrl},
      {SDLK_RALT, Key::RightAlt},
      {SDLK_CAPSLOCK, Key::Unknown},
      {SDLK_F13, Key::Unknown},
      {SDLK_KP_0, Key::Unknown},
      {0, Key::Unknown},
  };
  for (const auto& r : rows) EXPECT_EQ(keyFromSdlKeycode(r.sym), r.key) << SDL_GetKeyName(r.sym);
}

TEST_F(SdlInputTest, KeyEventsDriveKeysAndIgnoreAutoRepeat) {
  EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_SPACE)));
  EXPECT_TRUE(Input::pressed(Action::Jump));
  EXPECT_TRUE(Input::keyPressed(Key::Space));
  Input::beginFrame();
  // The repeat still counts as handled, although it changes nothing.
  EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_SPACE, 1)));  // held down: SDL repeats, we do not
  EXPECT_FALSE(Input::pressed(Action::Jump));
  EXPECT_TRUE(feed(key(SDL_KEYUP, SDLK_SPACE)));
  EXPECT_TRUE(Input::released(Action::Jump));
  EXPECT_FALSE(Input::held(Action::Jump));
  // Caps Lock maps to Key::Unknown, and such a key is reported as not handled.
  EXPECT_FALSE(feed(key(SDL_KEYDOWN, SDLK_CAPSLOCK)));

  // A key still down across a focus loss keeps repeating; that must not start a new press.
  feed(key(SDL_KEYDOWN, SDLK_RIGHT));
  // Losing the focus releases Right here, so the repeat below meets a key that counts as up.
  // Treating it as a normal key down would press Right again without the player doing anything.
  feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Input::beginFrame();
  EXPECT_TRUE(feed(key(SDL_KEYDOWN, SDLK_RIGHT, 1)));
  EXPECT_FALSE(Input::pressed(Action::Right));
  EXPECT_FALSE(Input::held(Action::Right));
}

TEST_F(SdlInputTest, ControllerButtonTable) {
  struct Row {
    Uint8 button;
    std::set<Action> actions;
  };
  // These are the default bindings. A and B each drive two actions, and the last two rows have
  // none: an unbound button is still handled, it just holds nothing.
  const std::vector<Row> rows = {
      {SDL_CONTROLLER_BUTTON_A, {Action::Jump, Action::Confirm}},
      {SDL_CONTROLLER_BUTTON_B, {Action::Fire, Action::Back}},
      {SDL_CONTROLLER_BUTTON_X, {Action::Fire}},
      {SDL_CONTROLLER_BUTTON_START, {Action::Pause}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Action::Left}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Action::Right}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {Action::Up}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Action::Down}},
      {SDL_CONTROLLER_BUTTON_Y, {}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(int(r.button));
    // A new frame before the press and another before the release keep the edges apart; otherwise
    // the edge of an earlier event could satisfy the check.
    Input::beginFrame();
    EXPECT_TRUE(feed(padButton(true, r.button)));
    EXPECT_EQ(heldActions(), r.actions);
    for (Action a : r.actions) EXPECT_TRUE(Input::pressed(a)) << actionName(a);
    Input::beginFrame();
    EXPECT_TRUE(feed(padButton(false, r.button)));
    EXPECT_TRUE(heldActions().empty());
    for (Action a : r.actions) EXPECT_TRUE(Input::released(a)) << actionName(a);
  }
  // SDL_CONTROLLER_BUTTON_MAX is one past the last real button, so it must be refused and must not
  // reach the table.
  EXPECT_FALSE(feed(padButton(true, SDL_CONTROLLER_BUTTON_MAX)));
  EXPECT_TRUE(heldActions().empty());
}

TEST_F(SdlInputTest, ButtonsAndControllersSharingAnActionMerge) {
  // B and X both give Fire by default, so Fire has two holders here and may only be released when
  // the second one lets go.
  feed(padButton(true, SDL_CONTROLLER_BUTTON_B));
  feed(padButton(true, SDL_CONTROLLER_BUTTON_X));
  Input::beginFrame();
  feed(padButton(false, SDL_CONTROLLER_BUTTON_B));
  EXPECT_TRUE(Input::held(Action::Fire));  // X still holds it
  EXPECT_FALSE(Input::released(Action::Fire));
  EXPECT_TRUE(Input::released(Action::Back));  // only B gave Back
  feed(padButton(false, SDL_CONTROLLER_BUTTON_X));
  EXPECT_TRUE(Input::released(Action::Fire));

  // Two controllers, then the keyboard and a touch button on top.
  Input::beginFrame();
  // Jump now has four holders: button A on pads 3 and 4, the space bar and the virtual button.
  // Three of them let go in the next frame and Jump must stay held without a released edge, until
  // pad 4 lets go as well.
  feed(padButton(true, SDL_CONTROLLER_BUTTON_A, 3));
  feed(padButton(true, SDL_CONTROLLER_BUTTON_A, 4));
  feed(key(SDL_KEYDOWN, SDLK_SPACE));
  Input::setVirtual(Action::Jump, true);
  Input::beginFrame();
  feed(padButton(false, SDL_CONTROLLER_BUTTON_A, 3));
  feed(key(SDL_KEYUP, SDLK_SPACE));
  Input::setVirtual(Action::Jump, false);
  EXPECT_TRUE(Input::held(Action::Jump));
  EXPECT_FALSE(Input::released(Action::Jump));
  feed(padButton(false, SDL_CONTROLLER_BUTTON_A, 4));
  EXPECT_TRUE(Input::released(Action::Jump));
  EXPECT_FALSE(Input::held(Action::Jump));
}

TEST_F(SdlInputTest, LeftStickWithDeadZone) {
  ASSERT_FLOAT_EQ(sdl.deadZone(), 0.35f);
  struct Row {
    Uint8 axis;
    Sint16 value;
    std::set<Action> actions;
  };
  const std::vector<Row> rows = {
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, {Action::Left}},
      {SDL_CONTROLLER_AXIS_LEFTX, -12000, {Action::Left}},  // 0.366 of full tilt
      {SDL_CONTROLLER_AXIS_LEFTX, -11000, {}},              // 0.336: inside the dead zone
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, 11000, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, 12000, {Action::Right}},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, {Action::Right}},
      {SDL_CONTROLLER_AXIS_LEFTY, 20000, {Action::Down}},  // SDL's y grows downwards
      {SDL_CONTROLLER_AXIS_LEFTY, -20000, {Action::Up}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << int(r.axis) << " = " << r.value);
    // Each row starts with nothing held and with a new SdlInput, so no stick position carries over
    // from the row before.
    Input::reset();
    SdlInput pad;
    EXPECT_TRUE(pad.handle(padAxis(r.axis, r.value)));
    EXPECT_EQ(heldActions(), r.actions);
  }
  // Both axes at once steer diagonally; other axes are not ours.
  feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
  // The second axis must add to the first and not replace it, so both readings have to be
  // remembered.
  feed(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000));
  EXPECT_EQ(heldActions(), (std::set<Action>{Action::Right, Action::Down}));
  EXPECT_FALSE(feed(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768)));
  EXPECT_FALSE(feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)));
  EXPECT_EQ(heldActions(), (std::set<Action>{Action::Right, Action::Down}));
  // A wider dead zone takes effect at once.
  Input::beginFrame();
  // No new axis event follows: the remembered tilt of 30000 / 32767, about 0.916, is judged again
  // at once and now falls inside the dead zone.
  sdl.setDeadZone(0.95f);
  EXPECT_TRUE(heldActions().empty());
  EXPECT_TRUE(Input::released(Action::Right));
}

TEST_F(SdlInputTest, StickAndDpadAndKeyboardMerge) {
  feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000));
  feed(padButton(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  feed(key(SDL_KEYDOWN, SDLK_LEFT));
  Input::beginFrame();
  // The stick and the d-pad let go first, but the arrow key still holds Left, so there is no
  // release until the key comes up.
  feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  feed(padButton(false, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  EXPECT_TRUE(Input::held(Action::Left));
  feed(key(SDL_KEYUP, SDLK_LEFT));
  EXPECT_TRUE(Input::released(Action::Left));
  // Passing the hold from one device to another must not look like a new press.
  EXPECT_FALSE(Input::pressed(Action::Left));
}

TEST_F(SdlInputTest, UnpluggedControllerLetsGo) {
  feed(padButton(true, SDL_CONTROLLER_BUTTON_A, 9));
  feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767, 9));
  Input::beginFrame();
  SDL_Event removed = blank(SDL_CONTROLLERDEVICEREMOVED);
  // In a removal event SDL puts the instance id in which, the same id the button and axis events
  // carry. In an added event that field is a device index instead.
  removed.cdevice.which = 9;
  EXPECT_TRUE(feed(removed));
  EXPECT_TRUE(Input::released(Action::Jump));
  EXPECT_TRUE(Input::released(Action::Right));
  EXPECT_TRUE(heldActions().empty());
}

TEST_F(SdlInputTest, ControllerThatCannotBeOpenedIsLoggedNotFatal) {
  Log::setCapture(true);
  Log::clearCaptured();
  SDL_Event added = blank(SDL_CONTROLLERDEVICEADDED);
  added.cdevice.which = 0;  // SDL is not running, so there is no device 0
  // The event counts as handled even though opening fails. The failure shows up as one warning and
  // an unchanged controller count.
  EXPECT_TRUE(feed(added));
  EXPECT_EQ(sdl.openControllers(), 0);
  const auto lines = Log::captured();
  Log::setCapture(false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  // rfind with start position 0 can only match at the very beginning, so this tests the prefix and
  // leaves the rest of the message, the reason, open.
  EXPECT_EQ(lines[0].text.rfind("Controller could not be opened: ", 0), 0u) << lines[0].text;
}

TEST_F(SdlInputTest, MouseLeftButtonIsPointerZero) {
  EXPECT_TRUE(feed(mouseMotion(5, 6)));
  EXPECT_TRUE(feed(mouseButton(true, 100, 50)));
  // Two moves in a row with nothing between them are merged, and the later position wins: 110,55
  // disappears and 120,60 stays. The move before the press is kept, because the press separates it
  // from these.
  EXPECT_TRUE(feed(mouseMotion(110, 55)));
  EXPECT_TRUE(feed(mouseMotion(120, 60)));
  EXPECT_TRUE(feed(mouseButton(false, 120, 60)));
  EXPECT_FALSE(feed(mouseButton(true, 1, 1, SDL_BUTTON_RIGHT)));
  // The button is already up. The event is still handled, but it queues nothing, so the list below
  // has a single Up.
  EXPECT_TRUE(feed(mouseButton(false, 120, 60)));  // no second release for the UI
  const std::vector<PointerInput> want = {
      {K::Move, 0, 5, 6}, {K::Down, 0, 100, 50}, {K::Move, 0, 120, 60}, {K::Up, 0, 120, 60}};
  EXPECT_EQ(Input::takePointerEvents(), want);
  EXPECT_FALSE(Input::lastPointerWasTouch());
  EXPECT_FALSE(Input::anyTouchSeen());
}

TEST_F(SdlInputTest, FingersGetSlotsAndWindowPixels) {
  // Slot 0 belongs to the mouse, so fingers start at 1. The lowest free slot is taken, which is
  // why the fourth press below lands in slot 3: finger 99 has reused slot 1 and finger 7 still
  // holds slot 2.
  EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f)));
  EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f)));
  EXPECT_EQ(sdl.activeFingers(), 2);
  EXPECT_TRUE(feed(finger(SDL_FINGERMOTION, 42, 0.75f, 0.25f)));
  EXPECT_TRUE(feed(finger(SDL_FINGERUP, 42, 0.75f, 0.5f)));
  EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 99, 1.f, 1.f)));         // takes the freed first slot
  EXPECT_FALSE(feed(finger(SDL_FINGERMOTION, 1234, 0.3f, 0.3f)));  // never seen going down
  EXPECT_FALSE(feed(finger(SDL_FINGERUP, 1234, 0.3f, 0.3f)));
  EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 42, 0.f, 0.f, 6)));  // same finger id, other touch device
  // Fractions times 800 x 600: 0.1 and 0.9 become 80 and 540, and 0.75 and 0.25 become 600 and
  // 150. A release carries its own position, here 600,300, and not that of the last move.
  const std::vector<PointerInput> want = {{K::Down, 1, 400, 150}, {K::Down, 2, 80, 540},  {K::Move, 1, 600, 150},
                                          {K::Up, 1, 600, 300},   {K::Down, 1, 800, 600}, {K::Down, 3, 0, 0}};
  EXPECT_EQ(Input::takePointerEvents(), want);
  EXPECT_TRUE(Input::lastPointerWasTouch());
  EXPECT_TRUE(Input::anyTouchSeen());

  // A resize changes the mapping for what follows.
  EXPECT_TRUE(feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500)));
  // Finger 7 went down before the resize and keeps slot 2, but its next position is scaled by the
  // new 1000 x 500.
  feed(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  EXPECT_EQ(Input::takePointerEvents(), (std::vector<PointerInput>{{K::Move, 2, 500, 250}}));
}

TEST_F(SdlInputTest, FingerOverARealWindowUsesThatWindowsSize) {
  // The one test that starts SDL: the dummy video driver gives a real window without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // The setenv call does not overwrite, so a driver chosen in the environment stays in force.
  // Where no video driver starts, the test is skipped and not failed.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* win = SDL_CreateWindow("input", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
  ASSERT_NE(win, nullptr) << SDL_GetError();
  SDL_Event e = finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
  // With a window id set, the size comes from that window and not from the 800 x 600 of the
  // fixture.
  e.tfinger.windowID = SDL_GetWindowID(win);
  EXPECT_TRUE(feed(e));
  // A logical size set for the renderer wins over the window.
  sdl.setTouchSpace(1900, 1100);
  e.type = SDL_FINGERUP;
  EXPECT_TRUE(feed(e));
  // A touch space of zero switches the override off, and the size of the window counts again.
  sdl.setTouchSpace(0, 0);
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = 0.25f;
  EXPECT_TRUE(feed(e));
  SDL_DestroyWindow(win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // All three are fractions of a different or restored size: half of 640 x 360 is 320,180, half of
  // 1900 x 1100 is 950,550, and a quarter of 640 is 160. The window is already gone here, so the
  // pixels were worked out when the events came in.
  EXPECT_EQ(Input::takePointerEvents(),
            (std::vector<PointerInput>{{K::Down, 1, 320, 180}, {K::Up, 1, 950, 550}, {K::Down, 1, 160, 180}}));
}

TEST_F(SdlInputTest, TapIsCountedOnceDespiteTheMouseCopy) {
  // What SDL delivers for one tap: the finger, plus a mouse click it makes up from it.
  EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f)));
  // SDL marks mouse events made from a touch with SDL_TOUCH_MOUSEID. Without dropping them the tap
  // would also arrive as a click of pointer 0, and the last pointer would count as a mouse.
  EXPECT_FALSE(feed(mouseMotion(200, 300, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(feed(mouseButton(true, 200, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_TRUE(feed(finger(SDL_FINGERUP, 1, 0.25f, 0.5f)));
  EXPECT_FALSE(feed(mouseButton(false, 200, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  const std::vector<PointerInput> want = {{K::Down, 1, 200, 300}, {K::Up, 1, 200, 300}};
  EXPECT_EQ(Input::takePointerEvents(), want);
  EXPECT_TRUE(Input::lastPointerWasTouch());

  // And the other way round: touches SDL makes up from a real mouse are dropped.
  EXPECT_TRUE(feed(mouseButton(true, 10, 10)));
  // SDL_MOUSE_TOUCHID marks the opposite copy. It must not take a finger slot either, as the count
  // of active fingers below confirms.
  EXPECT_FALSE(feed(finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)));
  EXPECT_EQ(Input::takePointerEvents(), (std::vector<PointerInput>{{K::Down, 0, 10, 10}}));
  EXPECT_FALSE(Input::lastPointerWasTouch());
  EXPECT_EQ(sdl.activeFingers(), 0);
}

TEST_F(SdlInputTest, FocusLossReleasesKeysPadsAndPointers) {
  feed(key(SDL_KEYDOWN, SDLK_RIGHT));
  feed(padButton(true, SDL_CONTROLLER_BUTTON_A));
  feed(mouseButton(true, 30, 40));
  feed(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
  // Together with the events above this gives one holder of each kind: key, pad button, mouse,
  // finger and virtual button. The single focus event has to clear them all.
  Input::setVirtual(Action::Fire, true);
  Input::beginFrame();
  EXPECT_TRUE(feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_TRUE(heldActions().empty());
  for (Action a : {Action::Right, Action::Jump, Action::Confirm, Action::Fire})
    EXPECT_TRUE(Input::released(a)) << actionName(a);
  EXPECT_FALSE(Input::keyHeld(Key::Right));
  // Both pointers end with an Up at their last known position. Without it, whatever reacted to
  // their Down would wait for a release that never comes.
  EXPECT_EQ(Input::takePointerEvents(), (std::vector<PointerInput>{{K::Up, 0, 30, 40}, {K::Up, 1, 400, 300}}));
  EXPECT_EQ(sdl.activeFingers(), 0);
  // The pad forgot its button too: the next press is a fresh one.
  Input::beginFrame();
  // If the pad still remembered A as down, Jump and Confirm could show up here beside Fire.
  feed(padButton(true, SDL_CONTROLLER_BUTTON_X));
  EXPECT_EQ(heldActions(), (std::set<Action>{Action::Fire}));
  EXPECT_FALSE(feed(windowEvent(SDL_WINDOWEVENT_MOVED)));
}

TEST_F(SdlInputTest, OpaquePointerEntryPoint) {
  const SDL_Event e = key(SDL_KEYDOWN, SDLK_z);
  EXPECT_TRUE(sdl.handle(static_cast<const void*>(&e)));
  EXPECT_TRUE(Input::pressed(Action::Fire));
  // A null event is refused and not read.
  EXPECT_FALSE(sdl.handle(static_cast<const void*>(nullptr)));
  const SDL_Event other = blank(SDL_QUIT);
  EXPECT_FALSE(feed(other));
}

}  // namespace
// Wheel steps and shoulder buttons add up in one counter, which beginFrame() sets back to 0.
// Scrolling down counts as negative.
TEST_F(SdlInputTest, TheWheelAndTheShouldersPageThroughMenus) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Input::beginFrame();
  EXPECT_TRUE(feed(wheel));
  EXPECT_EQ(Input::scrolled(), -2);
  // The same y of -2 now has to read as +2, because SDL reports a flipped wheel with its sign
  // reversed.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reads the other way round
  Input::beginFrame();
  feed(wheel);
  EXPECT_EQ(Input::scrolled(), 2);
  Input::beginFrame();
  EXPECT_EQ(Input::scrolled(), 0);
  feed(padButton(true, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
  EXPECT_EQ(Input::scrolled(), -1);
  feed(padButton(false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
  feed(padButton(true, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  // The right shoulder gave -1, its release nothing and the left shoulder +1, all within one
  // frame, so the sum is 0.
  EXPECT_EQ(Input::scrolled(), 0);
}

}  // namespace hq
