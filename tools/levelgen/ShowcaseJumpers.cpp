#include "Showcases.h"

namespace hq::levelgen {

// Frogs, cacti, falling blocks and the ghost house in a row, each on flat ground with room to watch it.
LevelBuilder showcaseJumpers() {
  LevelBuilder b(120, "world1");
  b.player(3);
  b.ground(0, 119);
  b.bush(8, 3).bush(60, 4);

  // Two frogs: one to watch leap, one behind a pipe it cannot clear.
  b.enemy(16, "frog").enemy(26, "frog");
  b.pipe(30, 2);
  // Cacti hide in the ground (their height below the surface) and rise when the player is near.
  b.object("enemies", 40, 17.8, 1, 1, "cactus").object("enemies", 46, 17.8, 1, 1, "cactus");
  b.coins(39, 47, 13);
  // Falling blocks wait over the path and drop when the player passes below.
  b.ledge(56, 64, 8);
  b.object("enemies", 58, 10, 1, 1, "fblock").object("enemies", 62, 10, 1, 1, "fblock");
  b.coins(55, 65, 15);
  b.checkpoint(72);
  b.stairs(100, 4, true);
  b.finish(110);
  b.castle(115);
  return b;
}

}  // namespace hq::levelgen
