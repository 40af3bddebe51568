/*
 * Appends twenty desert levels, numbered 21 to 40, to the caller's list in ascending order. Each
 * ordinary level is one chain of Course calls from start() to flag(), and the order of the calls
 * sets the order of the pieces along the course. build() then turns the finished course into the
 * LevelBuilder stored beside its number. The two castle levels come whole from castleLevel() and
 * pass through the same helper.
 */
#include "Worlds.h"

namespace hq::levelgen {

// Desert: cacti and fire pits, gaps of four, platforms over the pits and the checkpoint past the middle.
void addWorld2(LevelList& out) {
  // Takes the Course by value, so a chained course and the one castleLevel() returns both fit.
  // Numbers must stay unique: main.cpp turns a level's number into its file name with
  // level%02d.tmx and truncates on opening, so a second 21 would replace the first level21.tmx.
  auto level = [&](int n, Course c) { out.emplace_back(n, c.build()); };
  // The opening pit is 3 here and 4 in the other desert courses, while the gapWalker() gap is 4
  // from the start. The fireball shown by meet() returns as a plain hazard() from level 22 on.
  level(21, Course("world2").start().meet("fireball").blocks({"mush"}).pit(3).walkers("worm", 2, 16)
                .hazard("cactus").checkpoint().gapWalker(4, "snail").lift("horizontal", 6).bricks(1, "star").flag());
  level(22, Course("world2").start().blocks({"mush"}).pit(4).walkers("hedgehog", 2, 16).hazard("fireball")
                .checkpoint().hazard("cactus").spring().gapWalker(4, "crab").secret("mush").bonusPipe("under").flag());
  level(23, Course("world2").start().blocks({"mush", "coin"}).hazard("bee").pit(4).walkers("crab", 3, 18)
                .checkpoint().lift("vertical", 6).hazard("fblock").gapWalker(4, "frog").bricks(1, "coin").flag());
  level(24, Course("world2").start().blocks({"mush"}).pit(4).shellCorridor(4).hazard("saw").checkpoint()
                .crumble(5).hazard("cactus").gapWalker(4, "hedgehog").hazard("bird").balloon().flag());
  // This gravity lift takes 9, against 13 in levels 33 and 39.
  level(25, Course("world2").start().blocks({"mush"}).pit(4).walkers("snail", 3, 18).hazard("vbird").pipes(3, 3, "worm")
                .checkpoint().lift("gravity", 9).gapWalker(4, "turtle").spikes(3).bricks(1, "diamond").flag());
  level(26, Course("world2").start().bricks(1, "mush").pit(4).walkers("frog", 2, 16).hazard("fireball")
                .checkpoint().lift("zigzag", 7).hazard("spider").gapWalker(4, "crab").bonusPipe("water").flag());
  level(27, Course("world2").start().blocks({"mush"}).pit(4).walkers("hedgehog", 3, 18).hazard("sea_bomb")
                .checkpoint().wheel().hazard("cactus").gapWalker(4, "snail").secret("star").flag());
  level(28, Course("world2").start().blocks({"mush", "star"}).pit(4).hazard("chain").walkers("crab", 3, 18)
                .checkpoint().lift("vertical_multiple", 7).hazard("fblock").gapWalker(4, "worm").spring().flag());
  level(29, Course("world2").start().blocks({"mush"}).pit(4).shellCorridor(5).hazard("saw").spikes(3).checkpoint()
                .lift("motor", 15).hazard("bee").gapWalker(4, "frog").balloon().flag());
  // The boss comes first and the hardness second: boss 3 (30 / 10) at hardness 1. No start() or
  // flag() is chained, since the returned course is ready for build().
  level(30, castleLevel(3, 1));
  level(31, Course("world2").start().blocks({"mush"}).pit(4).walkers("snail", 3, 16).hazard("fireball").hazard("cactus")
                .checkpoint().lift("horizontal", 8).gapWalker(4, "hedgehog").bricks(1, "mush").bonusPipe("under").flag());
  level(32, Course("world2").start().blocks({"mush"}).pit(4).walkers("crab", 3, 16).hazard("bird").crumble(6)
                .checkpoint().hazard("fblock").gapWalker(4, "turtle").spikes(3).flag());
  level(33, Course("world2").start().bricks(1, "mush").pit(4).pipes(4, 3, "hedgehog").hazard("vbird").checkpoint()
                .lift("gravity", 13).hazard("fireball").gapWalker(4, "crab").secret("diamond").flag());
  level(34, Course("world2").start().blocks({"mush"}).pit(4).walkers("frog", 3, 18).hazard("chain").hazard("saw")
                .checkpoint().lift("vertical", 6).gapWalker(4, "snail").hazard("cactus").bonusPipe("water").flag());
  // From here to level 38 walkers() gets 4, up from 2 in level 21.
  level(35, Course("world2").start().blocks({"mush", "coin"}).pit(4).shellCorridor(5).hazard("spider")
                .checkpoint().wheel().hazard("sea_bomb").gapWalker(4, "hedgehog").balloon().flag());
  level(36, Course("world2").start().blocks({"mush"}).pit(4).walkers("crab", 4, 18).hazard("fireball").spikes(3)
                .checkpoint().lift("zigzag", 7).hazard("bee").gapWalker(4, "worm").bricks(1, "star").flag());
  level(37, Course("world2").start().blocks({"mush"}).pit(4).walkers("hedgehog", 4, 18).hazard("fblock")
                .hazard("cactus").checkpoint().lift("motor", 15).gapWalker(4, "frog").secret("mush").flag());
  level(38, Course("world2").start().bricks(1, "mush").pit(4).walkers("snail", 4, 18).hazard("bird").crumble(6)
                .hazard("fireball").checkpoint().lift("vertical_multiple", 7).gapWalker(4, "crab").bonusPipe("under").flag());
  level(39, Course("world2").start().blocks({"mush"}).pit(4).shellCorridor(6).hazard("saw").hazard("chain")
                .spikes(3).checkpoint().lift("gravity", 13).gapWalker(4, "hedgehog").hazard("vbird").flag());
  level(40, castleLevel(4, 2));
}

}  // namespace hq::levelgen
