#pragma once
// Private to hq_physics: the only header that sees Box2D. Gameplay includes Physics2D.h.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/Physics2D.h"

namespace hq::detail {

struct ColliderRec;
struct PhysicsImpl;

// A box in the frame of the Box2D body it hangs on.
struct BoxShape {
  b2Vec2 center{0, 0};
  b2Vec2 half{0.5f, 0.5f};
  float angle = 0;
};

// Moving a kinematic body to a written pose over one step by velocity, then landing it exactly there.
struct Drive {
  bool active = false;
  bool turn = false;  // also land on `angle`
  b2Vec2 pos{0, 0};
  float angle = 0;
  b2Vec2 keepVel{0, 0};
  float keepOmega = 0;
};

struct BodyRec {
  Rigidbody2D* comp = nullptr;  // null once detached; the record is freed at the next step
  uint32_t id = 0;
  b2Body* body = nullptr;
  uint64_t key = 0;         // transform chain key when physics and transform last agreed
  bool fresh = true;        // not synced since created or re-enabled: the next sync teleports
  bool active = false;      // between onEnable and onDisable
  bool awakeBefore = true;  // awake when the current step began
  b2Vec2 prev{0, 0}, cur{0, 0};
  float prevAngle = 0, curAngle = 0;
  float repAngle = 0;  // body angle that the transform's rotation currently stands for
  Quat base;           // the transform's world rotation with repAngle taken out (keeps mirrors)
  Drive drive;
  bool hasMoveTarget = false;
  b2Vec2 moveTarget{0, 0};
  std::vector<ColliderRec*> colliders;  // shapes hosted on this body
};

struct ColliderRec {
  Collider2D* comp = nullptr;          // null once detached
  const GameObject* object = nullptr;  // the object it was attached to: a key only, never read
  uint32_t id = 0;
  bool live = false;         // between onEnable and onDisable
  BodyRec* owner = nullptr;  // null: hosted on a static body
  b2Body* staticBody = nullptr;
  int ground = -1;       // a trigger without a body shares one of the ground bodies; its fixture is in world space
  b2Transform frame;     // where its own static body would stand: shape and overlap tests are made in it
  float frameAngle = 0;  // that body's angle, as it would have read it
  bool queued = false;   // waiting in `stale` for a refresh
  bool listed = false;   // in `movedList`
  b2Fixture* fixture = nullptr;
  uint64_t key = 0;         // chain key from the collider up to (not including) its owner
  bool dirty = true;        // owner and shape must be worked out again
  bool moved = true;        // changed since the last trigger pass: it must query
  bool asking = false;      // queries in the current trigger pass
  uint32_t sweepEpoch = 0;  // the last sweep that listed it
  int layer = 0;
  // `owner` as resolved when the hierarchy and the set of bodies were at these epochs.
  bool ownerKnown = false;
  uint64_t hierarchyAt = 0, bodiesAt = 0;
  BoxShape shape;
  b2Body* host() const { return owner ? owner->body : staticBody; }
};

struct TriggerPair {
  uint64_t key;
  ColliderRec* a;  // lower id
  ColliderRec* b;
  bool operator<(const TriggerPair& o) const { return key < o.key; }
};

// Records stay allocated until the next step, so events may hold them; `comp` reads null once detached.
struct ContactEvent {
  ColliderRec* a;
  ColliderRec* b;
  b2Vec2 normal;  // from a to b
  int count;
  b2Vec2 points[2];
  b2Vec2 va, vb;
};

// ---- small helpers ----------------------------------------------------------------------------

inline uint64_t splitmix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Changes whenever any transform from `t` up to (not including) `stop` is written or re-parented.
inline uint64_t chainKey(const Transform* t, const Transform* stop) {
  uint64_t h = 0x243f6a8885a308d3ULL;
  for (; t && t != stop; t = t->parent())
    h = splitmix(h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) ^ t->stamp();
  return splitmix(h);
}

inline uint64_t pairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a; }

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Angle about z (radians) of the object's up axis: a half turn about y (a mirrored sprite) reads as 0.
inline float planarAngle(const Quat& q) {
  const Vec3 up = q.rotate({0, 1, 0});
  if (up.x * up.x + up.y * up.y < 1e-12f) return 0;
  float x = -up.x;
  if (x == 0) x = 0;  // no negative zero, which would read a half turn as -pi
  return std::atan2(x, up.y);
}

inline Quat quatZ(float radians) { return {0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f)}; }

inline float wrapAngle(float a) {
  while (a > b2_pi) a -= 2 * b2_pi;
  while (a <= -b2_pi) a += 2 * b2_pi;
  return a;
}

inline b2Transform frameOf(const Transform& t) {
  const Vec3 p = t.position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(planarAngle(t.rotation())));
}

// ---- the physics world ------------------------------------------------------------------------

struct PhysicsImpl : b2ContactListener, b2ContactFilter {
  PhysicsImpl();
  ~PhysicsImpl() override;

