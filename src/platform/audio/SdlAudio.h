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
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playMusic(AudioClipPtr clip, bool loop = true) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  float musicVolume() const override;
  AudioClipPtr currentMusic() const override;
  bool isMusicPlaying() const override;
  bool isMusicPaused() const override;
  float musicTime() const override;

  int playEffect(AudioClipPtr clip, float volume = 1.f) override;
  void stopEffect(int handle) override;
  void stopAllEffects() override;
  bool isEffectPlaying(int handle) const override;
  int activeEffects() const override;

  void setMasterVolume(float volume) override;
  float masterVolume() const override;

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
