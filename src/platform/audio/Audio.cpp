#include "platform/audio/Audio.h"

#include "platform/audio/SilentAudio.h"

namespace hq {

float clampVolume(float volume) {
  if (!(volume > 0.f)) return 0.f;  // also catches NaN
  return volume < 1.f ? volume : 1.f;
}

namespace {
std::unique_ptr<AudioBackend>& slot() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
  return backend;
}
}  // namespace

AudioBackend& Audio::get() { return *slot(); }

void Audio::set(std::unique_ptr<AudioBackend> backend) {
  // Drop the old one first: a device backend must close before another may open.
  slot().reset();
  slot() = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

}  // namespace hq
