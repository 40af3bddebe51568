#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"

namespace hq {

/// The buttons of a standard gamepad, in SDL's game-controller order (the face buttons by their
/// Xbox labels: A is the bottom one).
enum class PadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count,  ///< number of buttons, not a button
};
/// Number of pad buttons.
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

/// SDL's name of a button ("a", "start", "leftshoulder", "dpup"); "unknown" out of range.
const char* padButtonName(PadButton b);
/// The button with this name, if any.
std::optional<PadButton> padButtonFromName(std::string_view name);

/// Which gamepad buttons trigger which actions. The sticks are not in it: the left stick always steers.
/// Stored as one text per action, "PAD_JUMP" = "a", "PAD_FIRE" = "b,x", "" for no button.
class PadBindings {
 public:
  using ActionMask = KeyBindings::ActionMask;
  /// Reads a stored value; nothing when the key is not in the store.
  using Reader = std::function<std::optional<std::string>(const std::string& key)>;
  /// Writes one stored value.
  using Writer = std::function<void(const std::string& key, const std::string& value)>;

  /// A jumps and confirms, B fires and goes back, X fires, Start pauses, the d-pad steers.
  static PadBindings defaults();

  /// Makes `b` trigger `a` as well.
  void bind(PadButton b, Action a);
  /// Stops `b` triggering `a`.
  void unbind(PadButton b, Action a);
  /// Removes every button of `a`.
  void clearAction(Action a);
  /// Whether `b` triggers `a`.
  bool isBound(PadButton b, Action a) const;
  /// The actions `b` triggers.
  ActionMask actionsFor(PadButton b) const;
  /// The buttons that trigger `a`, in PadButton order.
  std::vector<PadButton> buttonsFor(Action a) const;
  /// Same buttons for the same actions.
  bool operator==(const PadBindings&) const = default;

  /// The store key of an action's buttons: "PAD_" and the action's name in capitals.
  static std::string storeKey(Action a);
  /// The stored text of an action's buttons: names joined by commas, "" for none.
  std::string storedText(Action a) const;
  /// The buttons of a stored text (blanks around names allowed); nothing, with `error` set, for a bad one.
  static std::optional<std::vector<PadButton>> parseButtons(std::string_view text, std::string* error = nullptr);
  /// The table in the store; actions without a stored value keep their default buttons. Any malformed
  /// value, or a table that leaves Pause, Back or Confirm without a button, gives the whole default table
  /// and a log line, so a bad edit never leaves a pad half bound or locked out of the menus.
  static PadBindings load(const Reader& read);
  /// Writes every action's buttons.
  void save(const Writer& write) const;

 private:
  std::array<ActionMask, kPadButtonCount> masks_{};
};

}  // namespace hq
