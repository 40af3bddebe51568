#include "platform/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <future>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/app/Log.h"
#include "platform/audio/SilentAudio.h"

namespace hq {

namespace {

constexpr int kMusicChannel = 0;  // reserved, so effects never land on it
constexpr int kWantRate = AudioClip::kSampleRate;
constexpr int kWantChannels = 2;
constexpr int kBufferFrames = 1024;

bool gDeviceOpen = false;  // the mixer is process-wide: one backend at a time

// ALSA prints its own lines to stderr while SDL probes a machine without a card; we report the
// outcome in one line of our own instead. The library is shared with SDL, which loads it the same way.
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
  static const bool done = [] {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return true;
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
    if (set) set(&quietAlsa);
    return true;  // the handle stays open for as long as the handler is installed
  }();
  (void)done;
}

int mixVolume(float volume) { return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME)); }

struct ChunkFree {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

// Runs on the mixer thread for every piece of the music channel it mixes; the running byte count
// gives the play position as heard, pauses included.
void countMusicBytes(int, void*, int len, void* counter) {
  static_cast<std::atomic<std::uint64_t>*>(counter)->fetch_add(static_cast<std::uint64_t>(len),
                                                               std::memory_order_relaxed);
}

}  // namespace

struct SdlAudio::State {
  int rate = kWantRate;
  int channels = kWantChannels;
  Uint16 format = AUDIO_S16SYS;
  int frameBytes = 4;

  struct Cached {
    std::weak_ptr<const AudioClip> clip;  // tells a live clip from a new one at a reused address
    ChunkPtr chunk;
  };
  std::unordered_map<const AudioClip*, Cached> cache;

  AudioClipPtr music;
  Mix_Chunk* musicChunk = nullptr;
  bool musicLoop = true;
  bool musicPlaying = false;
  bool musicPaused = false;
  bool musicWaiting = false;  // started, but its samples are still being made
  float musicVolume = 1.f;
  float masterVolume = 1.f;
  float musicLevel = 1.f;
  float effectsLevel = 1.f;
  std::atomic<std::uint64_t> musicBytes{0};
  std::vector<std::future<void>> making;  // clips being made beside the game

  struct Slot {
    int handle = 0;  // 0 = free
    std::uint64_t started = 0;
    float volume = 1.f;
    const AudioClip* key = nullptr;
  };
  std::array<Slot, kEffectChannels> slots;
  int nextHandle = 1;
  std::uint64_t nextStart = 1;

  static int channelOf(size_t slot) { return static_cast<int>(slot) + 1; }

  float masterScale() const {
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
    return 1.f;  // the mixer applies it itself
#else
    return masterVolume;
#endif
  }

  Mix_Chunk* convert(const AudioClip& clip) const {
    if (clip.frames() == 0 || clip.channels < 1 || clip.channels > 8 || clip.sampleRate <= 0) return nullptr;
    // A clip made ahead of its samples gets them here, on its first play.
    const std::vector<std::int16_t>& pcm = clip.pcm();
    const size_t frames = pcm.size() / static_cast<size_t>(clip.channels);
    if (frames == 0) return nullptr;
    SDL_AudioCVT cvt;
    const int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format,
                                       static_cast<Uint8>(channels), rate);
    if (need < 0) return nullptr;
    const size_t inBytes = frames * static_cast<size_t>(clip.channels) * sizeof(std::int16_t);
    const size_t mult = static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1);
    if (inBytes > static_cast<size_t>(INT_MAX) / mult) return nullptr;
    auto* buffer = static_cast<Uint8*>(SDL_malloc(inBytes * mult));
    if (!buffer) return nullptr;
    std::memcpy(buffer, pcm.data(), inBytes);
    size_t outBytes = inBytes;
    if (need > 0) {
      cvt.buf = buffer;
      cvt.len = static_cast<int>(inBytes);
      if (SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(buffer);
        return nullptr;
      }
      outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    outBytes -= outBytes % static_cast<size_t>(frameBytes);
    Mix_Chunk* chunk = outBytes > 0 ? Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(outBytes)) : nullptr;
    if (!chunk) {
      SDL_free(buffer);
      return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk releases the buffer with it
    return chunk;
  }

  bool inUse(const AudioClip* key, const Mix_Chunk* chunk) const {
    if (chunk == musicChunk && musicPlaying) return true;
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i].handle != 0 && slots[i].key == key && Mix_Playing(channelOf(i))) return true;
    return false;
  }

  Mix_Chunk* chunkFor(const AudioClipPtr& clip) {
    auto it = cache.find(clip.get());
    if (it != cache.end()) {
      if (!it->second.clip.expired()) return it->second.chunk.get();
      // A dead clip's address came back with a new clip; freeing halts whatever tail still plays it.
      for (Slot& s : slots)
        if (s.key == clip.get()) s.handle = 0;
      cache.erase(it);
    }
    Mix_Chunk* chunk = convert(*clip);
    if (!chunk) return nullptr;
    cache.emplace(clip.get(), Cached{clip, ChunkPtr(chunk)});
    return chunk;
  }

  void applyMusicVolume() const { Mix_Volume(kMusicChannel, mixVolume(musicVolume * musicLevel * masterScale())); }
  void applyEffectVolumes() const {
    for (size_t i = 0; i < slots.size(); ++i)
      Mix_Volume(channelOf(i), mixVolume(slots[i].volume * effectsLevel * masterScale()));
  }

  void haltMusic() {
    Mix_HaltChannel(kMusicChannel);
    Mix_UnregisterAllEffects(kMusicChannel);
    musicBytes.store(0);
    musicPlaying = false;
    musicPaused = false;
    musicWaiting = false;
  }

  void startMusic() {
    Mix_Chunk* chunk = chunkFor(music);
    if (!chunk) return;
    // Count from the very first mixed piece: register before starting.
    Mix_RegisterEffect(kMusicChannel, countMusicBytes, nullptr, &musicBytes);
    applyMusicVolume();
    if (Mix_PlayChannel(kMusicChannel, chunk, musicLoop ? -1 : 0) < 0) {
      Mix_UnregisterAllEffects(kMusicChannel);
      return;
    }
    musicChunk = chunk;
    musicPlaying = true;
  }
};

