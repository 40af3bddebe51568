#include "platform/input/InputRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/app/Log.h"
#include "platform/input/InputScript.h"

namespace hq {
namespace {

constexpr int kFramesPerSecond = 60;
// Times are cut (never rounded up) to microseconds: an event written a hair after its frame's start
// would be fed one frame late.
constexpr double kMicro = 1e6;
// The script names, the first five known to level scripts, the rest to menu scripts only.
constexpr int kLevelNames = 5;
constexpr std::array<const char*, 9> kScriptNames = {"left",  "right", "down",   "jump", "fire",
                                                     "enter", "up",    "escape", "pause"};

}  // namespace

InputRecorder::InputRecorder(bool menuKeys) : menuKeys_(menuKeys) {}

InputRecorder::~InputRecorder() { close(); }

bool InputRecorder::open(const std::string& path, std::string* error) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  text_ = menuKeys_ ? "# Keys recorded by hopquill from the menu: replay with 'sim --from-menu --input'.\n"
                    : "# Keys recorded by hopquill: replay with '--input' or 'sim --input'.\n";
  flushed_ = 0;
  frame_ = -1;
  held_.fill(0);
  failed_ = false;
  // The header goes out at once: a file that opens but takes nothing (a full disk) is refused now,
  // not found empty after a level played.
  if (!file_ || !flush()) {
    if (error) *error = "cannot write " + path + " (" + std::strerror(errno) + ")";
    if (file_) std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
}

void InputRecorder::onFrame() {
  ++frame_;
  if (!file_ || flush() || failed_) return;
  failed_ = true;  // said once: a full disk stays full
  Log::warning(std::string("Recording could not be written: ") + std::strerror(errno));
}

bool InputRecorder::flush() {
  if (!file_) return false;
  if (flushed_ == text_.size()) return true;
  // A line per key change is a few a second: written at once, so a crash keeps what was played.
  const size_t n = text_.size() - flushed_;
  const bool ok = std::fwrite(text_.data() + flushed_, 1, n, file_) == n && std::fflush(file_) == 0;
  flushed_ = text_.size();
  return ok;
}

void InputRecorder::onKey(Key k, bool down) {
  if (!file_) return;
  const KeyBindings defaults = KeyBindings::defaults();
  const KeyBindings::ActionMask does = Input::bindings().actionsFor(k);
  if (does == 0) return;  // a key that drives nothing changes nothing in a replay
  const int names = menuKeys_ ? static_cast<int>(kScriptNames.size()) : kLevelNames;
  int name = -1;
  for (int i = 0; i < names && name < 0; ++i) {
    const auto scriptKey = InputScript::menuKeyForName(kScriptNames[i]);
    if (scriptKey && defaults.actionsFor(*scriptKey) == does) name = i;
  }
  if (name < 0) {
    if (!warned_[static_cast<int>(k)])
      Log::warning(std::string("Recording leaves out key '") + keyName(k) + "': the input script has no key for it");
    warned_[static_cast<int>(k)] = true;
    return;
  }
  int& held = held_[name];
  // Two keys doing the same are one script key: down with the first, up with the last.
  if (down && held++ > 0) return;
  if (!down && (held == 0 || --held > 0)) return;
  char line[64];
  const double t = std::floor(static_cast<double>(std::max(frame_, 0)) / kFramesPerSecond * kMicro) / kMicro;
  std::snprintf(line, sizeof line, "%.6f %s %s\n", t, down ? "down" : "up", kScriptNames[name]);
  text_ += line;
}

void InputRecorder::close() {
  if (!file_) return;
  flush();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace hq
