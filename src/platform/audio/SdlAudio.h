#pragma once
#include <memory>
#include <string>

#include "platform/audio/Audio.h"

namespace hq {

/// Audio on the sound device through SDL_mixer: music on a reserved channel, effects on their own channels.
/// Only one may exist at a time, since the mixer is process-wide.
class SdlAudio final : public AudioBackend {
 public:
  static constexpr int kEffectChannels = 24;  ///< effects that can sound at once; the oldest gives way

  /// Opens the device at 44100 Hz stereo; null (with the reason in `error`) when it cannot be opened
  /// or another SdlAudio is open.
  static std::unique_ptr<SdlAudio> create(std::string* error = nullptr);
  /// Halts everything and closes the device.
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// Starts `clip` from the beginning on the reserved channel. A clip whose samples are not made yet is made
  /// on a worker thread and starts at the first update() after; meanwhile it counts as playing.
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
  float musicVolume() const override;
  /// The clip on the music channel, or null.
  AudioClipPtr currentMusic() const override;
  /// True while the music sounds.
  bool isMusicPlaying() const override;
  /// True while the music is paused.
  bool isMusicPaused() const override;
  /// Seconds into the current pass, as far as the mixer has got.
  float musicTime() const override;

  /// Starts a one-shot effect on a free channel, or on the oldest effect's; 0 if it cannot play.
  int playEffect(AudioClipPtr clip, float volume = 1.f) override;
  /// Cuts one effect short.
  void stopEffect(int handle) override;
  /// Cuts every effect short.
  void stopAllEffects() override;
  /// True while that effect sounds.
  bool isEffectPlaying(int handle) const override;
  /// Effects sounding now.
  int activeEffects() const override;

  /// Sets the clamped master volume.
  void setMasterVolume(float volume) override;
  /// Master volume as last set.
  float masterVolume() const override;
  /// Sets the clamped music level and applies it to the music channel.
  void setMusicLevel(float level) override;
  /// Music level as last set.
  float musicLevel() const override;
  /// Sets the clamped effects level and applies it to the effects sounding now.
  void setEffectsLevel(float level) override;
  /// Effects level as last set.
  float effectsLevel() const override;

  /// Starts music whose samples are now made, retires finished sounds and frees converted copies of clips
  /// nobody holds.
  void update(float realDt) override;

  /// Device rate actually obtained, in frames per second.
  int deviceRate() const;
  /// Device channel count actually obtained.
  int deviceChannels() const;
  /// Clips converted and held for the device right now.
  int cachedClips() const;

 private:
  struct State;
  explicit SdlAudio(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

}  // namespace hq