  b2World world{b2Vec2(0, -9.81f)};
  World* owner = nullptr;                               // the world whose transform writes are ours
  std::vector<std::unique_ptr<BodyRec>> bodies;         // creation order
  std::vector<std::unique_ptr<ColliderRec>> colliders;  // creation order
  bool deadRecords = false;
  int sensorFixtures = 0;  // trigger fixtures in the Box2D world
  uint32_t nextId = 1;
  uint32_t layerMask[32];
  std::unordered_set<uint64_t> ignoredPairs;
  std::vector<TriggerPair> pairs;        // overlaps in force, sorted by key
  std::vector<TriggerPair> scratch;      // this step's overlaps
  std::vector<TriggerPair> foundBuffer;  // room for sorting what a pass found
  void sortFound(std::ptrdiff_t from);
  std::vector<ContactEvent> began;          // solid contacts that began in the step
  std::unordered_set<uint64_t> suppressed;  // solid pairs ended by our own rebuilds
  bool rebuilding = false;
  float stepDt = Time::fixedDeltaTime;
  mutable PhysicsStats stats;

  // Still triggers share a few static bodies, so Box2D's step does not walk one body per coin; a small
  // fill keeps Box2D's linear fixture search short when one is taken off.
  struct Ground {
    b2Body* body;
    int count;
  };
  static constexpr int kGroundFill = 64;
  std::vector<Ground> grounds;
  int openGround = -1;
  int takeGround();
  void releaseGround(ColliderRec& c);

  // Only what changed is looked at in a step: colliders queued for a refresh, objects whose transforms
  // were written, and colliders whose overlaps must be asked again.
  std::vector<ColliderRec*> stale;
  // The colliders attached to each object, so a written transform finds its shapes without a type test.
  std::unordered_map<const GameObject*, std::vector<ColliderRec*>> onObject;
  void forget(const ColliderRec& c);
  std::vector<Ref<GameObject>> touched;
  std::vector<ColliderRec*> movedList;
  std::vector<ColliderRec*> candidates;
  void queue(ColliderRec& c) {
    if (c.queued) return;
    c.queued = true;
    stale.push_back(&c);
  }
  void markMoved(ColliderRec& c) {
    c.moved = true;
    if (c.listed) return;
    c.listed = true;
    movedList.push_back(&c);
  }
  void listen(Transform& t);
  void refreshStale();

  // b2ContactFilter / b2ContactListener. Called inside the step: record only, never call gameplay.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;

  static ColliderRec* recOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }
  bool interacts(const ColliderRec& a, const ColliderRec& b) const;
  // The frame its box is described in: its body's, or for a shared ground fixture the one it would have had.
  static b2Transform frameOfRec(const ColliderRec& c) {
    return c.ground >= 0 ? c.frame : c.fixture->GetBody()->GetTransform();
  }
  static float angleOfRec(const ColliderRec& c) {
    return c.ground >= 0 ? c.frameAngle : c.fixture->GetBody()->GetAngle();
  }
  // The box in that frame, as Box2D would hold it on a body of its own.
  static b2PolygonShape localBox(const ColliderRec& c) {
    b2PolygonShape box;
    box.SetAsBox(c.shape.half.x, c.shape.half.y, c.shape.center, c.shape.angle);
    return box;
  }
  bool layersInteract(int a, int b) const { return (layerMask[a & 31] >> (b & 31)) & 1u; }

  // bodies (Rigidbody2D.cpp)
  BodyRec* addBody(Rigidbody2D& rb);
  void removeBody(BodyRec& b);
  void updateEnabled(BodyRec& b);
  void applyMass(BodyRec& b);
  void syncBody(BodyRec& b);
  void writeBack(BodyRec& b);
  void startDrive(BodyRec& b, b2Vec2 pos, bool turn, float angle);

  // colliders (Collider2D.cpp)
  ColliderRec* addCollider(Collider2D& c);
  void removeCollider(ColliderRec& c);
  BodyRec* resolveOwner(const Collider2D& c) const;
  uint64_t bodyEpoch = 0;  // bumped when a body is added or removed
  BodyRec* currentOwner(const ColliderRec& c) const;
  void noteOwner(ColliderRec& c) const;
  BoxShape shapeFor(const ColliderRec& c, const b2Transform& frame) const;
  void host(ColliderRec& c);
  void unhost(ColliderRec& c);
  void makeFixture(ColliderRec& c);
  void dropFixture(ColliderRec& c, bool suppress);
  void reshape(ColliderRec& c);
  void refreshCollider(ColliderRec& c);
  void adoptSubtree(GameObject& root);
  void wakeToucher(b2Body* host, const b2Fixture* only);
  void wakeAround(const b2AABB& box);

  // the step (PhysicsSystem.cpp)
  void step(float dt);
  void compact();
  void deliverCollisions();
  void triggerPass();
  // The trigger pass sweeps instead of querying once askers are at least 1 in kSweepShare of all shapes.
  static constexpr size_t kSweepShare = 4;
  struct SweepBox {
    float lo, hi, bottom, top;
    ColliderRec* rec;
  };
  std::vector<SweepBox> sweepList;  // kept between passes, in the order the last one sorted
  std::vector<SweepBox> sweepNext;
  uint32_t sweepEpoch = 0;
  void sortSweep();
  int queryPairs();
  int sweepPairs();
  bool pairsWith(const ColliderRec& a, const ColliderRec& b) const;
  void addPair(ColliderRec& x, ColliderRec& y);
  void endPairsOf(ColliderRec& c, bool deliver);
  void deliverTrigger(int kind, ColliderRec& a, ColliderRec& b, Collider2D& ca, Collider2D& cb);
  bool participating(const ColliderRec& c) const;
  void ignorePair(Collider2D& a, Collider2D& b, bool ignore);
  bool pairIgnored(const Collider2D& a, const Collider2D& b) const;
  bool still(const ColliderRec& c) const;
  void markAllMoved();
};

}  // namespace hq::detail
