#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class BoxCollider2D;

/// The balloon from a bonus block: drifts down into place above the block and only then can be caught.
class Baloon_Bonus_Block : public Behaviour {
 public:
  /// Own box collider; off until the balloon has arrived.
  Ref<BoxCollider2D> collider;

  /// Height above the block where the balloon settles.
  static constexpr float kAboveBlock = 6.f;
  /// Seconds it takes to settle.
  static constexpr float kSettleSeconds = 2.f;

  void awake() override;
  using Component::start;
  /// Called by the block right after creating the balloon, with the block's y.
  void start(float y);
  /// The balloon has arrived: it can be caught now.
  void activateBaloon();
};

}  // namespace hq
