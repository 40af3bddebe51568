#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Pointer.h"

namespace hq {

/// When the on-screen controls show: always, never, or (the default) from the first time a finger
/// touches the screen or the mouse clicks the game, so a keyboard player never sees them.
enum class TouchControlsMode { Auto, On, Off };

/// Shows or hides the on-screen controls by the setting under kSettingKey. It sits on a see-through
/// layer under every other UI so that a click on the game itself reaches it.
class TouchControlsSwitch : public Behaviour, public PointerHandler {
 public:
  /// Store key of the setting: "auto", "on" or "off" (or 1 / 0).
  static constexpr const char* kSettingKey = "TOUCH_CONTROLS";

  Ref<GameObject> controls;  ///< root of the controls it shows and hides
  TouchControlsMode mode = TouchControlsMode::Auto;

  /// The mode stored under kSettingKey (Auto when absent or not understood).
  static TouchControlsMode storedMode();
  /// A pointer press on the game has been seen in this process (fingers are also known to Input).
  static bool pointerSeen() { return pointerSeen_; }
  /// Forgets the press seen, as in a new process.
  static void forgetPointer() { pointerSeen_ = false; }

  /// Reads the setting and shows or hides the controls at once.
  void awake() override;
  /// Follows the first touch or click.
  void update() override;
  /// A press that no other UI took: remembers it.
  void onPointerDown(const PointerEvent& e) override;
  /// Whether the controls should show now.
  bool wanted() const;

 private:
  void apply();
  static inline bool pointerSeen_ = false;
};

}  // namespace hq
