/*
 * Passes each log line to a capture buffer, stderr and a sink, as far as each is enabled. write()
 * stores the line and copies the settings under one mutex, then echoes and calls the sink after
 * releasing it, so a sink may change the log settings without deadlocking.
 */
#include "platform/app/Log.h"

#include <cstdio>
#include <mutex>

namespace hq {
namespace {

struct LogState {
  std::mutex mutex;
  bool capture = false;
  bool echo = true;
  std::vector<LogLine> lines;
  std::function<void(LogLevel, std::string_view)> sink;
};

// Never destroyed: objects torn down at exit may still want to log.
LogState& state() {
  static LogState* s = new LogState;
  return *s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "info";
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::function<void(LogLevel, std::string_view)> sink;
  bool echo = false;
  {
    std::lock_guard lock(s.mutex);
    // The text is copied because the view may not outlive the call.
    if (s.capture) s.lines.push_back({level, std::string(text)});
    echo = s.echo;
    sink = s.sink;
  }
  if (echo) {
    // One write per line so lines from two threads never interleave mid-line.
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  // Runs on the logging thread, so two threads can be inside the sink at once, and a sink just
  // replaced may still receive this line.
  if (sink) sink(level, text);
}

void Log::setCapture(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.capture = on;
}

std::vector<LogLine> Log::captured() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.lines;
}

void Log::clearCaptured() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

void Log::setEcho(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

void Log::setSink(std::function<void(LogLevel, std::string_view)> sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

}  // namespace hq
