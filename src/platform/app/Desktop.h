#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hq {

/// Desktop-session facilities: installed applications and notification bubbles.
class Desktop {
 public:
  /// The XDG data folders, most important first: $XDG_DATA_HOME (or ~/.local/share), then
  /// $XDG_DATA_DIRS (or /usr/local/share:/usr/share); relative entries are ignored.
  static std::vector<std::string> dataDirs();
  /// True when an "applications/<id>.desktop" entry exists in one of dataDirs(). An identifier
  /// that could name anything outside that folder is never installed.
  static bool isApplicationInstalled(std::string_view id);
  /// True for a name usable as one file name: 1 to 128 bytes, no "/", "\\", "..", or control bytes.
  static bool isSafeFileName(std::string_view name);

  /// Shows a bubble through the session's freedesktop notification service, on a helper thread so
  /// the game never waits; when there is no session bus or the call fails, one log line says so.
  static void notify(const std::string& title, const std::string& body);
  /// The same call, blocking; false with `error` filled when no bubble could be asked for.
  static bool notifyNow(const std::string& title, const std::string& body, std::string* error);
};

}  // namespace hq
