#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace hq {

/// The process's persistent settings store (opened once at start-up; in memory until then).
class Prefs {
 public:
  /// The store every gameplay setting lives in.
  static KeyValueStore& store();
  /// Opens the store file in the data folder (or `path`), replacing the in-memory one.
  static bool open(const std::string& path);
  /// Closes the file (flushing it) and starts an empty in-memory store.
  static void resetToMemory();

  /// True when the store fell back to a temporary one: what the player does now is not kept.
  static bool cannotSave();
  /// The sentence to show the player about it, handed out once per opened store; empty afterwards
  /// and when all is well.
  static std::string takeNotice();

  /// A whole decimal number in the int range from stored text (the level in "PLAYER_STATE"); nothing,
  /// with a log line naming `key`, for anything else.
  static std::optional<int> parseStoredInt(std::string_view text, std::string_view key);
};

}  // namespace hq
