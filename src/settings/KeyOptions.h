#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/PadBindings.h"

namespace hq {

/// The player's keys, one stored text per action: "KEYS_JUMP" = "space,up" (key names joined by commas).
class KeyOptions {
 public:
  /// Store key of an action's keys ("KEYS_JUMP").
  static std::string storeKey(Action a);
  /// Key names joined by commas, in the order given ("space,up"); "" for none.
  static std::string format(const std::vector<Key>& keys);
  /// The keys of a stored text; nothing when a name is not a key or the text is not a plain list.
  /// An empty text is no keys.
  static std::optional<std::vector<Key>> parse(std::string_view text);

  /// The stored keys over the defaults. Anything malformed, or a table that leaves Pause, Back or
  /// Confirm without a key, is refused with a log line and the defaults come back whole.
  static KeyBindings Load();
  /// Stores every action's keys and flushes: the player set them by hand.
  static void Save(const KeyBindings& b);

  /// Actions that always keep at least one key, so the menus and the pause panel stay reachable.
  static bool mustKeepAKey(Action a);
  /// Gives `a` the single key `k`, taking `k` from the other actions (Pause and Back may share one).
  /// Refused, with the sentence for the player and `b` untouched, when that would take the last key of an
  /// action that must keep one, or when the window keeps `k` for itself.
  static std::optional<std::string> Rebind(KeyBindings& b, Action a, Key k);
  /// The player's pad buttons from the store, by PadBindings::load's rules; text of another type is as wrong
  /// as a bad name.
  static PadBindings LoadPad();
  /// Stores every action's pad buttons and flushes.
  static void SavePad(const PadBindings& b);
  /// Gives `a` the single button `btn`, as Rebind does for keys. A button may also keep a menu action when the
  /// other is a play action (A jumps and confirms, B fires and goes back).
  static std::optional<std::string> RebindPad(PadBindings& b, Action a, PadButton btn);
  /// The label of a pad button for the controls page ("A", "START", "D-LEFT").
  static std::string label(PadButton b);
  /// The upper-case label of a key for the controls page ("SPACE").
  static std::string label(Key k);
  /// The upper-case label of an action ("JUMP").
  static std::string label(Action a);
};

}  // namespace hq
