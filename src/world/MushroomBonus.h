#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class BoxCollider2D;
class Rigidbody2D;
class Collider2D;

/// The mushroom from a bonus block: grows out, then walks right, turning at walls and hopping off a block
/// bumped under it, until it is collected, stops or falls out of the level.
class MushroomBonus : public Behaviour {
 public:
  /// The object whose box is the mushroom's contact box.
  Ref<GameObject> child;
  /// Walking speed, world units per second.
  float velocity = 5.0f;
  /// Own box collider (solid: it walks on the ground).
  Ref<BoxCollider2D> coll;
  /// The child's box collider.
  Ref<BoxCollider2D> collider2;
  /// Own physics body.
  Ref<Rigidbody2D> rigid;
  /// Walking to the right.
  bool goRight = true;
  /// Walking has begun.
  bool started = false;

  /// Vertical speed of the hop off a bumped block.
  static constexpr float kHopSpeed = 9.f;

  void awake() override;
  void update() override;
  /// Out of the block: drawn over the scenery, colliders on; walking starts a moment later.
  void Activate();
  /// Starts walking right.
  void ActivateInvoke();
  /// A contact reported by the side trigger: walls turn it, a bumped block makes it hop.
  void TriggerEnter2D(Collider2D& other);
};

}  // namespace hq
