// F11 and Alt+Enter switch a real window in and out of full screen from anywhere in the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

using namespace hq;

namespace {

void pushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

}  // namespace

TEST(FullScreenKeys, F11AndAltEnterToggleTheWindowAndTellTheGame) {
  EngineOptions o;
  o.sound = false;
  o.window.accelerated = false;
  Engine engine(o);
  Window* w = engine.window();
  if (!w) GTEST_SKIP() << "no video driver";
  std::vector<bool> told;
  engine.fullScreenChanged = [&](bool on) { told.push_back(on); };
  ASSERT_FALSE(w->fullScreen());
  pushKey(SDLK_F11);
  engine.frame(1.f / 60);
  EXPECT_TRUE(w->fullScreen());
  EXPECT_FALSE(Input::keyPressed(Key::F11));  // the window took it; nothing else sees the key
  pushKey(SDLK_RETURN, KMOD_LALT);
  engine.frame(1.f / 60);
  EXPECT_FALSE(w->fullScreen());
  EXPECT_FALSE(Input::pressed(Action::Confirm));  // Alt+Enter is not a menu accept
  // Enter alone stays Enter.
  pushKey(SDLK_RETURN);
  engine.frame(1.f / 60);
  EXPECT_FALSE(w->fullScreen());
  EXPECT_TRUE(Input::pressed(Action::Confirm));
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}
