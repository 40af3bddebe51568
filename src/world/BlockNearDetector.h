#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class Collider2D;

/// One side of a revealed hidden block: it notices a neighbour there and keeps the turn-around marker on
/// the block's free side, so an enemy walking on a block row does not step off its open end.
class BlockNearDetector : public Behaviour {
 public:
  /// The marker on this side.
  Ref<GameObject> enemyObstacle;
  /// The detector on the opposite side of the same block.
  Ref<BlockNearDetector> otherTrigger;
  /// The last collider that entered this detector; none until something does.
  Ref<Collider2D> other;

  void onTriggerEnter2D(Collider2D& c) override;
  void update() override;

  /// True while the last collider that entered is still there.
  bool hasNeighbour() const;
};

}  // namespace hq
