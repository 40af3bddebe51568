#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"

namespace hq {

/// Plays a clip from a scene object: on the one music channel (`music` = true) or as an effect that
/// overlaps every other. Stops when its object goes away.
class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool music = false;  ///< routes to the looping music channel
  bool loop = false;   ///< music only: repeat at the end
  bool playOnAwake = false;
  float volume = 1.f;  ///< 0..1; for music, the channel's volume

  void awake() override;
  void onDestroy() override;
  /// Starts the clip from its beginning.
  void play();
  void stop();
  bool isPlaying() const;
  /// Sets the volume and applies it to what is playing.
  void setVolume(float v);

 private:
  int effect_ = 0;
};

}  // namespace hq
