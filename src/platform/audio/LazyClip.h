#pragma once
#include <functional>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace hq {

/// A clip made on first use: generated sounds cost nothing until something plays them.
class LazyClip {
 public:
  LazyClip() = default;
  /// An already made clip.
  LazyClip(AudioClipPtr clip) : state_(std::make_shared<State>()) { state_->clip = std::move(clip); }  // NOLINT
  /// A clip made by `make` the first time it is needed.
  explicit LazyClip(std::function<AudioClipPtr()> make) : state_(std::make_shared<State>()) {
    state_->make = std::move(make);
  }
  /// The clip, making it now if needed; null when there is none.
  AudioClipPtr get() const {
    if (!state_) return nullptr;
    if (!state_->clip && state_->make) {
      state_->clip = state_->make();
      state_->make = nullptr;
    }
    return state_->clip;
  }
  /// The clip only if it has been made already (never makes it).
  AudioClipPtr peek() const { return state_ ? state_->clip : nullptr; }
  explicit operator bool() const { return state_ && (state_->clip || state_->make); }
  /// Length in seconds (makes the clip).
  float length() const {
    auto c = get();
    return c ? c->length() : 0.f;
  }

 private:
  struct State {
    AudioClipPtr clip;
    std::function<AudioClipPtr()> make;
  };
  std::shared_ptr<State> state_;
};

}  // namespace hq
