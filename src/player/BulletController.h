#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "registry/PlayerShot.h"

namespace hq {

class Rigidbody2D;
class ParticleBurst;
class SpriteRenderer;

/// The player's fireball: flies at a constant horizontal speed, hops along the ground, bursts when
/// something stops it and vanishes once it is half a screen from the camera.
class BulletController : public Behaviour, public PlayerShot {
 public:
  /// Horizontal speed of every fireball, world units per second.
  static constexpr float kFlightSpeed = 25.f;
  /// Upward speed given by every solid contact: the hop along the floor.
  static constexpr float kBounceSpeed = 8.f;
  /// Extra fall speed added on every physics step while falling, as for the player.
  static constexpr float kFallBoost = 1.5f;

  bool isActive = false;               ///< it can still hit; false once it has burst
  Ref<Rigidbody2D> rigid;              ///< its body, looked up at creation
  float velocity = 25;                 ///< declared speed; the flight uses kFlightSpeed
  float initVelocity = 0;              ///< horizontal speed given at creation: +25 or -25
  Ref<ParticleBurst> explodeParticle;  ///< the sparks of the burst
  bool particleStarted = false;        ///< the burst has been started
  Ref<SpriteRenderer> render;          ///< the fireball's own sprite

  std::vector<Sprite> burstFrames;    ///< flash shown once over the burst, frame by frame
  float burstFrameTime = 0.05f;       ///< seconds per flash frame
  Ref<SpriteRenderer> burstRenderer;  ///< draws the flash
  int burstSparks = 10;               ///< sparks thrown by the burst

  /// Looks up its parts and sets off in the player's facing direction.
  void awake() override;
  /// Plays the flash of a started burst.
  void update() override;
  /// Falls faster, goes when off screen or burst out, bursts when slowed by an obstacle.
  void fixedUpdate() override;
  /// Any solid contact throws it up again.
  void onCollisionEnter2D(const Collision2D& c) override;

  /// Stops it where it is, hides it and plays the burst; it is removed when the burst is over.
  void Disable();
  /// Removes the object now.
  void DestroyObject();
  /// True while any part of the burst is still showing.
  bool burstAlive() const;

  bool canHit() const override { return isActive; }
  void spend() override { Disable(); }

 private:
  float burstClock_ = 0;
};

}  // namespace hq
