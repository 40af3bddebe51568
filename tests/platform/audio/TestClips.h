#pragma once
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace hq::test {

// A clip of the given length filled with a plain tone, so converted copies are not all zeros.
inline std::shared_ptr<AudioClip> makeClip(const std::string& name, double seconds, int channels = 1,
                                           int rate = AudioClip::kSampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = channels;
  clip->sampleRate = rate;
  const size_t frames = static_cast<size_t>(std::lround(seconds * rate));
  clip->samples.resize(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] =
        static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i / static_cast<size_t>(channels)) * 0.05));
  return clip;
}

}  // namespace hq::test
