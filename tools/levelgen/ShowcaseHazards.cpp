#include "Showcases.h"

namespace hq::levelgen {

// Birds, chains, saws and the snowman's cannon along the main level; a pipe leads down into a water
// area with sea fish and octopuses, and another pipe there brings the player back.
LevelBuilder showcaseHazards() {
  LevelBuilder b(170, "world1");
  b.player(3);
  b.ground(0, 119);
  b.bush(8, 3);

  // A bird patrols the five units left of where it starts; the vertical bird rises five and sinks back.
  b.enemy(22, "bird", 12).enemy(28, "vbird", 11);
  b.coins(17, 22, 13);
  // Chains turn about a bolt in the middle of a lone block; saws spin, one to pass under and one to jump.
  b.ledge(38, 38, 8).ledge(48, 48, 8);
  b.object("enemies", 38.5, 8, 1, 1, "chain").object("enemies", 48.5, 8, 1, 1, "chain2");
  b.enemy(56, "saw", 12).enemy(62, "saw", 15);
  b.coins(57, 61, 12);
  // The snowman's balls fly left along the ground: jump them.
  b.enemy(76, "snowman");
  // Down this pipe into the water; the other one is where the player comes back up.
  b.pipe(84, 2);
  b.object("hidden_bonus_level", 84, 15, 1, 1, "enter");
  b.pipe(96, 2);
  b.object("hidden_bonus_level", 96, 15, 1, 1, "spawn");
  b.finish(110);
  b.castle(115);

  // The water area: fish swim left and are gone at its left end; octopuses spring at the player.
  b.object("hidden_bonus_level", 124, 0, 1, 1, "isHiddenBonus", "water");
  b.object("hidden_bonus_level", 128, 4, 1, 1, "fall");
  b.ground(124, 169);
  b.enemy(140, "sea_fish", 10).enemy(152, "sea_fish", 13).enemy(160, "sea_fish", 8);
  b.enemy(136, "octopus", 14).enemy(148, "octopus", 14);
  b.coins(132, 150, 12);
  b.pipe(162, 2);
  b.object("hidden_bonus_level", 162, 15, 1, 1, "exit");
  return b;
}

}  // namespace hq::levelgen
