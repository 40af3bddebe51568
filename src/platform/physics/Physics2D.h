#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace hq {

namespace detail {
struct PhysicsImpl;
}

/// Every layer bit set.
constexpr uint32_t kAllLayers = 0xffffffffu;

/// The nearest collider a ray met; reads false when it met none.
struct RaycastHit2D {
  Collider2D* collider = nullptr;  ///< null: no hit
  Vec2 point;                      ///< where the ray met the surface
  Vec2 normal;                     ///< surface normal there
  float distance = 0;              ///< from the ray's origin
  explicit operator bool() const { return collider != nullptr; }
};

/// Counts from the last physics step, for overlays and benchmarks.
struct PhysicsStats {
  int bodies = 0;          ///< bodies taking part in the simulation
  int awakeBodies = 0;     ///< of those, the ones not asleep
  int colliders = 0;       ///< colliders with a live shape
  int triggerPairs = 0;    ///< trigger overlaps in force after the step
  int triggerQueries = 0;  ///< broad-phase queries the trigger pass made
  int contacts = 0;        ///< solid contacts touching after the step
};

/// The world's 2-D physics: one Box2D world with gravity (0, -9.81), stepped at each fixed step.
///
/// Each step: (1) bodies whose transform was written since the last step (by gameplay, a tween, a parent
/// moving) are teleported there with their velocity kept; a kinematic body moved a short way is instead
/// driven there by velocity so it carries what stands on it; (2) the simulation steps; (3) poses go back to
/// the transforms; (4) solid contacts that began are delivered as onCollisionEnter2D; (5) trigger overlaps
/// are found by our own pass (Box2D reports none between kinematic and static bodies) and delivered as
/// onTriggerEnter2D / Stay2D / Exit2D, enters first, then stays, then exits, each in creation order.
///
/// Hooks go to the enabled components of the collider's object and of its body's object when that differs.
/// A collider that is disabled, switches isTrigger, loses its body or whose object is deactivated gets its
/// exits at the next step; a destroyed collider's exits are delivered as it is destroyed (from the end of
/// frame pass, like onDisable), while it can still be read. Objects being destroyed get no hooks.
/// Shapes count as touching within Box2D's collision skin (about 0.02 units), for solids and triggers alike,
/// so a feet trigger flush with the body's bottom touches the ground it rests on. Trigger pairs need at least
/// one non-static side; resting (sleeping) bodies keep their overlaps and stays without being queried.
/// Queries see the shapes as of the last step. A transform written every frame (a tween) reaches a kinematic
/// body at the frames' pace, uneven against 50 steps a second: platforms that carry riders move by velocity.
class PhysicsSystem : public WorldSystem {
 public:
  /// An empty Box2D world; use install() to add one to a World.
  PhysicsSystem();
  ~PhysicsSystem() override;

  /// The world's physics system, added on first use.
  static PhysicsSystem& install(World& w);

  /// Runs one physics step (the five phases above).
  void fixedStep(World& w, float dt) override;
  /// Ends the overlaps of a collider being destroyed, telling the other sides.
  void componentDestroyed(Component& c) override;
  /// Settles the broad phase so that a whole scene can leave in linear time.
  void sceneUnloading(World& w) override;

  /// World gravity in units per second squared.
  Vec2 gravity() const;
  /// Sets world gravity and wakes every body.
  void setGravity(Vec2 g);

  /// Stops (or restores) contacts and triggers between two layers (0..31).
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  /// True when the two layers do not interact.
  bool isLayerCollisionIgnored(int a, int b) const;
  /// Stops (or restores) contacts and triggers between two colliders.
  void ignoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  /// True when the pair was set to ignore each other.
  bool isCollisionIgnored(const Collider2D& a, const Collider2D& b) const;

  /// Nearest collider along the ray within `distance` (< 0: unlimited); shapes holding the origin are not hit.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers,
                       bool hitTriggers = false) const;
  /// First collider (in creation order) containing the point.
  Collider2D* overlapPoint(Vec2 p, uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
  /// Every collider touching the box (centre, full size, angle in degrees), in creation order.
  std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0, uint32_t layerMask = kAllLayers,
                                      bool hitTriggers = false) const;

  /// Counts from the last step.
  const PhysicsStats& stats() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  std::unique_ptr<detail::PhysicsImpl> impl_;
};

/// Physics queries and settings on the current world (World::current()); harmless without one.
class Physics2D {
 public:
  Physics2D() = delete;
  /// See PhysicsSystem::ignoreLayerCollision.
  static void ignoreLayerCollision(int a, int b, bool ignore = true);
  /// See PhysicsSystem::isLayerCollisionIgnored.
  static bool getIgnoreLayerCollision(int a, int b);
  /// See PhysicsSystem::ignoreCollision.
  static void ignoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  /// See PhysicsSystem::raycast; `distance` < 0 means unlimited.
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = -1, uint32_t layerMask = kAllLayers,
                              bool hitTriggers = false);
  /// See PhysicsSystem::overlapPoint.
  static Collider2D* overlapPoint(Vec2 p, uint32_t layerMask = kAllLayers, bool hitTriggers = false);
  /// See PhysicsSystem::overlapBox.
  static std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0,
                                             uint32_t layerMask = kAllLayers, bool hitTriggers = false);
  /// World gravity of the current world.
  static Vec2 gravity();
  /// Sets the current world's gravity.
  static void setGravity(Vec2 g);
};

}  // namespace hq
