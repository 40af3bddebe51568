#pragma once
#include <cstddef>

// Written by hq_sound_catalogue when the game is built, from the synthesised clips; read by SoundCatalogue.cpp.
namespace hq::content::catalogue {

/// What playing a clip needs to know before its samples exist.
struct ClipShape {
  const char* name;
  bool music;
  int channels;
  int sampleRate;
  std::size_t frames;
};

extern const ClipShape kClips[];
extern const std::size_t kClipCount;

}  // namespace hq::content::catalogue
