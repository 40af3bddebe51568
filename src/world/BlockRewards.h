#pragma once
// What a bonus block or a brick releases when it is hit from below.
#include <string>

#include "platform/core/Math.h"
#include "registry/Enums.h"

namespace hq {

class World;

/// The templates of the rewards a block can hold.
struct BlockRewards {
  std::string coin = "bonus coin", diamond = "bonus diamond", star = "bonus star", mushroom = "bonus mushroom",
              flower = "bonus flower", baloon = "bonus baloon";

  /// Creates the reward of `type` for a block at `at`: a mushroom for a small player and a flower for a
  /// grown one; a balloon starts above the view and rises from the block's height.
  void release(World& w, Enums::BonusType type, Vec3 at) const;
};

}  // namespace hq
