#include "Showcases.h"

namespace hq::levelgen {

// Bees, fireballs, spiders, sea bombs and flying fish, one group after another with flat ground
// between them to stop and watch each one's rhythm before passing it.
LevelBuilder showcaseFliers() {
  LevelBuilder b(150, "world1");
  b.player(3);
  b.ground(0, 33).ground(38, 85).ground(89, 104).ground(108, 149);
  b.bush(8, 3).bush(70, 4);

  // Bees: one hovers at head height to stomp or jump, one over the coins to duck under.
  b.enemy(16, "bee");
  b.coins(23, 29, 15);
  b.enemy(26, "bee", 12);
  // Fireballs leap out of the pit one after the other: jump it while they are down.
  b.enemy(35, "fireball").enemy(36, "fireball");
  // Spiders rest at the bottom of their climb, at head height: pass under while they are up, or
  // stomp them off their webs.
  b.enemy(48, "spider").enemy(56, "spider", 15);
  b.coins(47, 57, 15);
  // Sea bombs bob over the path: walk under the high one, jump the low one; never stomp them.
  b.enemy(66, "sea_bomb", 12).enemy(76, "sea_bomb", 15);
  // Flying fish wait deep in the pits and leap when the player comes near: let them drop back first.
  b.enemy(87, "ffish", 19).enemy(106, "ffish", 19);
  b.checkpoint(95);
  b.stairs(128, 4, true);
  b.finish(138);
  b.castle(144);
  return b;
}

}  // namespace hq::levelgen
