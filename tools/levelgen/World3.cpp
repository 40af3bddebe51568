/*
 * Appends the twenty snow levels, 41 to 60, to the same kind of list as the other worlds. An
 * ordinary course offers a mush before its first pit, then has one of walkers(), shellCorridor()
 * or pipes(), hazards around a checkpoint, and a gapWalker() in the second half. The first three
 * levels each present a new hazard with meet(), and later courses mix those with the desert ones.
 * Levels 50 and 60 are castles.
 */
#include "Worlds.h"

namespace hq::levelgen {

// Snow: snowmen's cannons, long chains and flying fish join in; ice bridges and lifts over most pits.
void addWorld3(LevelList& out) {
  // Appends only, so entries already in the list stay, and the order of the calls below is the
  // order of the levels in it.
  auto level = [&](int n, Course c) { out.emplace_back(n, c.build()); };
  // Each meet() in levels 41 to 43 is followed by the same kind as a hazard() after the
  // checkpoint: here the snowman is met at the start and comes back behind the crab's gap. Moving
  // these levels later would let the kind turn up as a hazard before it is introduced.
  level(41, Course("world3").start().meet("snowman").blocks({"mush"}).pit(4).walkers("hedgehog", 3, 18)
                .checkpoint().crumble(5).gapWalker(4, "crab").hazard("snowman").bricks(2, "star").flag());
  // chain2 is a separate kind from the desert's chain; the snow courses use only chain2.
  level(42, Course("world3").start().meet("chain2").blocks({"mush"}).pit(4).walkers("snail", 3, 18).hazard("bird")
                .checkpoint().hazard("chain2").lift("horizontal", 8).gapWalker(4, "turtle").bonusPipe("water").flag());
  level(43, Course("world3").start().meet("ffish").bricks(2, "mush").pit(4).walkers("crab", 3, 18).hazard("snowman")
                .checkpoint().hazard("ffish").lift("vertical", 6).gapWalker(4, "frog").secret("diamond").flag());
  level(44, Course("world3").start().blocks({"mush"}).pit(4).shellCorridor(5).hazard("chain2").hazard("bee")
                .checkpoint().crumble(6).gapWalker(4, "hedgehog").hazard("ffish").balloon().flag());
  level(45, Course("world3").start().blocks({"mush", "coin"}).pit(4).walkers("frog", 3, 18).hazard("snowman")
                .hazard("spider").checkpoint().lift("gravity", 13).gapWalker(4, "snail").spikes(3).bricks(2, "coin").flag());
  level(46, Course("world3").start().blocks({"mush"}).pit(4).walkers("hedgehog", 4, 18).hazard("fblock")
                .hazard("vbird").checkpoint().lift("zigzag", 8).gapWalker(4, "crab").hazard("ffish").bonusPipe("under").flag());
  level(47, Course("world3").start().bricks(2, "mush").pit(4).walkers("snail", 4, 18).hazard("chain2")
                .hazard("snowman").checkpoint().wheel().gapWalker(4, "turtle").hazard("saw").secret("star").flag());
  level(48, Course("world3").start().blocks({"mush"}).pit(4).walkers("crab", 4, 18).hazard("sea_bomb").crumble(6)
                .hazard("ffish").checkpoint().lift("vertical_multiple", 8).gapWalker(4, "hedgehog").spring().flag());
  level(49, Course("world3").start().blocks({"mush"}).pit(4).shellCorridor(6).hazard("snowman").hazard("bird")
                .spikes(3).checkpoint().lift("motor", 15).gapWalker(4, "frog").balloon().flag());
  // Boss 5 keeps the hardness of level 40, which is 2.
  level(50, castleLevel(5, 2));
  level(51, Course("world3").start().blocks({"mush"}).pit(4).walkers("hedgehog", 4, 18).hazard("ffish").hazard("chain2")
                .checkpoint().lift("horizontal", 9).gapWalker(4, "crab").bricks(2, "diamond").bonusPipe("water").flag());
  // The one ordinary snow course with no lift, wheel or crumble after the checkpoint; its
  // crumble(7) comes in the first half.
  level(52, Course("world3").start().bricks(2, "mush").pit(4).walkers("frog", 4, 18).hazard("snowman").crumble(7)
                .hazard("bee").checkpoint().hazard("fblock").gapWalker(4, "snail").spikes(3).flag());
  level(53, Course("world3").start().blocks({"mush"}).pit(4).pipes(4, 3, "crab").hazard("vbird").hazard("ffish")
                .checkpoint().lift("gravity", 13).gapWalker(4, "hedgehog").secret("mush").flag());
  level(54, Course("world3").start().blocks({"mush", "star"}).pit(4).walkers("snail", 4, 18).hazard("chain2")
                .hazard("saw").checkpoint().lift("vertical", 6).gapWalker(4, "turtle").hazard("snowman").balloon().flag());
  level(55, Course("world3").start().blocks({"mush"}).pit(4).shellCorridor(6).hazard("spider").hazard("ffish")
                .checkpoint().wheel().gapWalker(4, "crab").bricks(2, "star").bonusPipe("under").flag());
  // From here to level 58 walkers() gets 5 and 20, up from 4 and 18, so both numbers rise
  // together.
  level(56, Course("world3").start().blocks({"mush"}).pit(4).walkers("hedgehog", 5, 20).hazard("snowman")
                .spikes(3).hazard("sea_bomb").checkpoint().lift("zigzag", 8).gapWalker(4, "frog").flag());
  level(57, Course("world3").start().bricks(2, "mush").pit(4).walkers("crab", 5, 20).hazard("chain2").crumble(7)
                .hazard("bird").checkpoint().lift("motor", 15).gapWalker(4, "snail").secret("diamond").flag());
  level(58, Course("world3").start().blocks({"mush"}).pit(4).walkers("frog", 5, 20).hazard("ffish").hazard("fblock")
                .checkpoint().lift("vertical_multiple", 8).gapWalker(4, "hedgehog").hazard("snowman").bonusPipe("water").flag());
  level(59, Course("world3").start().blocks({"mush"}).pit(4).shellCorridor(7).hazard("chain2").hazard("vbird")
                .spikes(3).hazard("saw").checkpoint().lift("gravity", 13).gapWalker(4, "crab").balloon().flag());
  // Hardness reaches 3, the top of the range castleLevel() documents, so later castles can differ
  // only by boss.
  level(60, castleLevel(6, 3));
}

}  // namespace hq::levelgen
