#pragma once
#include <string>

#include "platform/core/GameObject.h"

namespace hq {

class ControlsPanel;
class UiButton;
class UiText;

/// A page of settings opened over a menu: it hides the panel it came from and brings it back on Back.
/// While one is open it has the keys: the scene's controller hands them over through HandleKeys.
class SettingsPage : public Behaviour {
 public:
  /// The open page of the running scene, or null.
  static SettingsPage* Current();
  /// Opens the page listed in MenuPanels under `name` ("OptionsGUI") over `from`.
  static void OpenPage(const std::string& name, GameObject* from);

  /// Shows the page over `from` (hidden meanwhile), fresh values and the focus on its first button.
  void Open(GameObject* from);
  /// Closes the page and shows what it was opened from, the focus back on the button that opened it.
  void Back();
  /// Arrows move the focus, Enter, Space or the pad's A press, Escape or the pad's B goes back.
  virtual void HandleKeys();
  /// Writes the current values into the page's labels.
  virtual void Refresh() {}

  void awake() override;

 protected:
  void focusFirstButton();

 private:
  Ref<GameObject> from_;
  Ref<UiButton> opener_;
};

/// "OptionsGUI": volumes, full screen, vsync, touch controls and forgiving jumps, stored and applied at once.
class OptionsPanel : public SettingsPage {
 public:
  /// One press of - or + moves a volume by this much.
  static constexpr float kVolumeStep = 0.1f;
  Ref<UiText> musicValue, effectsValue, fullScreenValue, vsyncValue, touchValue, forgivingValue;
  Ref<ControlsPanel> controls;

  void StepMusic(int steps);
  void StepEffects(int steps);
  void ToggleFullScreen();
  void ToggleVsync();
  /// Auto (from the first touch) → shown → hidden → auto.
  void CycleTouchControls();
  void ToggleForgivingJumps();
  void OpenControls();
  void Refresh() override;
  /// F11 may switch full screen while the page is open: the row follows.
  void HandleKeys() override;

  /// The stored levels and touch-control choice applied to the sound and to the scene's controls.
  static void ApplyAll();
};

}  // namespace hq
