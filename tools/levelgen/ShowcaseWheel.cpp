#include "Showcases.h"

namespace hq::levelgen {

// A wheel over a pit to ride across, and motor platforms turning over a second one.
LevelBuilder showcaseWheel() {
  LevelBuilder b(90, "world1");
  b.player(3);
  b.ground(0, 20).ground(36, 50).ground(66, 89);
  b.object("platform_motor_big", 28, 10, 1, 1);
  b.coins(25, 31, 5);
  b.object("platform_motor", 55, 13, 3, 1).object("platform_motor", 61, 11, 3, 1);
  b.stairs(74, 3, true);
  b.finish(82);
  b.castle(86);
  return b;
}

}  // namespace hq::levelgen
