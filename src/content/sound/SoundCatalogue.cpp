// Clips whose length is known from the recorded shapes and whose samples wait until a backend plays them.
#include <map>
#include <mutex>
#include <string>

#include "content/sound/SoundBank.h"
#include "content/sound/SoundCatalogueData.h"

namespace hq::content {

namespace {

AudioClipPtr lazy(std::string_view name, bool music) {
  static std::mutex mutex;
  static std::map<std::string, AudioClipPtr, std::less<>> cache[2];
  std::lock_guard lock(mutex);
  auto& made = cache[music ? 1 : 0];
  if (auto it = made.find(name); it != made.end()) return it->second;
  for (std::size_t i = 0; i < catalogue::kClipCount; ++i) {
    const catalogue::ClipShape& s = catalogue::kClips[i];
    if (s.music != music || name != s.name) continue;
    // The samples come from the bank's own cache, so a clip is synthesised once whichever way it is asked for.
    const std::string key(s.name);
    AudioClipPtr clip = AudioClip::later(key, s.channels, s.sampleRate, s.frames,
                                         [key, music] { return music ? content::music(key) : content::sound(key); });
    made.emplace(key, clip);
    return clip;
  }
  return nullptr;
}

}  // namespace

AudioClipPtr lazySound(std::string_view name) { return lazy(name, false); }
AudioClipPtr lazyMusic(std::string_view name) { return lazy(name, true); }

}  // namespace hq::content
