#pragma once
#include "platform/audio/LazyClip.h"
#include "platform/core/GameObject.h"

namespace hq {

class AudioSource;

/// The game scene's one sound object: the looping music channel and every effect. The star music
/// interrupts the area music and hands back to the last requested one when it ends.
class GameMusicManager : public Behaviour {
 public:
  LazyClip MainMusic, CloudsMusic, UndergroundMusic, WaterMusic, CastleMusic, BossMusic, StarMusic;
  LazyClip coinClip, enemyStompClip, jumpNormalClip, jumpWaterClip, hitBlockClip, destroyBlockClip,
      mushroomAppearClip, playerGrowupClip, playerDecreaseLifeClip, shotClip, enterPipeClip, iceBlockClip,
      runningTimeClip, trampoline1Clip, trampoline2Clip, baloonClip, gameOverClip, flagDownClip, levelClearClip,
      highscoreClip, clickClip, enemyDeadClip, slidingEnemyBounceClip, enemyStoneClip, explosionClip,
      fallingBlockClip, flyingFishClip, ghostClip;
  Ref<AudioSource> audioSource;
  LazyClip savedClip;
  float savedVolume = 1;
  LazyClip mainClip;

  void awake() override;
  void start() override;

  // Music.
  void PlayMainMusic() { requestArea(MainMusic); }
  void PlayCastleMusic() { requestArea(CastleMusic); }
  void PlayCloudsMusic() { requestArea(CloudsMusic); }
  void PlayUndergroundMusic() { requestArea(UndergroundMusic); }
  void PlayWaterMusic() { requestArea(WaterMusic); }
  void PlayMainClip() { requestArea(mainClip); }
  void PlayBossMusic();
  void PlayAudioClip(LazyClip clip);
  LazyClip GetAudioClip() const { return savedClip; }
  void PlayStarMusic();
  void PlaySavedClip();
  void DisablePlayerProtected();
  void MuteMusic(bool mute);

  // Effects.
  void PlayClip(const LazyClip& clip);
  void PlayCoinSound() { PlayClip(coinClip); }
  void PlayEnemyStompSound() { PlayClip(enemyStompClip); }
  void PlayJumpNormalSound() { PlayClip(jumpNormalClip); }
  void PlayJumpWaterSound() { PlayClip(jumpWaterClip); }
  void PlayHitBlockSound() { PlayClip(hitBlockClip); }
  void PlayBlockDestroySound() { PlayClip(destroyBlockClip); }
  void PlayMushroomAppearSound() { PlayClip(mushroomAppearClip); }
  void PlayPlayerGrowupSound() { PlayClip(playerGrowupClip); }
  void PlayPlayerDecreaseSound() { PlayClip(playerDecreaseLifeClip); }
  void PlayShotSound() { PlayClip(shotClip); }
  void PlayEnterPipeSound() { PlayClip(enterPipeClip); }
  void PlayIceBlockSound() { PlayClip(iceBlockClip); }
  void PlayRunningTimeSound() { PlayClip(runningTimeClip); }
  void PlayTrampoline1Sound() { PlayClip(trampoline1Clip); }
  void PlayTrampoline2Sound() { PlayClip(trampoline2Clip); }
  void PlayBaloonSound() { PlayClip(baloonClip); }
  void PlayGameOverSound() { PlayClip(gameOverClip); }
  void PlayFlagDownSound();
  void PlayLevelClearSound() { PlayClip(levelClearClip); }
  void PlayHighscoreSound() { PlayClip(highscoreClip); }
  void PlayClickClip() { PlayClip(clickClip); }
  void PlayEnemyDeadSound() { PlayClip(enemyDeadClip); }
  void PlaySlidingEnemyBounceSound() { PlayClip(slidingEnemyBounceClip); }
  void PlayEnemyStoneSound() { PlayClip(enemyStoneClip); }
  void PlayExplosionSound() { PlayClip(explosionClip); }
  void PlayFallingBlockSound() { PlayClip(fallingBlockClip); }
  void PlayFlyingFishSound() { PlayClip(flyingFishClip); }
  void PlayGhostSound() { PlayClip(ghostClip); }

  /// True while the channel holds the star music.
  bool starMusicOn() const;

 private:
  void requestArea(const LazyClip& clip);
  void playOnChannel(const LazyClip& clip);
};

/// The menu's button-click sound.
class SoundsManager : public Behaviour {
 public:
  Ref<AudioSource> ButtonClick;
  void PlayButtonClick();
};

}  // namespace hq
