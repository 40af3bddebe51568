#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LevelBuilder.h"

// Named challenge pieces laid left to right, so that a level reads like a score:
//   Course c("world1"); c.start().meet("worm").pit(3).gapWalker(3, "worm").checkpoint().flag();
// Every piece lays its own ground from the cursor and moves the cursor past itself; the map is sized
// once the last piece is down, with the level's bonus area (if any) appended to the right.
namespace hq::levelgen {

class Course {
 public:
  explicit Course(std::string look) : look_(std::move(look)) {}

  // ---- ground and rhythm ---------------------------------------------------------------------
  Course& start(int len = 12);  ///< the player's start on flat ground
  Course& run(int len);         ///< plain ground to breathe on
  Course& pit(int w);           ///< a gap to jump, with a coin arc over it
  Course& ledges();             ///< two stepped ledges with coins to climb over flat ground
  Course& spring();             ///< a trampoline under a column of coins
  Course& spikes(int w);        ///< a bed of spikes to jump across
  Course& checkpoint();
  Course& stairsUp(int steps);  ///< a staircase up and a drop back down
  Course& trail(int len);       ///< a flat run strewn with coins at walking height: the reward for pressing on

  // ---- enemies -----------------------------------------------------------------------------
  /// A new kind alone on safe ground with room to watch it before it is met anywhere harder.
  Course& meet(const std::string& kind);
  /// `n` of `kind` on flat ground of `len` columns, fenced by turn-around markers.
  Course& walkers(const std::string& kind, int n, int len);
  /// A gap of `w` with a walker of `kind` waiting on the far side.
  Course& gapWalker(int w, const std::string& kind);
  /// `n` pipes of height `h` with a walker of `kind` between each pair.
  Course& pipes(int n, int h, const std::string& kind);
  /// A turtle ahead of `n` worms between two pipes: kick the shell down the corridor.
  Course& shellCorridor(int n);
  /// One hazard or flier placed where it belongs (in a pit, under a ledge, on a bolt, in the air).
  Course& hazard(const std::string& kind);

  // ---- blocks and rewards ------------------------------------------------------------------
  /// A row of bricks of `sprite` look: plain ones, a coin brick and one holding `reward`.
  Course& bricks(int sprite, const std::string& reward);
  /// Bonus blocks, one per reward, over flat ground.
  Course& blocks(const std::vector<std::string>& rewards);
  /// An invisible block holding `reward`, over a run of coins that hints at it.
  Course& secret(const std::string& reward);
  /// A gap of `w` bridged by ice blocks that crack and drop while stood on.
  Course& crumble(int w);

  // ---- platforms ---------------------------------------------------------------------------
  /// A gap of `w` crossed on a moving platform from layer `platform_<kind>`:
  /// horizontal, vertical, zigzag, gravity, vertical_multiple or motor.
  Course& lift(const std::string& kind, int w);
  /// A wide pit crossed on the big wheel.
  Course& wheel();

  // ---- bonus areas (one per level) --------------------------------------------------------
  /// A pipe down into an underground ("under") or water ("water") area and the pipe he comes back from.
  Course& bonusPipe(const std::string& type);
  /// A balloon block whose ride ends in a strip of clouds; the clouds drop him back a little further on.
  Course& balloon();

  // ---- endings ----------------------------------------------------------------------------
  /// A staircase, the flag and the castle.
  Course& flag();
  /// A castle hall with boss `k` at its far end; the boss's death ends the level.
  Course& bossArena(int k);

  /// The finished map.
  LevelBuilder build() const;

 private:
  using Op = std::function<void(LevelBuilder&)>;
  /// Moves the cursor past a piece of `len` columns; `solid` pieces stand on ground across their width.
  void lay(int len, Op op, bool solid = true);
  void floor(int x0, int x1);
  void bonusArea(LevelBuilder& b, int x0) const;
  std::string look_;
  std::vector<Op> ops_;
  std::vector<std::pair<int, int>> floors_;  // ground stretches, first and last column
  int x_ = 0;
  std::string bonus_;    // "", "under", "water" or "cloud"
  int bonusReturn_ = 0;  // main-level column where the player comes back
  int bonusAreaWidth_ = 0;
};

}  // namespace hq::levelgen
