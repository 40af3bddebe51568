#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace hq {

/// Opens web and store addresses, and knows beforehand whether the desktop has a program for them, so the
/// game can say so instead of failing silently (a desktop rarely handles market: addresses).
class UrlService {
 public:
  enum class Result { Opened, NoHandler, Refused, Failed };
  /// Opens `url` through App::openUrl when a handler for its scheme is known.
  static Result open(std::string_view url);
  /// The scheme in lower case ("market"), empty when there is none.
  static std::string scheme(std::string_view url);
  /// Whether some desktop program claims the scheme (x-scheme-handler in the XDG mime lists).
  static bool hasHandler(const std::string& scheme);
  /// Replaces the handler lookup (tests, headless runs); an empty function restores the XDG lookup.
  static void setHandlerQuery(std::function<bool(const std::string&)> query);
};

}  // namespace hq
