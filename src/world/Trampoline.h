#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace hq {

class BoxCollider2D;
class SpriteRenderer;
class Collider2D;

/// A spring: it squashes under the player's feet frame by frame, carrying him down with it, then throws
/// him straight up if he is still standing on it.
class Trampoline : public Behaviour {
 public:
  /// Own collider, looked up on creation.
  Ref<BoxCollider2D> coll;
  /// Own renderer, looked up on creation.
  Ref<SpriteRenderer> render;
  /// Seconds per squash frame.
  float time = 0.1f;
  /// The rest pose first, then the squash frames; set in the template.
  std::vector<Sprite> sprites;
  /// A bounce is in progress.
  bool started = false;
  /// The collider's offset at rest.
  Vec2 initOffset;
  /// The player's feet are on the trampoline now.
  bool collides = false;

  /// How far each squash frame lowers the pad and the player on it.
  static constexpr float kSquashStep = 0.3f;
  /// Upward speed of the throw.
  static constexpr float kLaunchSpeed = 60.f;

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;
  /// The bounce, run as the sequence "start": squash frames, then the throw.
  Sequence startBounce();
  /// Lowers the pad one step, and the player standing on it.
  void moveColliders();
};

}  // namespace hq
