/*
 * Appends levels 2 to 20 to the caller's list in order, each described as a chain of course
 * pieces. Every piece moves the course's cursor, so call order is the order in which the player
 * meets them, and two gap pieces side by side would merge into one wider gap. Nothing becomes
 * tiles until the level helper calls build(), and castles take the same route through castleLevel.
 */
#include "Worlds.h"

namespace hq::levelgen {

// Grass: the kinds arrive one level at a time on flat ground, gaps stay short and checkpoints early.
void addWorld1(LevelList& out) {
  // Takes the course by value: a chain ends in a reference to a temporary, so the copy keeps the
  // pieces for build().
  auto level = [&](int n, Course c) { out.emplace_back(n, c.build()); };
  level(2, Course("world1").start().meet("worm").pit(2).meet("snail").blocks({"coin", "mush", "coin"}).pit(3)
               .checkpoint().walkers("worm", 2, 16).gapWalker(3, "snail").secret("coin").bricks(0, "mush").flag());
  level(3, Course("world1").start().meet("turtle").blocks({"mush"}).pit(3).checkpoint().shellCorridor(2)
               .spring().gapWalker(3, "worm").bricks(0, "star").stairsUp(4).flag());
  // A chain holds at most one bonusPipe or balloon, since a course remembers a single bonus area;
  // build() appends it past the flag, adding 45 columns.
  level(4, Course("world1").start().meet("hedgehog").pit(3).blocks({"coin", "mush"}).checkpoint()
               .pipes(3, 2, "worm").ledges().gapWalker(3, "hedgehog").lift("horizontal", 5).bonusPipe("under").flag());
  level(5, Course("world1").start().meet("crab").pit(3).bricks(0, "mush").checkpoint().walkers("crab", 2, 16)
               .spikes(2).gapWalker(3, "snail").secret("diamond").flag());
  level(6, Course("world1").start().meet("frog").blocks({"mush", "coin"}).pit(3).checkpoint().pipes(2, 3, "frog")
               .crumble(4).walkers("turtle", 1, 14).spring().balloon().flag());
  level(7, Course("world1").start().meet("bee").pit(3).blocks({"mush"}).checkpoint().hazard("bee")
               .lift("vertical", 5).walkers("worm", 3, 18).gapWalker(3, "hedgehog").bricks(0, "coin").flag());
  level(8, Course("world1").start().meet("bird").pit(3).bricks(0, "mush").checkpoint().hazard("bird")
               .walkers("snail", 2, 16).ledges().lift("horizontal", 6).bonusPipe("water").flag());
  level(9, Course("world1").start().meet("spider").blocks({"star", "mush"}).pit(3).checkpoint()
               .walkers("crab", 2, 16).hazard("spider").crumble(4).gapWalker(4, "frog").secret("mush").flag());
  level(10, castleLevel(1, 0));
  // A gravity lift 9 wide gets two three-wide platforms, at offsets 1 and 5; a third at 9 would
  // not fit.
  level(11, Course("world1").start().meet("vbird").pit(3).blocks({"mush"}).checkpoint().hazard("vbird")
                .lift("gravity", 9).shellCorridor(3).gapWalker(4, "worm").spikes(2).flag());
  level(12, Course("world1").start().meet("sea_bomb").pit(3).bricks(0, "mush").checkpoint().walkers("hedgehog", 2, 16)
                .hazard("sea_bomb").spring().gapWalker(4, "turtle").balloon().flag());
  level(13, Course("world1").start().meet("saw").blocks({"mush", "coin"}).pit(4).walkers("snail", 2, 14)
                .checkpoint().hazard("saw").lift("zigzag", 6).gapWalker(4, "crab").bricks(0, "star").flag());
  level(14, Course("world1").start().meet("cactus").pit(3).blocks({"mush"}).walkers("worm", 3, 18).checkpoint()
                .hazard("cactus").pipes(3, 3, "frog").lift("horizontal", 7).secret("star").bonusPipe("under").flag());
  level(15, Course("world1").start().meet("fblock").pit(4).bricks(0, "mush").walkers("turtle", 2, 16).checkpoint()
                .hazard("fblock").crumble(5).gapWalker(4, "hedgehog").hazard("bird").flag());
  level(16, Course("world1").start().blocks({"mush"}).meet("chain").pit(4).walkers("crab", 2, 16).checkpoint()
                .hazard("chain").lift("vertical_multiple", 6).gapWalker(4, "snail").spikes(3).flag());
  // The motor lift puts its three-wide platforms at fixed offsets 4 and 10, so its gap needs at
  // least 13 columns.
  level(17, Course("world1").start().meet("worm").pit(4).blocks({"mush", "star"}).shellCorridor(4).checkpoint()
                .hazard("spider").lift("motor", 15).walkers("frog", 2, 16).bricks(0, "diamond").flag());
  level(18, Course("world1").start().blocks({"mush"}).pit(4).walkers("hedgehog", 3, 18).hazard("bee").checkpoint()
                .wheel().gapWalker(4, "crab").hazard("saw").balloon().flag());
  level(19, Course("world1").start().blocks({"mush"}).pit(4).walkers("snail", 3, 18).hazard("vbird").spikes(3)
                .checkpoint().lift("gravity", 9).gapWalker(4, "turtle").hazard("fblock").bonusPipe("water").flag());
  level(20, castleLevel(2, 1));
}

// Castles: fire and chains before the hall, harder (more pieces, later checkpoint) each time.
Course castleLevel(int k, int hard) {
  Course c("castle");
  // Halving is integer division, so the bed widens at every second grade: 2 spikes for hard 0 and
  // 1, 3 for hard 2 and 3.
  c.start().blocks({"mush"}).hazard("fireball").spikes(2 + hard / 2);
  if (hard >= 1) c.hazard("chain").pit(3 + hard / 2);
  if (hard >= 2) c.hazard("chain2").lift("horizontal", 6 + hard);
  if (hard >= 3) c.hazard("fireball").crumble(5).hazard("saw");
  // This piece starts at column 49 for hard 0 and at 68 for hard 1, where the chain adds 16
  // columns and the pit 3.
  c.checkpoint().walkers(k % 2 ? "hedgehog" : "crab", 1 + hard / 2, 14).bossArena(k);
  return c;
}

}  // namespace hq::levelgen
