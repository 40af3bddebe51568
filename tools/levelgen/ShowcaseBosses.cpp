#include "Showcases.h"

#include <string>

namespace hq::levelgen {

// One small castle hall per boss: room to run in from the left, a flower to shoot with, a ledge to jump
// its shots from, and the boss waiting at the far end (the swooping one high up, with room to dive).
LevelBuilder showcaseBoss(int n) {
  constexpr int kWidth = 56;
  LevelBuilder b(kWidth, "castle");
  b.player(3);
  b.ground(0, kWidth - 1);
  b.stairs(kWidth - 4, 4, true);  // the hall's far wall
  b.ledge(14, 18, 13);
  b.coins(14, 18, 12);
  b.bonusBlock(9, 13, "flower");
  if (n == 6)
    b.enemy(44, "skeleton", 5, "6");  // hangs high; the bottom of its U just clears the floor
  else
    b.enemy(44, "skeleton", LevelBuilder::kGroundRow - 1, std::to_string(n));
  return b;
}

}  // namespace hq::levelgen
