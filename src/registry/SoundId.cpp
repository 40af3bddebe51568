/*
 * Maps each sound id to its clip name and music flag in a constant table, handed out by reference
 * and indexed directly with the id's number. No lookup searches or checks a range, so row order
 * must equal enum order; a compile-time check enforces that.
 */
#include "registry/SoundId.h"

namespace hq {

namespace {

using S = SoundId;
constexpr std::array<SoundEntry, kSoundIdCount> kTable{{
    {S::Coin, "coin", false},
    {S::EnemyStomp, "stomp", false},
    {S::Jump, "jump", false},
    {S::Swim, "swim", false},
    {S::HitBlock, "bump", false},
    {S::BreakBlock, "break", false},
    {S::Sprout, "sprout", false},
    {S::GrowUp, "powerup", false},
    {S::PowerDown, "powerdown", false},
    {S::Shot, "fireball", false},
    {S::EnterPipe, "pipe", false},
    {S::IceBlock, "crumble", false},
    {S::HurryUp, "hurryup", false},
    {S::TrampolineSquash, "trampoline1", false},
    {S::TrampolineLaunch, "trampoline2", false},
    {S::Balloon, "balloon", false},
    {S::GameOver, "die", false},
    {S::FlagDown, "flagpole", false},
    {S::LevelClear, "levelclear", false},
    {S::Highscore, "highscore", false},
    {S::Click, "click", false},
    {S::EnemyDead, "enemy_die", false},
    {S::ShellBounce, "shell_bounce", false},
    {S::EnemyStone, "stone", false},
    {S::Explosion, "explosion", false},
    {S::FallingBlock, "block_fall", false},
    {S::FlyingFish, "fish_jump", false},
    {S::Ghost, "ghost", false},
    {S::MainMusic, "main", true},
    {S::CastleMusic, "castle", true},
    {S::CloudsMusic, "clouds", true},
    {S::UndergroundMusic, "underground", true},
    {S::WaterMusic, "water", true},
    {S::BossMusic, "boss", true},
    {S::StarMusic, "star", true},
}};

// A row out of place would give one sound another's clip.
constexpr bool inIdOrder() {
  for (size_t i = 0; i < kTable.size(); ++i)
    if (static_cast<size_t>(kTable[i].id) != i) return false;
  return true;
}
// An id added without its row stops the build too: the array grows with SoundId::Count, the
// unfilled last element is zeroed, and its id then reads as 0 (Coin) instead of its own index.
static_assert(inIdOrder());

}  // namespace

const std::array<SoundEntry, kSoundIdCount>& soundTable() { return kTable; }

}  // namespace hq
