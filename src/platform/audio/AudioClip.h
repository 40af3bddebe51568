#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hq {

/// A sound in memory: interleaved signed 16-bit PCM. Effects and music tracks are both clips.
struct AudioClip {
  static constexpr int kSampleRate = 44100;  ///< every generated clip uses this rate

  std::string name;                   ///< the name the content module serves it under
  int channels = 1;                   ///< 1 = mono, 2 = stereo
  int sampleRate = kSampleRate;       ///< frames per second
  std::vector<std::int16_t> samples;  ///< interleaved frames

  /// Number of frames (samples per channel).
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  /// Length in seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hq
