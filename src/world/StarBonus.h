#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class BoxCollider2D;
class Rigidbody2D;

/// The star from a bonus block: grows out like a mushroom, then bounds along, hopping each time it lands
/// and turning at walls, until it is caught or falls out of the level.
class StarBonus : public Behaviour {
 public:
  /// Horizontal speed, world units per second.
  float speed = 4.f;
  /// Vertical speed given at every landing.
  float bounce = 12.f;
  /// Own solid box; off while it grows.
  Ref<BoxCollider2D> coll;
  /// Own physics body; held still while it grows.
  Ref<Rigidbody2D> rigid;
  /// Moving to the right.
  bool goRight = true;

  /// How far it rises out of the block.
  static constexpr float kRise = 1.62f;

  void awake() override;
  void update() override;
  /// Out of the block: solid and bouncing.
  void Activate();
  void onCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace hq