std::unique_ptr<SdlAudio> SdlAudio::create(std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<SdlAudio>();
  };
  if (gDeviceOpen) return fail("the sound device is already open");
  silenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  if (Mix_OpenAudioDevice(kWantRate, AUDIO_S16SYS, kWantChannels, kBufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }

  auto state = std::make_unique<State>();
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) {
    std::string why = SDL_GetError();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  state->rate = rate;
  state->channels = channels;
  state->format = format;
  state->frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;

  Mix_AllocateChannels(1 + kEffectChannels);
  Mix_ReserveChannels(1);
  Mix_Volume(-1, MIX_MAX_VOLUME);
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
  Mix_MasterVolume(MIX_MAX_VOLUME);
#endif
  gDeviceOpen = true;
  return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(state)));
}

SdlAudio::SdlAudio(std::unique_ptr<State> state) : s_(std::move(state)) {}

SdlAudio::~SdlAudio() {
  s_->making.clear();  // waits for clips still being made
  Mix_HaltChannel(-1);
  Mix_UnregisterAllEffects(kMusicChannel);
  s_->cache.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gDeviceOpen = false;
}

void SdlAudio::playMusic(AudioClipPtr clip, bool loop) {
  s_->haltMusic();
  s_->musicChunk = nullptr;
  s_->music = std::move(clip);
  s_->musicLoop = loop;
  if (!s_->music) return;
  if (!s_->music->ready()) {
    // A track takes tens of milliseconds to synthesise: make it beside the game and start it once it is there,
    // rather than hold up the frame that asked for it.
    try {
      s_->making.push_back(std::async(std::launch::async, [clip = s_->music] { (void)clip->pcm(); }));
      s_->musicWaiting = true;
      return;
    } catch (const std::system_error&) {
      // No thread to be had: make it here instead.
    }
  }
  s_->startMusic();
}

void SdlAudio::stopMusic() { s_->haltMusic(); }

void SdlAudio::pauseMusic() {
  if (!isMusicPlaying()) return;
  if (s_->musicWaiting) {
    s_->musicPaused = true;  // starts paused
    return;
  }
  Mix_Pause(kMusicChannel);
  s_->musicPaused = true;
}

void SdlAudio::resumeMusic() {
  if (!s_->musicPaused) return;
  if (!s_->musicWaiting) Mix_Resume(kMusicChannel);
  s_->musicPaused = false;
}

void SdlAudio::setMusicVolume(float volume) {
  s_->musicVolume = clampVolume(volume);
  s_->applyMusicVolume();
}

float SdlAudio::musicVolume() const { return s_->musicVolume; }

AudioClipPtr SdlAudio::currentMusic() const { return s_->music; }

bool SdlAudio::isMusicPlaying() const {
  if (s_->musicWaiting) return !s_->musicPaused;
  return s_->musicPlaying && !s_->musicPaused && Mix_Playing(kMusicChannel) != 0;
}

bool SdlAudio::isMusicPaused() const { return s_->musicPaused; }

float SdlAudio::musicTime() const {
  if (!s_->musicPlaying || !s_->musicChunk || Mix_Playing(kMusicChannel) == 0) return 0.f;
  const std::uint64_t length = s_->musicChunk->alen;
  const std::uint64_t played = s_->musicBytes.load(std::memory_order_relaxed);
  const std::uint64_t at = s_->musicLoop ? played % length : std::min(played, length);
  return static_cast<float>(static_cast<double>(at / static_cast<std::uint64_t>(s_->frameBytes)) / s_->rate);
}

