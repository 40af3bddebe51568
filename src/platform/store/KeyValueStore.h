#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hq {

/// A stored value keeps the type it was written with.
using StoreValue = std::variant<int, float, std::string>;

/// One key and its value, as listed by KeyValueStore::entries().
struct StoreEntry {
  std::string key;   ///< the key, compared bytewise
  StoreValue value;  ///< its typed value
  /// Same key and same value of the same type.
  bool operator==(const StoreEntry&) const = default;
};

/// The persistent settings store: string keys with int, float or string values in an SQLite file.
/// Writes collect in an open transaction that flush() commits; a crash loses at most what was not
/// flushed. A file that is not a readable store is moved aside and a fresh one started; a good store that
/// cannot be written (or may not be read) is left alone and the game runs from a temporary copy of it
/// (or an empty temporary store). Main thread only.
class KeyValueStore {
 public:
  /// A closed store: reads give defaults, writes are dropped.
  KeyValueStore();
  /// Closes (and so flushes) the store.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// Opens the store file (":memory:" for a throwaway store), closing any open one first. True when
  /// the requested store is in use, possibly fresh after moving an unreadable file aside; false when
  /// it fell back to a temporary in-memory store (the reason is logged). The store is usable either way.
  bool open(const std::string& path);
  /// Flushes and closes; afterwards the store behaves as never opened.
  void close();
  /// True between open() and close().
  bool isOpen() const;
  /// True when writes reach the requested location (false when closed or fallen back to memory).
  bool isPersistent() const;
  /// The path given to the last open().
  const std::string& path() const;
  /// Empty while writes reach the requested file (or the store is a throwaway one by request); after a
  /// fall-back to a temporary store, one short sentence for the player saying progress is not kept.
  const std::string& notice() const;

  /// The int under `key`, or `def` when absent or of another type.
  int getInt(std::string_view key, int def = 0) const;
  /// The float under `key`, or `def` when absent or of another type.
  float getFloat(std::string_view key, float def = 0.f) const;
  /// The string under `key`, or `def` when absent or of another type.
  std::string getString(std::string_view key, std::string def = "") const;
  /// The value under `key` with its type, nothing when absent.
  std::optional<StoreValue> get(std::string_view key) const;
  /// True when any value is stored under `key`.
  bool hasKey(std::string_view key) const;

  /// Stores an int under `key`, replacing a value of any type.
  void setInt(std::string_view key, int value);
  /// Stores a float under `key`, replacing a value of any type.
  void setFloat(std::string_view key, float value);
  /// Stores a string under `key`, replacing a value of any type.
  void setString(std::string_view key, std::string_view value);
  /// Removes `key` if present.
  void deleteKey(std::string_view key);
  /// Removes every key.
  void deleteAll();

  /// Commits the writes since the last flush to disk; nothing to do (and true) when there are none.
  bool flush();
  /// True when some write has not been flushed yet.
  bool hasUnflushedChanges() const;
  /// Every key with its value, sorted by key.
  std::vector<StoreEntry> entries() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hq
