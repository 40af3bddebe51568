#pragma once
#include <array>
#include <optional>
#include <string>

#include "flow/OptionsPanel.h"
#include "platform/input/Input.h"
#include "platform/input/PadBindings.h"

namespace hq {

class UiText;

/// "ControlsGUI": the key of every action. Choose one and press a key to give it that key (Escape
/// cancels); reset brings the default keys back. Kept in the store and used at once.
class ControlsPanel : public SettingsPage {
 public:
  std::array<Ref<UiText>, kActionCount> keyLabels;
  /// The pad buttons of every action.
  std::array<Ref<UiText>, kActionCount> padLabels;
  /// A line for what the player must know: waiting for a key, or why a key was refused.
  Ref<UiText> message;

  /// Waits for the next key for `a`.
  void Choose(Action a);
  /// Waits for the next pad button for `a`.
  void ChoosePad(Action a);
  /// The default keys and pad buttons, stored and in use.
  void ResetToDefaults();
  /// The action waiting for a key, if any.
  std::optional<Action> waiting() const { return waiting_; }
  /// The action waiting for a pad button, if any.
  std::optional<Action> waitingPad() const { return waitingPad_; }
  void HandleKeys() override;
  void Refresh() override;
  /// A page closed while waiting forgets the wait.
  void onDisable() override {
    waiting_.reset();
    waitingPad_.reset();
  }

 private:
  void take(Key k);
  void takePad(PadButton b);
  void handlePadWait();
  void cancel();
  void say(const std::string& text);
  std::optional<Action> waiting_, waitingPad_;
  // Buttons already held when the wait began (the A that chose the row) are not the answer.
  uint32_t padHeldBefore_ = 0;
};

}  // namespace hq
