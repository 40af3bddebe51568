#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hq {

struct AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A sound in memory: interleaved signed 16-bit PCM. Effects and music tracks are both clips.
/// A clip may also be made ahead of its samples (see later()): its name and length are known at once and the
/// samples are made the first time a backend that plays them asks through pcm(), so a silent run never makes any.
struct AudioClip {
  static constexpr int kSampleRate = 44100;  ///< every generated clip uses this rate

  std::string name;                   ///< the name the content module serves it under
  int channels = 1;                   ///< 1 = mono, 2 = stereo
  int sampleRate = kSampleRate;       ///< frames per second
  std::vector<std::int16_t> samples;  ///< interleaved frames; stays empty in a clip made by later()

  /// A clip of `frames` frames whose samples come from `make` on the first pcm(); the made clip's samples are
  /// used as they are, so its shape should match the one given here.
  static AudioClipPtr later(std::string name, int channels, int sampleRate, size_t frames,
                            std::function<AudioClipPtr()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->sampleRate = sampleRate;
    clip->later_ = std::make_shared<Later>();
    clip->later_->frames = frames;
    clip->later_->make = std::move(make);
    return clip;
  }

  /// Number of frames (samples per channel).
  size_t frames() const {
    if (later_) return later_->frames;
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
  /// Length in seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.f; }

  /// The interleaved samples, made now when they come later; safe to call from several threads at once.
  const std::vector<std::int16_t>& pcm() const {
    if (!later_) return samples;
    std::call_once(later_->once, [this] {
      later_->made = later_->make ? later_->make() : nullptr;
      later_->make = nullptr;
      later_->ready.store(true, std::memory_order_release);
    });
    static const std::vector<std::int16_t> kNone;
    return later_->made ? later_->made->pcm() : kNone;
  }
  /// False only for a clip made by later() whose samples have not been made yet.
  bool ready() const { return !later_ || later_->ready.load(std::memory_order_acquire); }

 private:
  struct Later {
    size_t frames = 0;
    std::once_flag once;
    std::function<AudioClipPtr()> make;
    AudioClipPtr made;
    std::atomic<bool> ready{false};
  };
  std::shared_ptr<Later> later_;
};

}  // namespace hq
