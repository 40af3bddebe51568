/*
 * Plays sound only on paper: starting a clip sets its timing and appends to the log, and nothing
 * moves until update() is called. That call advances the clock, then the music position, then the
 * time left to each effect, dropping effects that have run out. Volumes never affect timing.
 */
#include "platform/audio/SilentAudio.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace hq {

void SilentAudio::playMusic(AudioClipPtr clip, bool loop) {
  music_ = std::move(clip);
  musicLoop_ = loop;
  musicPaused_ = false;
  musicTime_ = 0;
  // A clip without frames has nothing to sound, just as on a device.
  musicPlaying_ = music_ && music_->frames() > 0;
  if (musicPlaying_) log_.push_back({SoundRecord::Kind::Music, music_->name, clock_, musicVolume_});
}

void SilentAudio::stopMusic() {
  musicPlaying_ = false;
  musicPaused_ = false;
  musicTime_ = 0;
}

void SilentAudio::pauseMusic() {
  // Pausing without playing music does nothing, so a later playMusic() or stopMusic() finds no
  // stale pause.
  if (musicPlaying_) musicPaused_ = true;
}

void SilentAudio::resumeMusic() { musicPaused_ = false; }

void SilentAudio::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }

int SilentAudio::playEffect(AudioClipPtr clip, float volume) {
  if (!clip || clip->frames() == 0) return 0;
  const int handle = nextHandle_;
  // Wraps from INT_MAX to 1, because 0 is the result for a clip that cannot play.
  nextHandle_ = nextHandle_ == INT_MAX ? 1 : nextHandle_ + 1;
  const float v = clampVolume(volume);
  effects_.push_back({handle, static_cast<double>(clip->length())});
  log_.push_back({SoundRecord::Kind::Effect, clip->name, clock_, v});
  return handle;
}

void SilentAudio::stopEffect(int handle) {
  std::erase_if(effects_, [handle](const Effect& e) { return e.handle == handle; });
}

bool SilentAudio::isEffectPlaying(int handle) const {
  return std::any_of(effects_.begin(), effects_.end(), [handle](const Effect& e) { return e.handle == handle; });
}

void SilentAudio::update(float realDt) {
  // The negated comparison also rejects NaN, which would otherwise poison the clock for good.
  if (!(realDt > 0.f) || !std::isfinite(realDt)) return;
  const double dt = realDt;
  clock_ += dt;

  if (musicPlaying_ && !musicPaused_) {
    const double length = music_->length();
    musicTime_ += dt;
    if (musicTime_ >= length) {
      if (musicLoop_) {
        // Keeps the overshoot: in a 2 s loop, 1.9 s plus a 0.3 s step lands at 0.2 s.
        musicTime_ = std::fmod(musicTime_, length);
      } else {
        musicPlaying_ = false;
        musicTime_ = 0;
      }
    }
  }

  for (Effect& e : effects_) e.remaining -= dt;
  std::erase_if(effects_, [](const Effect& e) { return e.remaining <= 0; });
}

}  // namespace hq
