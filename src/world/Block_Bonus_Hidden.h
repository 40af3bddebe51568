#pragma once
#include "world/Block_Bonus.h"

namespace hq {

/// An invisible bonus block: only a rising head finds it. Revealed, it shows the used look, turns solid
/// and switches on its near-side detectors, which put up turn-around markers for walking enemies.
class Block_Bonus_Hidden : public Block_Bonus {
 public:
  /// The solid edges, switched on when the block is revealed.
  Ref<GameObject> edges;
  /// Holder of the two near-side detectors, switched on when the block is revealed.
  Ref<GameObject> nearDetectors;

  /// A hit needs the head to be moving up.
  void TriggerEnter2D(Collider2D& other) override;
  /// Reveal (or bump when already visible), sound, edges and detectors, then the reward.
  void Collision() override;
};

}  // namespace hq
