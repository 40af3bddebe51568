/*
 * Builds and plays the bump tween shared by bonus blocks and bricks.
 */
#include "world/BlockBump.h"

#include "platform/core/World.h"

namespace hq::blockbump {

std::vector<Vec3> path(Vec3 rest) { return {rest + Vec3{0, kHeight, 0}, rest}; }

void play(World& w, GameObject* part, const std::vector<Vec3>& path) {
  if (!part || path.size() < 2) return;
  w.tweens().stop(*part);
  TweenParams tp;
  tp.ease = Ease::Linear;
  // Starting at the current position avoids a jump when a hit interrupts an earlier bump.
  w.tweens().path(*part, {part->transform().position(), path[0], path[1]}, kSeconds, tp);
}

}  // namespace hq::blockbump
