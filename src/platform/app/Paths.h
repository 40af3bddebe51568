#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hq {

/// Where the game keeps its saved data and finds its read-only resources, plus small file helpers.
class Paths {
 public:
  /// Overrides the data folder (the --data-dir option); an empty path restores the default.
  static void setDataDir(std::string path);
  /// The data folder, created (with parents) if missing; logs a warning when it cannot be created.
  static std::string dataDir();
  /// The default data folder: $XDG_DATA_HOME/hopquill when that is an absolute path, else
  /// $HOME/.local/share/hopquill. Nothing is created.
  static std::string defaultDataDir();
  /// `name` inside dataDir().
  static std::string dataFile(std::string_view name);

  /// Overrides the resource folder; an empty path restores the search.
  static void setResourceDir(std::string path);
  /// The game's read-only `data/` folder: the override, else $HOPQUILL_DATA, else the first existing
  /// of <exe dir>/data, <exe dir>/../data, <exe dir>/../share/hopquill/data, else the source tree's
  /// data folder when built in one. Empty when none exists.
  static std::string resourceDir();
  /// Folder of the running executable, empty when unknown.
  static std::string executableDir();

  /// True when something (file or folder) exists at the path.
  static bool fileExists(const std::string& path);
  /// Replaces the file's contents all at once: writes a temporary file beside it, syncs it and
  /// renames it over the target, so readers see the old or the new bytes, never a mix.
  static bool writeFileAtomic(const std::string& path, std::string_view bytes);
  /// The whole file, or nothing when it cannot be read.
  static std::optional<std::string> readFile(const std::string& path);
};

}  // namespace hq
