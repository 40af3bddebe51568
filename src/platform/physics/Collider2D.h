#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class Rigidbody2D;
class PhysicsSystem;

namespace detail {
struct ColliderRec;
struct PhysicsImpl;
}  // namespace detail

/// A shape that collides or, as a trigger, only reports overlaps. Without a body of its own it joins the
/// nearest ancestor's Rigidbody2D; with none at all it is static. Its layer is its object's layer.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// A trigger reports enter/stay/exit instead of colliding; may change at any time.
  bool isTrigger() const { return trigger_; }
  /// Makes the shape a trigger (true) or solid; current overlaps and contacts end and start afresh.
  void setTrigger(bool t);
  /// Centre of the shape in the object's local frame.
  Vec2 offset() const { return offset_; }
  /// Moves the shape's centre in the object's local frame.
  void setOffset(Vec2 o);
  /// Surface friction, mixed with the other collider's as sqrt(a * b). Default 0.4.
  float friction() const { return friction_; }
  /// Sets the friction (0 or more), also for contacts already touching.
  void setFriction(float f);
  /// Restitution, the larger of the two colliders' wins. Default 0.
  float bounciness() const { return bounciness_; }
  /// Sets the restitution (0 or more).
  void setBounciness(float b);

  /// The body this collider belongs to (its own object's or the nearest ancestor's), or null when static.
  Rigidbody2D* attachedRigidbody() const;
  /// World-space bounding box of the shape as it is now.
  Rect bounds() const;
  /// True when the world point lies inside the shape as it is now.
  bool overlapPoint(Vec2 p) const;

  /// Gives the collider its shape on its body (component hook; call it if you override it).
  void onEnable() override;
  /// Removes the shape; its overlaps end at the next step.
  void onDisable() override;

 protected:
  /// Colliders are made through a shape class such as BoxCollider2D.
  Collider2D() = default;
  /// Registers with the world's physics system (installing it if needed).
  void onAttached() override;
  /// Leaves the physics system.
  void onDetached() override;
  /// Full size of the box in the object's local units, before scale.
  virtual Vec2 shapeSize() const = 0;
  /// Call after the shape's size changed.
  void shapeChanged();

 private:
  friend struct detail::PhysicsImpl;
  friend class PhysicsSystem;
  detail::ColliderRec* rec_ = nullptr;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0;
  bool trigger_ = false;
};

/// An axis-aligned box in the object's frame (it turns and scales with the object).
class BoxCollider2D : public Collider2D {
 public:
  /// A 1 x 1 box.
  BoxCollider2D() = default;
  /// A box of the given full size.
  explicit BoxCollider2D(Vec2 size) : size_(size) {}
  /// Full width and height in local units.
  Vec2 size() const { return size_; }
  /// Resizes the box; a resting body stays in contact without a new collision.
  void setSize(Vec2 s);

 protected:
  /// The box's size for the physics system.
  Vec2 shapeSize() const override { return size_; }

 private:
  Vec2 size_{1, 1};
};

/// A solid contact that began in the last physics step, as seen by one side. Valid during the call only.
struct Collision2D {
  Collider2D* collider = nullptr;       ///< the other side's collider (the one that came in)
  Collider2D* otherCollider = nullptr;  ///< this side's own collider
  GameObject* gameObject = nullptr;     ///< the other side's object (of its collider)
  Rigidbody2D* rigidbody = nullptr;     ///< the other side's body, null when it is static
  Vec2 relativeVelocity;                ///< this side's velocity minus the other's, when they met
  Vec2 normal;                          ///< unit normal pointing from the other side towards this one
  int pointCount = 0;                   ///< contact points in `points` (1 or 2)
  Vec2 points[2];                       ///< world contact points
};

}  // namespace hq
