#include "content/sound/SoundBank.h"

#include <map>
#include <memory>
#include <mutex>

#include "content/sound/SoundRecipes.h"

namespace hq::content {

namespace {

struct Entry {
  const char* name;
  AudioClip (*make)();
};

// The one table of names; the header lists what each is for.
constexpr Entry kEffects[] = {
    {"coin", recipes::coin},
    {"diamond", recipes::diamond},
    {"jump", recipes::jump},
    {"swim", recipes::swim},
    {"stomp", recipes::stomp},
    {"enemy_die", recipes::enemyDie},
    {"shell_bounce", recipes::shellBounce},
    {"bump", recipes::bump},
    {"break", recipes::breakBlock},
    {"sprout", recipes::sprout},
    {"powerup", recipes::powerUp},
    {"powerdown", recipes::powerDown},
    {"fireball", recipes::fireball},
    {"pipe", recipes::pipe},
    {"crumble", recipes::crumble},
    {"hurryup", recipes::hurryUp},
    {"trampoline1", recipes::trampolineSquash},
    {"trampoline2", recipes::trampolineLaunch},
    {"balloon", recipes::balloon},
    {"die", recipes::die},
    {"flagpole", recipes::flagpole},
    {"levelclear", recipes::levelClear},
    {"highscore", recipes::highscore},
    {"click", recipes::click},
    {"button", recipes::button},
    {"stone", recipes::stone},
    {"block_fall", recipes::blockFall},
    {"explosion", recipes::explosion},
    {"fish_jump", recipes::fishJump},
    {"ghost", recipes::ghost},
    {"cannon", recipes::cannon},
    {"boss_roar", recipes::bossRoar},
    {"boss_crouch", recipes::bossCrouch},
    {"boss_leap", recipes::bossLeap},
    {"boss_land", recipes::bossLand},
    {"boss_swoop", recipes::bossSwoop},
    {"boss1_voice", recipes::bossVoiceOf<1>},
    {"boss1_shot", recipes::bossShotOf<1>},
    {"boss2_voice", recipes::bossVoiceOf<2>},
    {"boss2_shot", recipes::bossShotOf<2>},
    {"boss3_voice", recipes::bossVoiceOf<3>},
    {"boss3_shot", recipes::bossShotOf<3>},
    {"boss4_voice", recipes::bossVoiceOf<4>},
    {"boss4_shot", recipes::bossShotOf<4>},
    {"boss5_voice", recipes::bossVoiceOf<5>},
    {"boss5_shot", recipes::bossShotOf<5>},
    {"boss6_voice", recipes::bossVoiceOf<6>},
    {"boss6_shot", recipes::bossShotOf<6>},
    {"boss7_voice", recipes::bossVoiceOf<7>},
    {"boss7_shot", recipes::bossShotOf<7>},
    {"boss8_voice", recipes::bossVoiceOf<8>},
    {"boss8_shot", recipes::bossShotOf<8>},
};

constexpr Entry kMusic[] = {
    {"main", recipes::overworldTrack}, {"castle", recipes::castleTrack},
    {"clouds", recipes::cloudsTrack},  {"underground", recipes::undergroundTrack},
    {"water", recipes::waterTrack},    {"boss", recipes::bossTrack},
    {"star", recipes::starTrack},      {"menu", recipes::menuTrack},
};

template <size_t N>
AudioClipPtr generate(const Entry (&table)[N], std::string_view name) {
  for (const Entry& e : table) {
    if (name == e.name) {
      auto clip = std::make_shared<AudioClip>(e.make());
      clip->name = e.name;
      return clip;
    }
  }
  return nullptr;
}

template <size_t N>
AudioClipPtr cached(const Entry (&table)[N], std::map<std::string, AudioClipPtr, std::less<>>& cache,
                    std::string_view name) {
  // Music may be made on a worker thread while the game asks for effects; the recipes share no state, so
  // only the cache is locked and nobody waits for someone else's synthesis.
  static std::mutex mutex;
  {
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
  }
  AudioClipPtr clip = generate(table, name);
  if (!clip) return nullptr;
  std::lock_guard lock(mutex);
  return cache.emplace(std::string(name), clip).first->second;  // the first one made wins
}

template <size_t N>
std::vector<std::string> names(const Entry (&table)[N]) {
  std::vector<std::string> out;
  out.reserve(N);
  for (const Entry& e : table) out.emplace_back(e.name);
  return out;
}

std::map<std::string, AudioClipPtr, std::less<>>& effectCache() {
  static std::map<std::string, AudioClipPtr, std::less<>> cache;
  return cache;
}

std::map<std::string, AudioClipPtr, std::less<>>& musicCache() {
  static std::map<std::string, AudioClipPtr, std::less<>> cache;
  return cache;
}

}  // namespace

AudioClipPtr sound(std::string_view name) { return cached(kEffects, effectCache(), name); }
AudioClipPtr music(std::string_view name) { return cached(kMusic, musicCache(), name); }
std::vector<std::string> soundNames() { return names(kEffects); }
std::vector<std::string> musicNames() { return names(kMusic); }
AudioClipPtr generateSound(std::string_view name) { return generate(kEffects, name); }
AudioClipPtr generateMusic(std::string_view name) { return generate(kMusic, name); }

}  // namespace hq::content
