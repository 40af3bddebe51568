#pragma once
#include <functional>

namespace hq {

/// The player's own choices from the options page, kept in the store and read where they apply.
/// Every getter falls back to how the game plays and sounds without them.
class Options {
 public:
  /// "MUSIC_VOLUME" (float 0..1, 1).
  static float MusicVolume();
  static void SetMusicVolume(float value);
  /// "EFFECTS_VOLUME" (float 0..1, 1).
  static float EffectsVolume();
  static void SetEffectsVolume(float value);
  /// "FULL_SCREEN" (int, true when 1; false).
  static bool FullScreen();
  static void SetFullScreen(bool value);
  /// "VSYNC" (int, true when 1; true).
  static bool Vsync();
  static void SetVsync(bool value);
  /// "TOUCH_CONTROLS" (int, true when 1; true): the on-screen buttons may show.
  static bool TouchControls();
  static void SetTouchControls(bool value);
  /// "FORGIVING_JUMPS" (int, true when 1; false): a late jump after leaving a ledge and an early one
  /// before landing still count.
  static bool ForgivingJumps();
  static void SetForgivingJumps(bool value);

  /// Switches the window in or out of full screen now; true when it did. Set by whoever owns the window,
  /// empty without one (headless runs), when the choice only waits for the next start.
  static std::function<bool(bool)>& fullScreenSwitch();
  /// Starts or stops vsync now; true when it did. Empty without a window; a renderer that cannot
  /// change it keeps the choice for the next start.
  static std::function<bool(bool)>& vsyncSwitch();

  /// Seconds after walking off a ledge in which a forgiving jump is still taken.
  static constexpr float kCoyoteTime = 0.1f;
  /// Seconds a forgiving jump pressed in the air waits for the ground.
  static constexpr float kJumpBuffer = 0.1f;
};

}  // namespace hq
