/*
 * Lets a scene object play its clip through the current audio backend. Music shares one channel,
 * so apart from play, the methods touch or report it only while that channel still holds this
 * clip. Effects are followed through the handle that play stores.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"

namespace hq {

void AudioSource::awake() {
  if (playOnAwake) play();
}

void AudioSource::onDestroy() {
  // The music channel belongs to the scene's music object only while it plays our clip.
  if (music) {
    // Null also makes the backend forget the clip, whereas stop leaves it current.
    if (Audio::get().currentMusic() == clip) Audio::get().playMusic(nullptr);
  } else if (effect_) {
    Audio::get().stopEffect(effect_);
  }
}

void AudioSource::play() {
  if (!clip) return;
  if (music) {
    Audio::get().setMusicVolume(volume);
    Audio::get().playMusic(clip, loop);
  } else {
    // Playing again overwrites the handle, so stop and isPlaying refer to the latest start.
    effect_ = Audio::get().playEffect(clip, volume);
  }
}

void AudioSource::stop() {
  if (music) {
    if (Audio::get().currentMusic() == clip) Audio::get().stopMusic();
  } else if (effect_) {
    Audio::get().stopEffect(effect_);
    effect_ = 0;
  }
}

bool AudioSource::isPlaying() const {
  if (music) return Audio::get().currentMusic() == clip && Audio::get().isMusicPlaying();
  return effect_ && Audio::get().isEffectPlaying(effect_);
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (music && Audio::get().currentMusic() == clip) Audio::get().setMusicVolume(v);
}

}  // namespace hq
