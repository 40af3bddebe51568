// A real SdlInput on real SDL events from SDL's virtual joystick: plugged in, pressed, remapped, pulled out
// and plugged in again while the game runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/App.h"
#include "platform/app/Log.h"
#include "platform/input/PadBindings.h"
#include "platform/input/SdlInput.h"

namespace hq {
namespace {

class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    Input::reset();
    Log::setEcho(false);
    App::setBackgroundListener([this](bool paused) { pauses += paused ? 1 : 0; });
    input = std::make_unique<SdlInput>();
  }
  void TearDown() override {
    if (!input) return;
    input.reset();
    App::setBackgroundListener({});
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    Input::reset();
    Log::setEcho(true);
  }

  // One frame of the game: new edges, then every event SDL has.
  void frame() {
    Input::beginFrame();
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input->handle(e);
  }

  // A pad with the standard axes and buttons, which SDL's controller layer opens as a game controller.
  SDL_JoystickID plugIn() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    frame();
    return id;
  }
  void pullOut(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) {
        ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
      }
    }
    frame();
  }
  static void press(SDL_JoystickID id, SDL_GameControllerButton b, bool down) {
    SDL_Joystick* j = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(j, nullptr) << "the game opened the pad";
    ASSERT_EQ(SDL_JoystickSetVirtualButton(j, b, down ? SDL_PRESSED : SDL_RELEASED), 0) << SDL_GetError();
  }

  std::unique_ptr<SdlInput> input;
  int pauses = 0;
};

TEST_F(VirtualPad, PlugPressRemapUnplugAndPlugAgain) {
  frame();
  ASSERT_EQ(input->openControllers(), 0);

  // Plugged in mid-game: the next frame it drives actions.
  SDL_JoystickID pad = plugIn();
  ASSERT_EQ(input->openControllers(), 1);
  press(pad, SDL_CONTROLLER_BUTTON_A, true);
  frame();
  EXPECT_TRUE(Input::pressed(Action::Jump));
  EXPECT_TRUE(Input::held(Action::Confirm));

  // Remapped while A is held: A lets go of jump at once, Y jumps.
  PadBindings table = PadBindings::defaults();
  table.clearAction(Action::Jump);
  table.bind(PadButton::Y, Action::Jump);
  Input::beginFrame();
  Input::setPadBindings(table);
  EXPECT_TRUE(Input::released(Action::Jump));
  EXPECT_TRUE(Input::held(Action::Confirm)) << "A keeps its other action";
  press(pad, SDL_CONTROLLER_BUTTON_Y, true);
  frame();
  EXPECT_TRUE(Input::pressed(Action::Jump));

  // Pulled out with buttons held: everything lets go and the game is asked to pause, once.
  press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  frame();
  ASSERT_TRUE(Input::held(Action::Right));
  EXPECT_EQ(pauses, 0);
  pullOut(pad);
  EXPECT_EQ(input->openControllers(), 0);
  for (Action a : kAllActions) EXPECT_FALSE(Input::held(a)) << actionName(a);
  EXPECT_TRUE(Input::released(Action::Jump));
  EXPECT_TRUE(Input::released(Action::Right));
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(App::inBackground()) << "the window still has the focus";

  // Plugged in again: works at once, with the table still in force.
  pad = plugIn();
  ASSERT_EQ(input->openControllers(), 1);
  press(pad, SDL_CONTROLLER_BUTTON_Y, true);
  frame();
  EXPECT_TRUE(Input::pressed(Action::Jump));
  press(pad, SDL_CONTROLLER_BUTTON_Y, false);
  frame();
  EXPECT_TRUE(Input::released(Action::Jump));
  EXPECT_EQ(pauses, 1);
}

}  // namespace
}  // namespace hq