int SdlAudio::playEffect(AudioClipPtr clip, float volume) {
  if (!clip || clip->frames() == 0) return 0;
  Mix_Chunk* chunk = s_->chunkFor(clip);
  if (!chunk) return 0;

  // A free channel if there is one, else the effect that started first gives way.
  size_t pick = s_->slots.size();
  for (size_t i = 0; i < s_->slots.size() && pick == s_->slots.size(); ++i)
    if (Mix_Playing(State::channelOf(i)) == 0) pick = i;
  if (pick == s_->slots.size()) {
    pick = 0;
    for (size_t i = 1; i < s_->slots.size(); ++i)
      if (s_->slots[i].started < s_->slots[pick].started) pick = i;
  }

  const int channel = State::channelOf(pick);
  Mix_HaltChannel(channel);
  State::Slot& slot = s_->slots[pick];
  slot = State::Slot{};
  const float v = clampVolume(volume);
  Mix_Volume(channel, mixVolume(v * s_->effectsLevel * s_->masterScale()));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) return 0;

  slot.handle = s_->nextHandle;
  s_->nextHandle = s_->nextHandle == INT_MAX ? 1 : s_->nextHandle + 1;
  slot.started = s_->nextStart++;
  slot.volume = v;
  slot.key = clip.get();
  return slot.handle;
}

void SdlAudio::stopEffect(int handle) {
  if (handle == 0) return;
  for (size_t i = 0; i < s_->slots.size(); ++i) {
    if (s_->slots[i].handle == handle) {
      Mix_HaltChannel(State::channelOf(i));
      s_->slots[i].handle = 0;
    }
  }
}

void SdlAudio::stopAllEffects() {
  for (size_t i = 0; i < s_->slots.size(); ++i) {
    Mix_HaltChannel(State::channelOf(i));
    s_->slots[i].handle = 0;
  }
}

bool SdlAudio::isEffectPlaying(int handle) const {
  if (handle == 0) return false;
  for (size_t i = 0; i < s_->slots.size(); ++i)
    if (s_->slots[i].handle == handle) return Mix_Playing(State::channelOf(i)) != 0;
  return false;
}

int SdlAudio::activeEffects() const {
  int count = 0;
  for (size_t i = 0; i < s_->slots.size(); ++i)
    if (s_->slots[i].handle != 0 && Mix_Playing(State::channelOf(i))) ++count;
  return count;
}

void SdlAudio::setMasterVolume(float volume) {
  s_->masterVolume = clampVolume(volume);
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
  Mix_MasterVolume(mixVolume(s_->masterVolume));
#else
  s_->applyMusicVolume();
  s_->applyEffectVolumes();
#endif
}

float SdlAudio::masterVolume() const { return s_->masterVolume; }

void SdlAudio::setMusicLevel(float level) {
  s_->musicLevel = clampVolume(level);
  s_->applyMusicVolume();
}

float SdlAudio::musicLevel() const { return s_->musicLevel; }

void SdlAudio::setEffectsLevel(float level) {
  s_->effectsLevel = clampVolume(level);
  s_->applyEffectVolumes();
}

float SdlAudio::effectsLevel() const { return s_->effectsLevel; }

void SdlAudio::update(float) {
  std::erase_if(s_->making, [](const std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // A track paused while it was being made waits for the resume to start: starting and then pausing the
  // channel would let the mixer play a piece of it in between.
  if (s_->musicWaiting && !s_->musicPaused && s_->music->ready()) {
    s_->musicWaiting = false;
    s_->startMusic();
  }
  for (size_t i = 0; i < s_->slots.size(); ++i)
    if (s_->slots[i].handle != 0 && Mix_Playing(State::channelOf(i)) == 0) s_->slots[i].handle = 0;
  if (s_->musicPlaying && Mix_Playing(kMusicChannel) == 0) {
    // A track without loop has ended; its clip stays current.
    s_->musicPlaying = false;
    s_->musicPaused = false;
  }
  // Let go of the converted copies of clips nobody holds any more.
  for (auto it = s_->cache.begin(); it != s_->cache.end();) {
    if (it->second.clip.expired() && !s_->inUse(it->first, it->second.chunk.get()))
      it = s_->cache.erase(it);
    else
      ++it;
  }
}

int SdlAudio::deviceRate() const { return s_->rate; }

int SdlAudio::deviceChannels() const { return s_->channels; }

int SdlAudio::cachedClips() const { return static_cast<int>(s_->cache.size()); }

bool Audio::openDevice() {
  set(nullptr);  // closes a device backend that may be installed, so it can be opened again
  std::string why;
  if (auto device = SdlAudio::create(&why)) {
    set(std::move(device));
    return true;
  }
  Log::warning("No sound device (" + why + "); playing silently");
  return false;
}

}  // namespace hq
