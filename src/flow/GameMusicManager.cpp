/*
 * Drives one music channel and spawns a temporary source for each sound effect. Area requests are
 * stored in savedClip and reach the channel at once unless the star clip holds it; when that
 * clip's length has passed, a delayed step plays whatever was stored last. Events from play arrive
 * through the listener registered in awake, which must run first because it finds the audio source
 * and registers the steps that the delayed calls name.
 */
#include "flow/GameMusicManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"

namespace hq {

void GameMusicManager::awake() {
  // These names must match the strings given to invoke below, since the delayed calls are looked
  // up by name.
  step("PlaySavedClip", [this] { PlaySavedClip(); });
  step("DisablePlayerProtected", [this] { DisablePlayerProtected(); });
  step("PlayLevelClearSound", [this] { PlaySound(SoundId::LevelClear); });
  // Registered on creation rather than at the first frame, so play can start in the same frame.
  audioSource = Ref<AudioSource>(getComponent<AudioSource>());
  GameManager& gm = GameManager::Instance();
  gm.MusicManager = Ref<GameMusicManager>(this);
  // Taken before any mute, so an unmute that comes first restores the source's own volume.
  if (AudioSource* src = audioSource.get()) savedVolume = src->volume;
  mainId_ = gm.CurrentLevel % 10 == 0 ? SoundId::CastleMusic : SoundId::MainMusic;
  GameEvents::Instance().listen(*this, liveness());
}

// Undoes the listen call in awake, so no event is sent to a destroyed object.
void GameMusicManager::onDestroy() { GameEvents::Instance().forget(*this); }

// The peek test comes before the comparison because a channel without a clip would otherwise equal
// a missing star clip and count as star music.
bool GameMusicManager::starMusicOn() const {
  const AudioSource* src = audioSource.get();
  const LazyClip& star = clip(SoundId::StarMusic);
  return src && star.peek() && src->clip == star.peek();
}

void GameMusicManager::playOnChannel(const LazyClip& clip) {
  AudioSource* src = audioSource.get();
  if (!src) return;
  src->clip = clip.get();
  src->play();
}

// Saving comes first and is unconditional: a request made during the star music stays silent now
// but is what PlaySavedClip starts later.
void GameMusicManager::requestArea(const LazyClip& clip) {
  savedClip = clip;
  if (!starMusicOn()) playOnChannel(clip);
}

// Unlike an area request, this takes the channel even while the star music plays.
void GameMusicManager::PlayBossMusic() {
  savedClip = clip(SoundId::BossMusic);
  playOnChannel(savedClip);
}

void GameMusicManager::PlayAudioClip(LazyClip clip) {
  savedClip = clip;
  playOnChannel(savedClip);
}

void GameMusicManager::PlayStarMusic() {
  const LazyClip& star = clip(SoundId::StarMusic);
  playOnChannel(star);
  // Both steps wait the full clip length, so the music handover and the end of the player's
  // protection coincide.
  const float len = star.length();
  invoke("PlaySavedClip", len);
  invoke("DisablePlayerProtected", len);
}

void GameMusicManager::PlaySavedClip() {
  const PlayerController* pc = GameManager::Instance().playerController.get();
  // A delayed call can land after death or the level's end, and must not start the area music
  // again then.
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
    // A repeated mute finds the volume at 0 and keeps the earlier value; storing 0 would make the
    // later unmute silent.
    if (src->volume > 0) savedVolume = src->volume;
    src->setVolume(0);
  } else {
    src->setVolume(savedVolume);
  }
}

void GameMusicManager::PlaySound(SoundId id) {
  playClip(clip(id));
  // The flag's slide ends in the level-clear jingle.
  if (id == SoundId::FlagDown) invoke("PlayLevelClearSound", clip(id).length());
}

void GameMusicManager::playClip(const LazyClip& lazy) {
  const AudioClipPtr clip = lazy.get();
  if (!clip) return;
  GameObject& o = world().createObject("Temporary AudioSource");
  auto* src = o.addComponent<AudioSource>();
  src->clip = clip;
  src->play();
  // The object outlives the call by the clip's length, so the effect finishes before its source
  // goes.
  world().destroy(o, clip->length());
}

void GameMusicManager::onEnterBonus(Enums::BonusLevelType type) {
  switch (type) {
    case Enums::BonusLevelType::Clouds:
      PlayCloudsMusic();
      break;
    case Enums::BonusLevelType::Water:
      PlayWaterMusic();
      break;
    case Enums::BonusLevelType::Underground:
      PlayUndergroundMusic();
      break;
  }
}

void GameMusicManager::onCheckpoint() {
  // With nothing requested yet, the earlier checkpoint music stays.
  if (LazyClip c = GetAudioClip()) GameManager::Instance().checkpointMusic = c;
}

void GameMusicManager::onRevive() {
  const LazyClip& music = GameManager::Instance().checkpointMusic;
  // Music that already matches the checkpoint's plays on instead of restarting from the top.
  if (music && music.get() != GetAudioClip().get()) PlayAudioClip(music);
}

void SoundsManager::PlayButtonClick() {
  if (AudioSource* s = ButtonClick.get()) s->play();
}

}  // namespace hq
