// What a frame pays for sound: the silent backend's bookkeeping and the device backend's first play of
// a clip, when it is converted to the device format.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/SdlAudio.h"
#include "platform/audio/SilentAudio.h"

namespace {

std::shared_ptr<hq::AudioClip> tone(double seconds, int channels) {
  auto clip = std::make_shared<hq::AudioClip>();
  clip->name = "tone";
  clip->channels = channels;
  clip->samples.resize(static_cast<size_t>(seconds * hq::AudioClip::kSampleRate) * static_cast<size_t>(channels));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
  return clip;
}

void BM_SilentFrameWithEffects(benchmark::State& state) {
  hq::SilentAudio audio;
  auto music = tone(10, 1);
  auto fx = tone(0.3, 1);
  audio.playMusic(music);
  const int live = static_cast<int>(state.range(0));
  for (auto _ : state) {
    while (audio.activeEffects() < live) audio.playEffect(fx);
    audio.update(1.f / 60.f);
    if (audio.log().size() > 4096) audio.clearLog();
  }
}
BENCHMARK(BM_SilentFrameWithEffects)->Arg(4)->Arg(24);

// First play of a mono clip of range(0) seconds; the converted copy is dropped each round.
void BM_DeviceFirstPlay(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = hq::SdlAudio::create();
  if (!audio) {
    state.SkipWithError("no sound device");
    return;
  }
  const double seconds = static_cast<double>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto clip = tone(seconds, 1);
    state.ResumeTiming();
    audio->playMusic(clip);
    state.PauseTiming();
    audio->playMusic(nullptr);
    clip.reset();
    audio->update(0.f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeviceFirstPlay)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

// Playing a clip that is already converted.
void BM_DeviceCachedEffect(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = hq::SdlAudio::create();
  if (!audio) {
    state.SkipWithError("no sound device");
    return;
  }
  auto fx = tone(0.3, 1);
  audio->playEffect(fx);
  for (auto _ : state) benchmark::DoNotOptimize(audio->playEffect(fx));
}
BENCHMARK(BM_DeviceCachedEffect)->Unit(benchmark::kMicrosecond);

}  // namespace
