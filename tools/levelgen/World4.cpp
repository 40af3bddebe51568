/*
 * Appends the last twenty levels, 61 to 80, ending with the castle of boss 8. Unlike the snow
 * courses, these put their lifts, wheels and crumbling stretches before the checkpoint, and
 * gapWalker() follows it directly in every ordinary level. The second half is therefore short:
 * that gap, at times one more obstacle, mostly a reward, then the flag. No course calls meet(), as
 * the hazard kinds used here all occur in world 2 or 3.
 */
#include "Worlds.h"

namespace hq::levelgen {

// Autumn and lava: every kind at once, gaps of five, lifts over most pits and the checkpoint late.
void addWorld4(LevelList& out) {
  // build() runs once per call, on a course that is already complete, so pieces have to be chained
  // before the course is handed over.
  auto level = [&](int n, Course c) { out.emplace_back(n, c.build()); };
  // The opening pit is still 4, as in the snow world, but the gap after the checkpoint is already
  // 5; from level 62 on both are 5.
  level(61, Course("world4").start().blocks({"mush"}).pit(4).walkers("hedgehog", 4, 18).hazard("fireball")
                .hazard("chain2").lift("horizontal", 9).checkpoint().gapWalker(5, "crab").bricks(3, "star").flag());
  level(62, Course("world4").start().bricks(3, "mush").pit(5).walkers("crab", 4, 18).hazard("saw").hazard("ffish")
                .crumble(7).checkpoint().gapWalker(5, "hedgehog").hazard("snowman").bonusPipe("under").flag());
  level(63, Course("world4").start().blocks({"mush"}).pit(5).shellCorridor(7).hazard("fireball").hazard("bird")
                .lift("vertical", 6).checkpoint().gapWalker(5, "frog").secret("star").flag());
  level(64, Course("world4").start().blocks({"mush", "coin"}).pit(5).walkers("frog", 5, 20).hazard("chain")
                .hazard("spider").lift("gravity", 13).checkpoint().gapWalker(5, "snail").spikes(4).balloon().flag());
  level(65, Course("world4").start().blocks({"mush"}).pit(5).walkers("hedgehog", 5, 20).hazard("fblock")
                .hazard("fireball").lift("zigzag", 8).checkpoint().gapWalker(5, "crab").bricks(3, "coin")
                .bonusPipe("water").flag());
  level(66, Course("world4").start().bricks(3, "mush").pit(5).walkers("snail", 5, 20).hazard("cactus")
                .hazard("chain2").wheel().checkpoint().gapWalker(5, "turtle").hazard("saw").flag());
  level(67, Course("world4").start().blocks({"mush"}).pit(5).pipes(4, 3, "hedgehog").hazard("vbird")
                .hazard("ffish").lift("vertical_multiple", 8).checkpoint().gapWalker(5, "crab").secret("diamond").flag());
  // Two crossings share the first half here, crumble(7) and then a motor lift, with a fireball
  // between them. Level 78 repeats the pattern with crumble(8) and a horizontal lift.
  level(68, Course("world4").start().blocks({"mush"}).pit(5).walkers("crab", 5, 20).hazard("snowman").crumble(7)
                .hazard("fireball").lift("motor", 15).checkpoint().gapWalker(5, "frog").bonusPipe("under").flag());
  level(69, Course("world4").start().blocks({"mush", "star"}).pit(5).shellCorridor(7).hazard("bee").hazard("chain2")
                .spikes(4).lift("horizontal", 10).checkpoint().gapWalker(5, "hedgehog").balloon().flag());
  // Boss 7 at hardness 3, the same hardness as levels 60 and 80.
  level(70, castleLevel(7, 3));
  // From here on walkers() gets 6 and 22, up from 5 and 20 in levels 64 to 68.
  level(71, Course("world4").start().blocks({"mush"}).pit(5).walkers("hedgehog", 6, 22).hazard("fireball")
                .hazard("saw").lift("gravity", 13).checkpoint().gapWalker(5, "crab").bricks(3, "diamond").flag());
  level(72, Course("world4").start().bricks(3, "mush").pit(5).walkers("frog", 6, 22).hazard("ffish")
                .hazard("sea_bomb").lift("zigzag", 8).checkpoint().gapWalker(5, "snail").bonusPipe("water").flag());
  level(73, Course("world4").start().blocks({"mush"}).pit(5).walkers("crab", 6, 22).hazard("chain2")
                .hazard("fblock").crumble(8).wheel().checkpoint().gapWalker(5, "turtle").secret("mush").flag());
  // shellCorridor() grows to 8 here and in level 79, from 7 in levels 63 and 69.
  level(74, Course("world4").start().blocks({"mush"}).pit(5).shellCorridor(8).hazard("snowman").hazard("bird")
                .lift("vertical", 6).spikes(4).checkpoint().gapWalker(5, "hedgehog").balloon().flag());
  level(75, Course("world4").start().blocks({"mush", "coin"}).pit(5).walkers("snail", 6, 22).hazard("fireball")
                .hazard("cactus").lift("vertical_multiple", 8).checkpoint().gapWalker(5, "crab").bricks(3, "star")
                .bonusPipe("under").flag());
  level(76, Course("world4").start().bricks(3, "mush").pit(5).walkers("hedgehog", 6, 22).hazard("chain")
                .hazard("spider").lift("motor", 15).checkpoint().gapWalker(5, "frog").hazard("saw").flag());
  level(77, Course("world4").start().blocks({"mush"}).pit(5).pipes(5, 3, "crab").hazard("ffish").hazard("vbird")
                .lift("gravity", 13).checkpoint().gapWalker(5, "snail").secret("star").bonusPipe("water").flag());
  level(78, Course("world4").start().blocks({"mush"}).pit(5).walkers("frog", 6, 22).hazard("fireball").crumble(8)
                .hazard("chain2").lift("horizontal", 10).checkpoint().gapWalker(5, "hedgehog").balloon().flag());
  // The mush is offered twice: in the blocks before the first pit, and in the three bricks before
  // the flag.
  level(79, Course("world4").start().blocks({"mush", "star"}).pit(5).shellCorridor(8).hazard("saw").hazard("snowman")
                .wheel().hazard("fblock").spikes(4).checkpoint().gapWalker(5, "crab").bricks(3, "mush").flag());
  // The boss number still follows the level number, 80 / 10 = 8, so moving a castle to another
  // number means changing this argument too.
  level(80, castleLevel(8, 3));
}

}  // namespace hq::levelgen
