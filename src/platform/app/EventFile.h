#pragma once
#include <string>
#include <string_view>

namespace hq {

/// An append-only file of text lines that a killed process never leaves with half a line: each
/// line goes out in one write() to a file opened with O_APPEND.
class EventFile {
 public:
  /// Appends `line` and a line break to the file at `path`, creating it when missing. False (and
  /// `error` filled when given) when the file cannot be opened or the write came up short.
  static bool appendLine(const std::string& path, std::string_view line, std::string* error = nullptr);
};

}  // namespace hq
