#pragma once
#include <string>

namespace hq::content {

/// Writes every effect as DIR/<name>.wav and every track as DIR/music_<name>.wav (PCM16), creating DIR
/// if needed. On failure returns false and, when `error` is given, says which file failed and why.
bool writeAllSounds(const std::string& dir, std::string* error);

}  // namespace hq::content
