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
  /// Starts `clip` from the beginning; logged when it has frames.
  void playMusic(AudioClipPtr clip, bool loop = true) override;
  /// Stops and rewinds; the clip stays current.
  void stopMusic() override;
  /// Holds the music position.
  void pauseMusic() override;
  /// Continues paused music.
  void resumeMusic() override;
  /// Sets the clamped music volume.
  void setMusicVolume(float volume) override;
  /// Music volume as last set.
  float musicVolume() const override { return musicVolume_; }
  /// The clip on the music channel, or null.
  AudioClipPtr currentMusic() const override { return music_; }
  /// True while the music sounds.
  bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
  /// True while the music is paused.
  bool isMusicPaused() const override { return musicPaused_; }
  /// Seconds into the current pass.
  float musicTime() const override { return static_cast<float>(musicTime_); }

  /// Starts a one-shot effect; 0 when the clip has nothing to play.
  int playEffect(AudioClipPtr clip, float volume = 1.f) override;
  /// Cuts one effect short.
  void stopEffect(int handle) override;
  /// Cuts every effect short.
  void stopAllEffects() override { effects_.clear(); }
  /// True while that effect sounds.
  bool isEffectPlaying(int handle) const override;
  /// Effects sounding now.
  int activeEffects() const override { return static_cast<int>(effects_.size()); }

  /// Sets the clamped master volume.
  void setMasterVolume(float volume) override { masterVolume_ = clampVolume(volume); }
  /// Master volume as last set.
  float masterVolume() const override { return masterVolume_; }
  /// Sets the clamped music level.
  void setMusicLevel(float level) override { musicLevel_ = clampVolume(level); }
  /// Music level as last set.
  float musicLevel() const override { return musicLevel_; }
  /// Sets the clamped effects level.
  void setEffectsLevel(float level) override { effectsLevel_ = clampVolume(level); }
  /// Effects level as last set.
  float effectsLevel() const override { return effectsLevel_; }

  /// Advances the virtual clock and retires what has ended; bad steps are ignored.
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
  float musicLevel_ = 1.f;
  float effectsLevel_ = 1.f;
  double clock_ = 0;
  int nextHandle_ = 1;
  std::vector<Effect> effects_;
  std::vector<SoundRecord> log_;
};

}  // namespace hq
