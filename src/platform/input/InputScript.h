#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

#include "platform/input/Input.h"

namespace hq {

/// One scripted key change.
struct ScriptEvent {
  double time = 0;       ///< seconds since the run started
  bool down = true;      ///< true for a press, false for a release
  Key key = Key::Space;  ///< the keyboard key it stands for
  int line = 0;          ///< 1-based line of the script it came from
  bool click = false;    ///< a press and release at (x, y) of the 1280×720 reference canvas, y up
  float x = 0, y = 0;
  /// Field-wise equality.
  bool operator==(const ScriptEvent&) const = default;
};

/// Key input for the headless simulation: lines "TIME ACTION KEY", e.g. "0.5 down jump".
/// ACTION is down or up; KEY is left, right, down, jump (Space) or fire (Z).
/// Blank lines and lines whose first non-blank character is '#' are skipped.
class InputScript {
 public:
  /// An empty script.
  InputScript() = default;

  /// Reads a script; on a bad line returns nothing and, if `error` is given, sets it to "line N: problem".
  static std::optional<InputScript> parse(std::string_view text, std::string* error = nullptr);
  /// Menu scripts also know the keys enter, escape, up and pause (P) and lines "TIME click X Y".
  static std::optional<InputScript> parse(std::string_view text, std::string* error, bool menuKeys);
  /// Reads a script file; errors are "PATH: line N: problem" or "PATH: cannot read file".
  static std::optional<InputScript> load(const std::string& path, std::string* error = nullptr);
  /// The keyboard key a script key name stands for ("jump" is Space, "fire" is Z).
  static std::optional<Key> keyForName(std::string_view name);
  /// keyForName, plus enter, escape, up and pause.
  static std::optional<Key> menuKeyForName(std::string_view name);
  /// The clicks that came due in apply() since the last call, in canvas units; the caller delivers them.
  std::vector<Vec2> takeClicks() { return std::exchange(clicks_, {}); }

  /// Feeds every not yet applied event due by `now` (seconds) into Input as key events, in time order
  /// (file order among equal times); returns how many were fed.
  size_t apply(double now);
  /// Every event has been fed.
  bool finished() const { return next_ >= events_.size(); }
  /// Starts feeding from the first event again.
  void rewind() { next_ = 0; }
  /// Events sorted by time, ties in file order.
  const std::vector<ScriptEvent>& events() const { return events_; }
  /// Time of the last event, 0 for an empty script.
  double endTime() const { return events_.empty() ? 0 : events_.back().time; }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<Vec2> clicks_;
};

}  // namespace hq
