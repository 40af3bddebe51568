#pragma once
#include <cstdint>
#include <memory>

#include "platform/input/Input.h"

union SDL_Event;

namespace hq {

/// The game's key for an SDL keycode (by printed label), Unknown for keys the game does not use.
Key keyFromSdlKeycode(int32_t keycode);

/// Turns SDL keyboard, game-controller, mouse and touch events into Input calls. One per window.
/// Gamepads: the left stick steers, the buttons drive what Input::padBindings() says (by default the
/// d-pad steers, A jumps and confirms, B fires and goes back, X fires, Start pauses). Pulling out a pad
/// it opened asks the game to pause. Destroy it before SDL_Quit (it closes the controllers it opened).
class SdlInput {
 public:
  /// Starts with no controllers, fingers or window size.
  SdlInput();
  /// Closes the controllers it opened, unless SDL has already shut them down.
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Feeds one SDL event; true when it was an input event this class acted on.
  bool handle(const SDL_Event& event);
  /// Same, for callers that keep SDL types out of sight.
  bool handle(const void* sdlEvent);

  /// Window size in pixels, used for fingers when their window cannot be looked up; window resize
  /// events update it too.
  void setWindowSize(int width, int height);
  /// Size that finger positions are scaled to, ahead of any window's size. With a renderer logical size
  /// SDL rewrites mouse and finger events into logical space: pass that size here so both agree.
  /// (0, 0) goes back to the window's size.
  void setTouchSpace(int width, int height);
  /// Stick travel (0..1 of full tilt) that must be passed before a direction counts.
  void setDeadZone(float fraction);
  /// Current stick dead zone, 0..1.
  float deadZone() const;
  /// Game controllers opened so far and still connected.
  int openControllers() const;
  /// Fingers currently on the screen.
  int activeFingers() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace hq
