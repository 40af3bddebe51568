#pragma once
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace hq {

/// One sound that started on the silent backend.
struct SoundRecord {
  enum class Kind { Music, Effect };
  Kind kind = Kind::Effect;  ///< music channel or one-shot effect
  std::string name;          ///< the clip's name
  double time = 0;           ///< virtual clock (seconds of update time) when it started
  float volume = 1.f;        ///< effect volume, or the music volume at that moment
};

/// Audio without a device: the same state machine on a virtual clock that only update() advances.
/// Keeps a log of what started, so tests and the headless simulation can check what would have sounded.
class SilentAudio final : public AudioBackend {
 public:
  void playMusic(AudioClipPtr clip, bool loop = true) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  AudioClipPtr currentMusic() const override { return music_; }
  bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
  bool isMusicPaused() const override { return musicPaused_; }
  float musicTime() const override { return static_cast<float>(musicTime_); }

  int playEffect(AudioClipPtr clip, float volume = 1.f) override;
  void stopEffect(int handle) override;
  void stopAllEffects() override { effects_.clear(); }
  bool isEffectPlaying(int handle) const override;
  int activeEffects() const override { return static_cast<int>(effects_.size()); }

  void setMasterVolume(float volume) override { masterVolume_ = clampVolume(volume); }
  float masterVolume() const override { return masterVolume_; }

  void update(float realDt) override;

  /// Seconds of update time since this backend was made.
  double clock() const { return clock_; }
  /// Whether the current music loops.
  bool musicLoops() const { return musicLoop_; }
  /// Every sound started so far, oldest first.
  const std::vector<SoundRecord>& log() const { return log_; }
  /// Forgets the log (state is kept).
  void clearLog() { log_.clear(); }

 private:
  struct Effect {
    int handle;
    double remaining;  // seconds still to sound
  };

  AudioClipPtr music_;
  bool musicLoop_ = true;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  double musicTime_ = 0;
  float musicVolume_ = 1.f;
  float masterVolume_ = 1.f;
  double clock_ = 0;
  int nextHandle_ = 1;
  std::vector<Effect> effects_;
  std::vector<SoundRecord> log_;
};

}  // namespace hq
