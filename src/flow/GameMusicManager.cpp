#include "flow/GameMusicManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"

namespace hq {

void GameMusicManager::awake() {
  step("PlaySavedClip", [this] { PlaySavedClip(); });
  step("DisablePlayerProtected", [this] { DisablePlayerProtected(); });
  step("PlayLevelClearSound", [this] { PlayLevelClearSound(); });
  // Registered on creation rather than at the first frame, so play can start in the same frame.
  audioSource = Ref<AudioSource>(getComponent<AudioSource>());
  GameManager& gm = GameManager::Instance();
  gm.MusicManager = Ref<GameMusicManager>(this);
  if (AudioSource* src = audioSource.get()) savedVolume = src->volume;
  mainClip = gm.CurrentLevel % 10 == 0 ? CastleMusic : MainMusic;
}

void GameMusicManager::start() {}

bool GameMusicManager::starMusicOn() const {
  const AudioSource* src = audioSource.get();
  return src && StarMusic.peek() && src->clip == StarMusic.peek();
}

void GameMusicManager::playOnChannel(const LazyClip& clip) {
  AudioSource* src = audioSource.get();
  if (!src) return;
  src->clip = clip.get();
  src->play();
}

void GameMusicManager::requestArea(const LazyClip& clip) {
  savedClip = clip;
  if (!starMusicOn()) playOnChannel(clip);
}

void GameMusicManager::PlayBossMusic() {
  savedClip = BossMusic;
  playOnChannel(BossMusic);
}

void GameMusicManager::PlayAudioClip(LazyClip clip) {
  savedClip = clip;
  playOnChannel(savedClip);
}

void GameMusicManager::PlayStarMusic() {
  playOnChannel(StarMusic);
  const float len = StarMusic.length();
  invoke("PlaySavedClip", len);
  invoke("DisablePlayerProtected", len);
}

void GameMusicManager::PlaySavedClip() {
  const PlayerController* pc = GameManager::Instance().playerController.get();
  if (pc && (pc->isDead || pc->levelFinished)) return;
  playOnChannel(savedClip);
}

void GameMusicManager::DisablePlayerProtected() {
  if (PlayerController* pc = GameManager::Instance().playerController.get()) pc->DisableProtectedByStar();
}

void GameMusicManager::MuteMusic(bool mute) {
  AudioSource* src = audioSource.get();
  if (!src) return;
  if (mute) {
    if (src->volume > 0) savedVolume = src->volume;
    src->setVolume(0);
  } else {
    src->setVolume(savedVolume);
  }
}

void GameMusicManager::PlayFlagDownSound() {
  PlayClip(flagDownClip);
  invoke("PlayLevelClearSound", flagDownClip.length());
}

void GameMusicManager::PlayClip(const LazyClip& lazy) {
  const AudioClipPtr clip = lazy.get();
  if (!clip) return;
  GameObject& o = world().createObject("Temporary AudioSource");
  auto* src = o.addComponent<AudioSource>();
  src->clip = clip;
  src->play();
  world().destroy(o, clip->length());
}

void SoundsManager::PlayButtonClick() {
  if (AudioSource* s = ButtonClick.get()) s->play();
}

}  // namespace hq
