#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hq {

/// The clip as a RIFF/WAVE file: 16-bit PCM at the clip's rate and channel count.
std::vector<std::uint8_t> encodeWav(const AudioClip& clip);
/// Writes encodeWav(clip) to `path`; false when the file cannot be written.
bool writeWav(const AudioClip& clip, const std::string& path);
/// Reads 16-bit PCM WAVE bytes (mono or stereo); nullopt for anything else or malformed input.
/// The clip's name is left empty.
std::optional<AudioClip> decodeWav(std::span<const std::uint8_t> bytes);

}  // namespace hq
