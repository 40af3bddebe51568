#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class Rigidbody2D;

/// A platform that waits for the camera, then moves by its kinematic body's velocity and carries the
/// player standing on it sideways (rising and sinking carry him through the physics contact).
///
/// The motion rule is `PlatformUpdate()`, run every physics step; the engine's per-frame `update()`
/// is a different hook and stays untouched here.
class MovingPlatformBase : public Behaviour {
 public:
  /// The player's feet are on the platform now.
  bool collidesWithPlayer = false;
  /// The player's body, looked up on start.
  Ref<Rigidbody2D> playerRigid;
  /// The object tagged "Player", looked up on start.
  Ref<GameObject> player;
  /// The platform's own kinematic body.
  Ref<Rigidbody2D> rigid;
  /// Current vertical sense.
  bool goUp = true;
  /// Current horizontal sense.
  bool goRight = true;
  /// The platform's x when the player was last carried.
  float lastXPos = 0;
  /// The platform has started moving.
  bool started = false;

  /// The motion rule, every physics step; empty here.
  virtual void PlatformUpdate() {}
  /// Once on start, after the base has looked everything up; empty here.
  virtual void Init() {}
  /// Once, when the camera first comes near; empty here.
  virtual void StartMovement() {}

  /// Whether the platform has started moving.
  bool Started() const { return started; }
  /// Marks the platform as started.
  void setStarted() { started = true; }
  /// Reverses the vertical velocity; a platform turning to sink takes the standing player with it.
  void ChangeVerticalVelocity();
  /// Reverses the horizontal velocity.
  void ChangeHorizontalVelocity();
  /// Gives a standing player the vertical speed of `vel` (his own horizontal speed kept).
  void setPlayerVelocity(Vec2 vel);

  /// The platform's velocity, zero without a body.
  Vec2 velocity() const;
  /// Sets the platform's velocity (no-op without a body).
  void setVelocity(Vec2 v);

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerStay2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;

 protected:
  /// Moves the platform to (x, y) at depth 0 (a short move keeps driving by velocity).
  void placeAt(float x, float y);

 private:
  void findPlayer();
};

}  // namespace hq
