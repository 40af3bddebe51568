#pragma once
#include <string>
#include <string_view>

namespace hq {

/// The analytics service: events by name, one JSON line each ({"event":…,"time":…}) in a file.
class Analytics {
 public:
  /// Where the lines go; empty (the default) keeps events to the log only.
  static void SetFile(std::string path);
  static const std::string& File();
  /// Records one event with the current wall-clock time in seconds.
  static void LogEvent(std::string_view name);
};

}  // namespace hq
