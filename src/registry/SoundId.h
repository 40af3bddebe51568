#pragma once
#include <array>
#include <cstddef>

namespace hq {

/// Every sound the game scene plays: the one-shot effects first, then the music tracks.
enum class SoundId {
  Coin,
  EnemyStomp,
  Jump,
  Swim,
  HitBlock,
  BreakBlock,
  Sprout,
  GrowUp,
  PowerDown,
  Shot,
  EnterPipe,
  IceBlock,
  HurryUp,
  TrampolineSquash,
  TrampolineLaunch,
  Balloon,
  GameOver,
  FlagDown,
  LevelClear,
  Highscore,
  Click,
  EnemyDead,
  ShellBounce,
  EnemyStone,
  Explosion,
  FallingBlock,
  FlyingFish,
  Ghost,
  // Music from here on.
  MainMusic,
  CastleMusic,
  CloudsMusic,
  UndergroundMusic,
  WaterMusic,
  BossMusic,
  StarMusic,
  Count
};

inline constexpr size_t kSoundIdCount = static_cast<size_t>(SoundId::Count);

/// Where a sound's clip comes from: the sound bank's name and whether it is a music track.
struct SoundEntry {
  SoundId id;
  const char* name;
  bool music;
};

/// The one table of sounds, one entry per id in id order.
const std::array<SoundEntry, kSoundIdCount>& soundTable();
inline const SoundEntry& soundEntry(SoundId id) { return soundTable()[static_cast<size_t>(id)]; }

}  // namespace hq
