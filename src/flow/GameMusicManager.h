#pragma once
#include <array>

#include "platform/audio/LazyClip.h"
#include "platform/core/GameObject.h"
#include "registry/GameEvents.h"
#include "registry/SoundId.h"

namespace hq {

class AudioSource;

/// The game scene's one sound object: the looping music channel and every effect. The star music
/// interrupts the area music and hands back to the last requested one when it ends.
class GameMusicManager : public Behaviour, public GameListener {
 public:
  Ref<AudioSource> audioSource;
  LazyClip savedClip;
  float savedVolume = 1;

  void awake() override;
  void onDestroy() override;

  void setClip(SoundId id, LazyClip clip) { clips_[static_cast<size_t>(id)] = std::move(clip); }
  const LazyClip& clip(SoundId id) const { return clips_[static_cast<size_t>(id)]; }

  // Music.
  void PlayMainMusic() { requestArea(clip(SoundId::MainMusic)); }
  void PlayCastleMusic() { requestArea(clip(SoundId::CastleMusic)); }
  void PlayCloudsMusic() { requestArea(clip(SoundId::CloudsMusic)); }
  void PlayUndergroundMusic() { requestArea(clip(SoundId::UndergroundMusic)); }
  void PlayWaterMusic() { requestArea(clip(SoundId::WaterMusic)); }
  /// The level's own track: the castle music on every tenth level, the main music elsewhere.
  void PlayMainClip() { requestArea(clip(mainId_)); }
  void PlayBossMusic();
  void PlayAudioClip(LazyClip clip);
  LazyClip GetAudioClip() const { return savedClip; }
  void PlayStarMusic();
  void PlaySavedClip();
  void DisablePlayerProtected();
  void MuteMusic(bool mute);

  /// A one-shot effect on its own temporary source, so effects overlap freely.
  void PlaySound(SoundId id);

  /// True while the channel holds the star music.
  bool starMusicOn() const;

  // What the level tells the sound.
  void onSound(SoundId id) override { PlaySound(id); }
  void onStarPower() override { PlayStarMusic(); }
  void onMuteMusic(bool mute) override { MuteMusic(mute); }
  void onEnterBonus(Enums::BonusLevelType type) override;
  void onLeaveBonus() override { PlayMainClip(); }
  void onCheckpoint() override;
  void onRevive() override;
  void onBossFight() override { PlayBossMusic(); }

 private:
  void requestArea(const LazyClip& clip);
  void playOnChannel(const LazyClip& clip);
  void playClip(const LazyClip& clip);
  std::array<LazyClip, kSoundIdCount> clips_;
  SoundId mainId_ = SoundId::MainMusic;
};

/// The menu's button-click sound.
class SoundsManager : public Behaviour {
 public:
  Ref<AudioSource> ButtonClick;
  void PlayButtonClick();
};

}  // namespace hq
