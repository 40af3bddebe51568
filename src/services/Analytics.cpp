/*
 * Appends each event as a JSON line to the file chosen with `SetFile`, and drops events while no
 * file is set.
 */
#include "services/Analytics.h"

#include <chrono>

#include "platform/app/EventFile.h"
#include "platform/app/Json.h"
#include "platform/app/Log.h"

namespace hq {
namespace {

std::string& file() {
  static std::string path;
  return path;
}

}  // namespace

void Analytics::SetFile(std::string path) { file() = std::move(path); }
const std::string& Analytics::File() { return file(); }

void Analytics::LogEvent(std::string_view name) {
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (file().empty()) return;
  // An indent of -1 keeps the object on one line, and the replace handler substitutes invalid
  // UTF-8 instead of throwing.
  const std::string line = Json{{"event", name}, {"time", now}}.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string error;
  if (!EventFile::appendLine(file(), line, &error)) Log::warning("Analytics event not recorded: " + error);
}

}  // namespace hq
