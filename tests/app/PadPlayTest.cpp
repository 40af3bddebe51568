// A gamepad in a level in play, as SDL delivers it: plugged in mid-level it walks the player, pulled out
// it pauses the game, plugged in again its Start resumes and it walks once more.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "../game/LiveScene.h"
#include "platform/core/Time.h"
#include "platform/input/SdlInput.h"
#include "registry/GameManager.h"

using namespace hq;
using namespace hq::test;

namespace {

class PadInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    scene = std::make_unique<LiveScene>(makeFlatMap(200, "", "", 60));
    input = std::make_unique<SdlInput>();
  }
  void TearDown() override {
    input.reset();
    scene.reset();
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }

  // Game frames with SDL's events handed over at the start of each, as the window does.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
      scene->session().frame([this](int) {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->handle(e);
      });
  }
  SDL_JoystickID plugIn() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    run(0.05);
    return id;
  }
  void pullOut(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    run(0.05);
  }
  static void set(SDL_JoystickID id, SDL_GameControllerButton b, bool down) {
    if (SDL_Joystick* j = SDL_JoystickFromInstanceID(id)) SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0);
  }
  void tap(SDL_JoystickID id, SDL_GameControllerButton b) {
    set(id, b, true);
    run(0.05);
    set(id, b, false);
    run(0.05);
  }
  // Walks right with the d-pad for half a second; how far the player got.
  float walk(SDL_JoystickID id) {
    set(id, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    run(0.1);
    const float x0 = scene->playerPos().x;
    run(0.5);
    return scene->playerPos().x - x0;
  }

  std::unique_ptr<LiveScene> scene;
  std::unique_ptr<SdlInput> input;
};

TEST_F(PadInPlay, UnpluggedMidLevelPausesAndPluggedAgainPlays) {
  run(0.3);
  // As a player does: start once the level shows (a start before its first frame does not count as one).
  scene->session().startPlay();
  ASSERT_TRUE(GameManager::Instance().gameStarted);
  SDL_JoystickID pad = plugIn();
  ASSERT_EQ(input->openControllers(), 1);
  EXPECT_GT(walk(pad), 3) << "walks about 5 units in 0.5 s";
  ASSERT_EQ(Time::timeScale(), 1);

  pullOut(pad);
  EXPECT_EQ(Time::timeScale(), 0) << "the pause panel stopped the game";
  EXPECT_FALSE(Input::held(Action::Right));

  pad = plugIn();
  ASSERT_EQ(input->openControllers(), 1);
  tap(pad, SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(Time::timeScale(), 1) << "Start resumes";
  run(0.2);
  const float x0 = scene->playerPos().x;
  run(0.3);
  EXPECT_NEAR(scene->playerPos().x - x0, 0, 0.01) << "nothing held through the unplug walks on";
  EXPECT_GT(walk(pad), 3);
}

}  // namespace
