#include "LevelBuilder.h"
#include "Worlds.h"
#include "content/art/TileIds.h"

namespace hq::levelgen {
namespace t = hq::art::tiles;

namespace {

// World 1-1: a gentle first walk. Gaps widen slowly, enemies come one at a time, the checkpoint sits
// after the first real challenge, and a staircase leads up to the flag.
LevelBuilder level01() {
  LevelBuilder b(240, "world1");
  b.player(3);
  b.ground(0, 40).ground(44, 79).ground(83, 128).ground(133, 203);

  // Scenery.
  b.bush(6, 3).bush(27, 4).bush(60, 3).bush(92, 5).bush(140, 3).bush(165, 4);
  b.deco(12, 16, t::kFlowerA)
      .deco(13, 16, t::kFlowerB)
      .deco(36, 16, t::kSign)
      .deco(50, 16, t::kFence)
      .deco(51, 16, t::kFence)
      .deco(52, 16, t::kFence)
      .deco(70, 16, t::kGrassTuft)
      .deco(74, 16, t::kRock)
      .deco(104, 16, t::kPlantTall)
      .deco(104, 15, t::kPlantTallTop)
      .deco(120, 16, t::kFlowerA)
      .deco(150, 16, t::kGrassTuft)
      .deco(158, 16, t::kFlowerB);
  b.deco(18, 4, t::kCloudDecoLeft).deco(19, 4, t::kCloudDeco).deco(20, 4, t::kCloudDecoRight);
  b.deco(66, 3, t::kCloudDecoLeft)
      .deco(67, 3, t::kCloudDeco)
      .deco(68, 3, t::kCloudDeco)
      .deco(69, 3, t::kCloudDecoRight);
  b.deco(124, 5, t::kCloudDecoLeft).deco(125, 5, t::kCloudDecoRight);

  // First stretch: coins to learn jumping, one walker, a low pipe.
  b.coins(9, 12, 14);
  b.enemy(20, "worm");
  b.bonusBlock(15, 13, "coin").bonusBlock(17, 13, "mush");
  b.pipe(24, 2);
  b.ledge(30, 34, 12);
  b.coins(30, 34, 11);
  b.enemy(37, "worm");

  // Over the first gap, then a taller pipe with a walker between pipes.
  b.coins(41, 43, 13);
  b.hiddenBlock(46, 13, "diamond");  // found by a jump right after landing across the gap
  b.pipe(54, 3);
  b.enemy(60, "worm").enemy(63, "worm");
  b.bonusBlock(58, 12, "star");  // the star bounds off towards the two walkers
  b.pipe(68, 4);
  // Bricks: plain ones to smash and a coin brick that pays out while it is hit.
  b.brick(64, 13).brick(65, 13, 0, "coin").brick(66, 13);
  b.ledge(72, 75, 12);
  b.coins(72, 75, 11);

  // Checkpoint after the second gap.
  b.coins(80, 82, 13);
  b.checkpoint(88);
  b.hiddenBlock(86, 13, "coin");
  b.stairs(96, 3, true);
  b.enemy(102, "snail");
  b.bonusBlock(101, 13, "mush");
  b.ledge(106, 110, 13).ledge(112, 116, 10);
  b.coins(112, 116, 9);
  b.enemy(118, "worm").enemy(120, "turtle").enemy(122, "worm");  // a turtle shell to kick into the pair
  b.pipe(125, 2);

  // Last gap, a high arch of coins and a platform gliding across it, the staircase and the flag.
  b.coins(129, 132, 12);
  b.object("platform_horizontal", 129, 15, 3, 1, "2");
  b.enemy(145, "worm").enemy(150, "snail").enemy(158, "hedgehog").enemy(172, "crab");
  // A spring that throws the player up a column of coins.
  b.trampoline(138).coins(138, 138, 8).coins(138, 138, 6).coins(138, 138, 4);
  b.ledge(156, 160, 13);
  b.coins(156, 160, 12);
  // A lift up to a row of bricks above the last ledge.
  b.object("platform_vertical", 162, 15, 3, 1);
  b.brick(163, 8, 1, "mush").brick(164, 8, 1).brick(165, 8, 1);
  b.spikes(167, 168);
  b.stairs(176, 8, true);
  b.finish(190);
  b.castle(197);

  // A balloon block before the last ledge: caught by a jump from the used block, the balloon carries him up
  // to a strip of cloud bricks past the castle, whose far end drops him back past the spikes.
  b.bonusBlock(153, 13, "baloon");
  b.object("hidden_bonus_level", 204, 0, 1, 1, "isHiddenBonus", "cloud");
  b.object("hidden_bonus_level", 208, 6, 1, 1, "clouds_enter");
  b.object("hidden_bonus_level", 234, 4, 3, 8, "clouds_exit");
  b.object("hidden_bonus_level", 172, 14, 1, 1, "clouds_finish");
  b.ledge(206, 233, 12);
  b.coins(209, 213, 10).coins(217, 221, 9).coins(225, 229, 10);
  return b;
}

}  // namespace

std::vector<std::pair<int, LevelBuilder>> allLevels() {
  std::vector<std::pair<int, LevelBuilder>> levels;
  levels.emplace_back(1, level01());
  addWorld1(levels);
  addWorld2(levels);
  addWorld3(levels);
  addWorld4(levels);
  return levels;
}

}  // namespace hq::levelgen
