#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hq {

/// Severity of a log line; the text itself never carries it.
enum class LogLevel { Info, Warning, Error };

/// Lower-case name of a level ("info", "warning", "error") for machine-readable output.
const char* logLevelName(LogLevel level);

/// One line kept by the capture buffer.
struct LogLine {
  LogLevel level = LogLevel::Info;  ///< severity
  std::string text;                 ///< exactly the text that was logged
};

/// The debug log: plain lines with no prefixes, echoed to stderr and optionally captured. Thread-safe.
class Log {
 public:
  /// Logs a plain line.
  static void info(std::string_view text);
  /// Logs a warning line.
  static void warning(std::string_view text);
  /// Logs an error line.
  static void error(std::string_view text);
  /// Logs a line at the given level.
  static void write(LogLevel level, std::string_view text);

  /// Starts or stops keeping lines in memory (off by default); stopping keeps what was captured.
  static void setCapture(bool on);
  /// Captured lines in the order they were logged.
  static std::vector<LogLine> captured();
  /// Forgets every captured line.
  static void clearCaptured();
  /// Turns the stderr echo on or off (on by default).
  static void setEcho(bool on);
  /// Extra receiver of every line, called after capture and echo; an empty function removes it.
  static void setSink(std::function<void(LogLevel, std::string_view)> sink);
};

}  // namespace hq
