#pragma once
#include <array>
#include <optional>
#include <string>

#include "flow/OptionsPanel.h"
#include "platform/input/Input.h"

namespace hq {

class UiText;

/// "ControlsGUI": the key of every action. Choose one and press a key to give it that key (Escape
/// cancels); reset brings the default keys back. Kept in the store and used at once.
class ControlsPanel : public SettingsPage {
 public:
  std::array<Ref<UiText>, kActionCount> keyLabels;
  /// A line for what the player must know: waiting for a key, or why a key was refused.
  Ref<UiText> message;

  /// Waits for the next key for `a`.
  void Choose(Action a);
  /// The default keys, stored and in use.
  void ResetToDefaults();
  /// The action waiting for a key, if any.
  std::optional<Action> waiting() const { return waiting_; }
  void HandleKeys() override;
  void Refresh() override;
  /// A page closed while waiting forgets the wait.
  void onDisable() override { waiting_.reset(); }

 private:
  void take(Key k);
  void say(const std::string& text);
  std::optional<Action> waiting_;
};

}  // namespace hq
