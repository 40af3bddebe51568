#pragma once
#include "platform/core/GameObject.h"

namespace hq {

namespace detail {
struct BodyRec;
struct PhysicsImpl;
}  // namespace detail

/// How a body moves: pushed by forces, moved only by its velocity, or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

/// How addForce applies its vector: as a force over the next step, or as an instant impulse.
enum class ForceMode { Force, Impulse };

/// A 2-D physics body. Colliders on this object and on children without a body of their own belong to it.
/// Settings made before the first physics step (in awake, in a template) apply to that step.
class Rigidbody2D : public Component {
 public:
  /// A dynamic body with mass 1, no drag, gravity scale 1.
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  /// Dynamic, kinematic or static; may change at any time (velocity survives dynamic <-> kinematic).
  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType t);
  /// True for a kinematic body.
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  /// Makes the body kinematic (true) or dynamic (false).
  void setKinematic(bool k) { setBodyType(k ? BodyType::Kinematic : BodyType::Dynamic); }

  /// Linear velocity in world units per second.
  Vec2 velocity() const;
  /// Sets the linear velocity; a non-zero one wakes the body.
  void setVelocity(Vec2 v);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  /// Sets the angular velocity in degrees per second (ignored while rotation is frozen).
  void setAngularVelocity(float degreesPerSecond);

  /// Linear damping: each step v *= 1 / (1 + dt * drag).
  float drag() const { return drag_; }
  /// Sets the linear damping (0 or more).
  void setDrag(float d);
  /// Angular damping, same formula.
  float angularDrag() const { return angularDrag_; }
  /// Sets the angular damping (0 or more). Default 0.05.
  void setAngularDrag(float d);
  /// Multiplies world gravity for this body.
  float gravityScale() const { return gravityScale_; }
  /// Sets the gravity multiplier; wakes the body so a resting one notices.
  void setGravityScale(float s);
  /// Mass in kilograms; spread over the solid colliders as density, so the body weighs exactly this. Default 1.
  float mass() const { return mass_; }
  /// Sets the mass (at least 0.0001).
  void setMass(float m);
  /// Stops the body from turning.
  bool freezeRotation() const { return freezeRotation_; }
  /// Freezes (true) or frees the rotation.
  void setFreezeRotation(bool f);
  /// Whether the body takes part in the simulation at all (off: no motion, no contacts, no triggers).
  bool simulated() const { return simulated_; }
  /// Takes the body out of (false) or back into the simulation; its overlaps end at the next step.
  void setSimulated(bool s);

  /// Applies a force (over the next step) or an impulse (now) at the centre of mass; wakes the body.
  void addForce(Vec2 f, ForceMode mode = ForceMode::Force);
  /// Applies a torque (Force) or angular impulse (Impulse).
  void addTorque(float t, ForceMode mode = ForceMode::Force);

  /// Where the body is (the transform's position when it was written since the last step).
  Vec2 position() const;
  /// The body's angle about z in degrees.
  float rotation() const;
  /// Moves the body to `p` during the next step by velocity, so it pushes and carries what it meets.
  void movePosition(Vec2 p);

  /// Position between the last two physics states, `alpha` = Time::fixedAlpha(), for drawing.
  Vec2 interpolatedPosition(float alpha) const;
  /// Angle in degrees between the last two physics states.
  float interpolatedRotation(float alpha) const;

  /// True when the simulation has put the body to rest; a resting body costs nothing per step.
  bool isSleeping() const;
  /// Wakes a resting body.
  void wakeUp();
  /// Puts the body to rest now (its velocity becomes zero).
  void sleep();

  /// Puts the body into the simulation (component hook; call it if you override it).
  void onEnable() override;
  /// Takes the body out of the simulation.
  void onDisable() override;

 protected:
  /// Creates the Box2D body and adopts colliders already below this object.
  void onAttached() override;
  /// Frees the Box2D body; its colliders move to the next body up, or become static.
  void onDetached() override;

 private:
  friend struct detail::PhysicsImpl;
  detail::BodyRec* rec_ = nullptr;
  BodyType type_ = BodyType::Dynamic;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  float mass_ = 1;
  bool freezeRotation_ = false;
  bool simulated_ = true;
};

}  // namespace hq
