#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"

namespace hq {

/// Sound output: one music channel that may loop, plus one-shot effects that overlap freely.
/// Volumes are clamped to 0..1 (NaN counts as 0). Used from the main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Puts `clip` on the music channel and starts it from the beginning; null stops the music and forgets it.
  virtual void playMusic(AudioClipPtr clip, bool loop = true) = 0;
  /// Stops the music and rewinds it; the clip stays current.
  virtual void stopMusic() = 0;
  /// Holds the music where it is; does nothing unless it is playing.
  virtual void pauseMusic() = 0;
  /// Continues paused music; does nothing unless it is paused.
  virtual void resumeMusic() = 0;
  /// Sets the music channel's own volume (0..1); effects are not affected.
  virtual void setMusicVolume(float volume) = 0;
  /// The music channel's volume as last set (1 at start).
  virtual float musicVolume() const = 0;
  /// The clip on the music channel, or null before any music was played.
  virtual AudioClipPtr currentMusic() const = 0;
  /// True while the music is sounding (false when stopped, paused or finished).
  virtual bool isMusicPlaying() const = 0;
  /// True while the music is paused.
  virtual bool isMusicPaused() const = 0;
  /// Seconds into the current pass of the track (0 when stopped or finished).
  virtual float musicTime() const = 0;

  /// Plays `clip` once at `volume` (0..1) beside everything else; returns its handle, 0 if nothing plays.
  virtual int playEffect(AudioClipPtr clip, float volume = 1.f) = 0;
  /// Cuts one effect short; stale or unknown handles are ignored.
  virtual void stopEffect(int handle) = 0;
  /// Cuts every effect short; the music carries on.
  virtual void stopAllEffects() = 0;
  /// True while the effect with this handle is still sounding.
  virtual bool isEffectPlaying(int handle) const = 0;
  /// Number of effects sounding right now.
  virtual int activeEffects() const = 0;

  /// Scales everything heard, music and effects alike (0..1); the sound switch sets 0 or 1.
  virtual void setMasterVolume(float volume) = 0;
  /// The master volume as last set (1 at start).
  virtual float masterVolume() const = 0;

  /// The player's music level from the options (0..1): scales the music channel's own volume.
  virtual void setMusicLevel(float level) = 0;
  /// The music level as last set (1 at start).
  virtual float musicLevel() const = 0;
  /// The player's effects level from the options (0..1): scales every effect, those sounding too.
  virtual void setEffectsLevel(float level) = 0;
  /// The effects level as last set (1 at start).
  virtual float effectsLevel() const = 0;

  /// Once per frame with the real (unscaled) seconds since the last call; retires finished sounds.
  virtual void update(float realDt) = 0;
};

/// Clamps a requested volume to 0..1; NaN becomes 0.
float clampVolume(float volume);

/// The process-wide audio backend; silent until a device is installed.
class Audio {
 public:
  /// The current backend (a silent one unless another was installed).
  static AudioBackend& get();
  /// Installs `backend`; null puts a fresh silent backend back.
  static void set(std::unique_ptr<AudioBackend> backend);
  /// Tries to open the sound device and installs it; on failure installs a silent backend, logs why and
  /// returns false.
  static bool openDevice();
};

}  // namespace hq
