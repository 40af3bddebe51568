/*
 * Gives box colliders their fixtures in the Box2D world and keeps those in step with transforms,
 * owning bodies, layers and settings. Attaching adds a record; enabling hosts it on the nearest
 * body up the hierarchy, on a shared ground body for a trigger without one, or else on a static
 * body of its own. Later changes arrive through refreshCollider, which compares a hash of the
 * transform chain before doing more, or through the setters. Making or dropping a fixture marks
 * the record moved for the trigger pass and wakes bodies that may be affected. A detached record
 * stays allocated with a null comp.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace hq {
namespace {

using detail::BoxShape;
using detail::ColliderRec;

// Box2D cannot take a box of zero area.
constexpr float kMinHalf = 0.0005f;
// Slack for the rounding that creeps in when an unchanged box is measured again from a moved
// transform; without it such a box would be rebuilt.
constexpr float kSameShape = 1e-5f;

// The angle difference is wrapped first, so a half turn read once as pi and once as -pi differs by
// 2 pi, wraps to 0 and counts as the same.
bool sameShape(const BoxShape& a, const BoxShape& b) {
  return std::fabs(a.center.x - b.center.x) <= kSameShape && std::fabs(a.center.y - b.center.y) <= kSameShape &&
         std::fabs(a.half.x - b.half.x) <= kSameShape && std::fabs(a.half.y - b.half.y) <= kSameShape &&
         std::fabs(detail::wrapAngle(a.angle - b.angle)) <= kSameShape;
}

// The box in world space as the transform has it now: centre, half extents, angle.
struct WorldBox {
  Vec2 c, h;
  float a;
};

// The offset goes through the whole transform, while the size takes only the scale. Mirrored
// objects have a negative scale, hence the fabs: size 2 x 1 at scale (-3, 1) gives half extents 3
// and 0.5.
WorldBox worldBox(const Collider2D& col, Vec2 size) {
  const Transform& t = col.transform();
  const Vec3 c = t.transformPoint(Vec3(col.offset().x, col.offset().y, 0));
  const Vec3 s = t.lossyScale();
  return {{c.x, c.y},
          {std::max(std::fabs(size.x * s.x) * 0.5f, kMinHalf), std::max(std::fabs(size.y * s.y) * 0.5f, kMinHalf)},
          detail::planarAngle(t.rotation())};
}

}  // namespace

namespace detail {

// Ids rise and records are appended, which keeps the list in creation order. Each record has its
// own heap allocation, so pointers to it survive growth of the list. There is no fixture until
// host runs.
ColliderRec* PhysicsImpl::addCollider(Collider2D& c) {
  auto rec = std::make_unique<ColliderRec>();
  rec->comp = &c;
  rec->id = nextId++;
  colliders.push_back(std::move(rec));
  colliders.back()->object = &c.gameObject();
  onObject[&c.gameObject()].push_back(colliders.back().get());
  markMoved(*colliders.back());
  return colliders.back().get();
}

// An emptied entry is erased as well, because its key is the address of an object that may be
// about to go.
void PhysicsImpl::forget(const ColliderRec& c) {
  auto it = onObject.find(c.object);
  if (it == onObject.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  if (list.empty()) onObject.erase(it);
}

void PhysicsImpl::removeCollider(ColliderRec& c) {
  unhost(c);
  endPairsOf(c, false);
  // A pair key holds one id in its upper 32 bits and the other in its lower 32, so ids 3 and 7
  // make 0x0000000300000007 and both halves must be checked.
  if (!ignoredPairs.empty())
    for (auto it = ignoredPairs.begin(); it != ignoredPairs.end();)
      it = (uint32_t(*it >> 32) == c.id || uint32_t(*it) == c.id) ? ignoredPairs.erase(it) : std::next(it);
  forget(c);
  c.comp = nullptr;
  c.live = false;
  deadRecords = true;
}

// The walk starts at the collider's own object, so a body there wins over an ancestor's. A body
// that is destroyed or has no record is passed over and the search goes on upwards.
BodyRec* PhysicsImpl::resolveOwner(const Collider2D& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && !rb->isDestroyed() && rb->rec_) return rb->rec_;
  return nullptr;
}

// The walk up the hierarchy is made again only after a re-parenting or a body came or went since the last.
BodyRec* PhysicsImpl::currentOwner(const ColliderRec& c) const {
  if (c.ownerKnown && c.hierarchyAt == Transform::hierarchyEpoch && c.bodiesAt == bodyEpoch) return c.owner;
  return resolveOwner(*c.comp);
}

// Call this only when the owner has just been resolved or confirmed: it stamps c.owner as valid
// for the current epochs, and currentOwner then returns it without a walk.
void PhysicsImpl::noteOwner(ColliderRec& c) const {
  c.ownerKnown = true;
  c.hierarchyAt = Transform::hierarchyEpoch;
  c.bodiesAt = bodyEpoch;
}

// b2MulT applies the inverse of the frame: a world centre of (5, 2) in an unturned frame at (4, 2)
// becomes (1, 0). The frame has no scale, so the half extents carry over as they are.
BoxShape PhysicsImpl::shapeFor(const ColliderRec& c, const b2Transform& frame) const {
  const WorldBox w = worldBox(*c.comp, c.comp->shapeSize());
  BoxShape s;
  s.center = b2MulT(frame, b2Vec2(w.c.x, w.c.y));
  s.half = b2Vec2(w.h.x, w.h.y);
  s.angle = wrapAngle(w.a - frame.q.GetAngle());
  return s;
}

// The query works on the broad phase's enlarged boxes, so it may also wake bodies that are near
// without touching.
void PhysicsImpl::wakeAround(const b2AABB& box) {
  struct Waker : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  world.QueryAABB(&waker, box);
}

// With a null `only`, contacts of all the host's fixtures count. Call it before the fixture is
// destroyed, since its contacts go with it.
void PhysicsImpl::wakeToucher(b2Body* host, const b2Fixture* only) {
  for (b2ContactEdge* e = host->GetContactList(); e; e = e->next)
    if (!only || e->contact->GetFixtureA() == only || e->contact->GetFixtureB() == only) e->other->SetAwake(true);
}

// openGround remembers a body with room. The 64th trigger fills it, and the 65th looks for the
// first body below the limit or creates one. Entries are not removed when they empty, so the
// indices kept in records stay valid.
int PhysicsImpl::takeGround() {
  if (openGround < 0 || grounds[static_cast<size_t>(openGround)].count >= kGroundFill) {
    openGround = -1;
    for (size_t i = 0; i < grounds.size() && openGround < 0; ++i)
      if (grounds[i].count < kGroundFill) openGround = static_cast<int>(i);
    if (openGround < 0) {
      b2BodyDef def;
      def.type = b2_staticBody;
      grounds.push_back({world.CreateBody(&def), 0});
      openGround = static_cast<int>(grounds.size() - 1);
    }
  }
  ++grounds[static_cast<size_t>(openGround)].count;
  return openGround;
}

// The body is shared, so the record merely lets go of it. If the remembered ground is full or
// unset, this one, which now has room, takes its place.
void PhysicsImpl::releaseGround(ColliderRec& c) {
  Ground& g = grounds[static_cast<size_t>(c.ground)];
  --g.count;
  if (openGround < 0 || grounds[static_cast<size_t>(openGround)].count >= kGroundFill) openGround = c.ground;
  c.ground = -1;
  c.staticBody = nullptr;
}

// Stops at the first transform already flagged, relying on those above it being flagged too.
void PhysicsImpl::listen(Transform& t) {
  for (Transform* p = &t; p && !p->reportsWrites; p = p->parent()) p->reportsWrites = true;
}

// Needs the host, the shape and, for a shared ground, the frame to be settled already.
void PhysicsImpl::makeFixture(ColliderRec& c) {
  b2Body* h = c.host();
  b2PolygonShape box;
  box.SetAsBox(c.shape.half.x, c.shape.half.y, c.shape.center, c.shape.angle);
  if (c.ground >= 0) {
    // The same corners its own body would have put in the world, so the broad phase sees the same boxes.
    for (int i = 0; i < box.m_count; ++i) {
      // Ground bodies stand unturned at the origin, so the corners must be world coordinates.
      // Normals are directions and take the rotation alone.
      box.m_vertices[i] = b2Mul(c.frame, box.m_vertices[i]);
      box.m_normals[i] = b2Mul(c.frame.q, box.m_normals[i]);
    }
    box.m_centroid = b2Mul(c.frame, box.m_centroid);
  }
  b2FixtureDef fd;
  fd.shape = &box;
  fd.friction = c.comp->friction_;
  fd.restitution = c.comp->bounciness_;
  fd.isSensor = c.comp->trigger_;
  fd.density = 0;  // applyMass spreads the body's mass
  // recOf reads the record back from here, so the record must outlive the fixture.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.layer = c.comp->gameObject().layer;
  c.fixture = h->CreateFixture(&fd);
  sensorFixtures += fd.isSensor;
  markMoved(c);
  if (c.owner) applyMass(*c.owner);
  if (h->GetType() != b2_staticBody)
    h->SetAwake(true);  // its contacts, even with sleepers, update
  else if (h->IsEnabled() && !fd.isSensor)
    wakeAround(c.fixture->GetAABB(0));  // a sleeper inside must move
}

// DestroyFixture calls EndContact before it returns. `rebuilding` is therefore set just around
// that call, letting the listener tell a rebuilt shape from a contact that really ended.
void PhysicsImpl::dropFixture(ColliderRec& c, bool suppress) {
  if (!c.fixture) return;
  b2Body* h = c.fixture->GetBody();
  wakeToucher(h, c.fixture);  // whatever rested on it must fall
  rebuilding = suppress;
  sensorFixtures -= c.fixture->IsSensor();
  h->DestroyFixture(c.fixture);
  rebuilding = false;
  c.fixture = nullptr;
  markMoved(c);
  if (c.owner) applyMass(*c.owner);
}

// The record must not be hosted already, or its owner would list it twice. The key stops short of
// the owner, so a moving body does not make its own colliders look changed.
void PhysicsImpl::host(ColliderRec& c) {
  Transform& t = c.comp->transform();
  c.owner = resolveOwner(*c.comp);
  noteOwner(c);
  if (c.owner) {
    c.owner->colliders.push_back(&c);
    c.shape = shapeFor(c, frameOf(c.owner->comp->transform()));
    c.key = chainKey(&t, &c.owner->comp->transform());
  } else if (c.comp->trigger_) {
    const b2Transform f = frameOf(t);
    c.frameAngle = f.q.GetAngle();
    // The rotation is rebuilt from the angle, as Box2D does when it creates a body from a
    // definition.
    c.frame = b2Transform(f.p, b2Rot(c.frameAngle));
    c.ground = takeGround();
    c.staticBody = grounds[static_cast<size_t>(c.ground)].body;
    c.shape = shapeFor(c, c.frame);
    c.key = chainKey(&t, nullptr);
  } else {
    const b2Transform f = frameOf(t);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = f.p;
    def.angle = f.q.GetAngle();
    c.staticBody = world.CreateBody(&def);
    c.shape = shapeFor(c, c.staticBody->GetTransform());
    c.key = chainKey(&t, nullptr);
  }
  listen(t);
  makeFixture(c);
  c.dirty = false;
  queue(c);  // its layer may still be set this frame
}

// The fixture goes first: destroying the static body would free it and leave c.fixture dangling.
// Mass is applied again after the collider has left the owner's list, because dropFixture did so
// while it was still listed.
void PhysicsImpl::unhost(ColliderRec& c) {
  dropFixture(c, false);
  if (c.ground >= 0) {
    releaseGround(c);
  } else if (c.staticBody) {
    world.DestroyBody(c.staticBody);
    c.staticBody = nullptr;
  }
  if (c.owner) {
    auto& list = c.owner->colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    applyMass(*c.owner);
    c.owner = nullptr;
  }
  c.ownerKnown = false;
}

void PhysicsImpl::reshape(ColliderRec& c) {
  if (!c.fixture) return;
  // In the frame the body is headed for (its transform), not where it was: a driven body moves later.
  const BoxShape s = shapeFor(c, c.owner         ? frameOf(c.owner->comp->transform())
                                 : c.ground >= 0 ? c.frame
                                                 : c.staticBody->GetTransform());
  if (sameShape(s, c.shape)) return;
  c.shape = s;
  dropFixture(c, true);
  makeFixture(c);
}

// The quick path needs an existing fixture, a clean record and an unchanged chain key. Layers are
// not part of the key and are compared separately. Otherwise a new owner means hosting afresh,
// while the same owner means moving the static placement if needed and then checking the shape.
void PhysicsImpl::refreshCollider(ColliderRec& c) {
  if (!c.comp || !c.live) return;
  Transform& t = c.comp->transform();
  const Transform* stop = c.owner ? &c.owner->comp->transform() : nullptr;
  if (c.fixture && !c.dirty && chainKey(&t, stop) == c.key) {
    if (t.gameObject().layer != c.layer) {
      c.layer = t.gameObject().layer;
      c.fixture->Refilter();
      markMoved(c);
    }
    return;
  }
  BodyRec* want = currentOwner(c);
  if (want != c.owner || !c.fixture) {
    unhost(c);
    host(c);
    return;
  }
  noteOwner(c);
  if (c.ground >= 0) {
    const b2Transform f = frameOf(t);
    const b2Transform now = c.frame;
    if (!(f.p == now.p) || f.q.s != now.q.s || f.q.c != now.q.c) {
      c.frameAngle = f.q.GetAngle();
      c.frame = b2Transform(f.p, b2Rot(c.frameAngle));
      const BoxShape s = shapeFor(c, c.frame);
      if (!sameShape(s, c.shape)) c.shape = s;
      // The body is shared with other triggers and cannot be moved for one of them, so the fixture
      // is made anew at the new place.
      dropFixture(c, false);
      makeFixture(c);
    }
  } else if (c.staticBody) {
    const b2Transform f = frameOf(t);
    const b2Transform& now = c.staticBody->GetTransform();
    if (!(f.p == now.p) || f.q.s != now.q.s || f.q.c != now.q.c) {
      // Sleepers are woken on both sides of the move: those touching the old place here, those
      // around the new one after SetTransform has updated the fixture's box.
      wakeToucher(c.staticBody, nullptr);
      c.staticBody->SetTransform(f.p, f.q.GetAngle());
      if (!c.fixture->IsSensor()) wakeAround(c.fixture->GetAABB(0));
      markMoved(c);
    }
  }
  reshape(c);
  if (t.gameObject().layer != c.layer) {
    c.layer = t.gameObject().layer;
    if (c.fixture) c.fixture->Refilter();
    markMoved(c);
  }
  c.key = chainKey(&t, c.owner ? &c.owner->comp->transform() : nullptr);
  c.dirty = false;
}

// Gaining or losing a body writes no transform, so the keys would still match; setting dirty
// forces the owner to be looked up again.
void PhysicsImpl::adoptSubtree(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& comp : o->components())
      if (auto* col = dynamic_cast<Collider2D*>(comp.get()); col && col->rec_ && col->rec_->live) {
        col->rec_->dirty = true;
        refreshCollider(*col->rec_);
      }
    for (Transform* ch : o->transform().children()) stack.push_back(&ch->gameObject());
  }
}

}  // namespace detail

// ---- Collider2D ------------------------------------------------------------------------------

Collider2D::~Collider2D() {
  // Does nothing after onDetached, which clears rec_; otherwise it keeps the record from pointing
  // at a dead component.
  if (rec_) rec_->comp = nullptr;
}

void Collider2D::onAttached() { rec_ = PhysicsSystem::install(world()).impl_->addCollider(*this); }

void Collider2D::onDetached() {
  if (!rec_) return;
  if (auto* sys = world().system<PhysicsSystem>()) sys->impl_->removeCollider(*rec_);
  rec_ = nullptr;
}

// The live check makes a repeated call harmless, where a second host would add another fixture.
void Collider2D::onEnable() {
  if (!rec_ || rec_->live) return;
  rec_->live = true;
  world().system<PhysicsSystem>()->impl_->host(*rec_);
}

void Collider2D::onDisable() {
  if (!rec_ || !rec_->live) return;
  rec_->live = false;
  world().system<PhysicsSystem>()->impl_->unhost(*rec_);
}

void Collider2D::setTrigger(bool t) {
  if (t == trigger_) return;
  trigger_ = t;
  if (!rec_ || !rec_->fixture) return;
  // A fresh fixture, so a shape turning solid inside another one collides at once.
  auto& impl = *world().system<PhysicsSystem>()->impl_;
  if (!rec_->owner) {  // a static trigger and a static solid are hosted apart
    impl.unhost(*rec_);
    impl.host(*rec_);
    return;
  }
  // Not suppressed, unlike a resize: switching between solid and trigger really ends the old
  // contacts.
  impl.dropFixture(*rec_, false);
  impl.makeFixture(*rec_);
}

void Collider2D::setOffset(Vec2 o) {
  if (o == offset_) return;
  offset_ = o;
  shapeChanged();
}

void Collider2D::shapeChanged() {
  if (rec_ && rec_->fixture) world().system<PhysicsSystem>()->impl_->reshape(*rec_);
}

void Collider2D::setFriction(float f) {
  friction_ = std::max(0.f, f);
  if (!rec_ || !rec_->fixture) return;
  rec_->fixture->SetFriction(friction_);
  for (b2ContactEdge* e = rec_->fixture->GetBody()->GetContactList(); e; e = e->next)
    if (e->contact->GetFixtureA() == rec_->fixture || e->contact->GetFixtureB() == rec_->fixture)
      e->contact->ResetFriction();
}

void Collider2D::setBounciness(float b) {
  bounciness_ = std::max(0.f, b);
  if (!rec_ || !rec_->fixture) return;
  rec_->fixture->SetRestitution(bounciness_);
  for (b2ContactEdge* e = rec_->fixture->GetBody()->GetContactList(); e; e = e->next)
    if (e->contact->GetFixtureA() == rec_->fixture || e->contact->GetFixtureB() == rec_->fixture)
      e->contact->ResetRestitution();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody2D>(); }

// Projects the turned half extents onto the world axes. A 2 x 1 box turned by 90 degrees has c = 0
// and s = 1, so ex = 0.5 and ey = 1, giving a rectangle 1 wide and 2 high.
Rect Collider2D::bounds() const {
  const WorldBox w = worldBox(*this, shapeSize());
  const float c = std::fabs(std::cos(w.a)), s = std::fabs(std::sin(w.a));
  const float ex = c * w.h.x + s * w.h.y, ey = s * w.h.x + c * w.h.y;
  return {w.c.x - ex, w.c.y - ey, 2 * ex, 2 * ey};
}

// Turns the point back into the box's own axes; edges count as inside. For a 2 x 1 box at the
// origin turned by 90 degrees, (0, 0.9) becomes lx = 0.9, ly = 0, which is within 1 and 0.5.
bool Collider2D::overlapPoint(Vec2 p) const {
  const WorldBox w = worldBox(*this, shapeSize());
  const float c = std::cos(w.a), s = std::sin(w.a);
  const Vec2 d = p - w.c;
  const float lx = c * d.x + s * d.y, ly = -s * d.x + c * d.y;
  return std::fabs(lx) <= w.h.x && std::fabs(ly) <= w.h.y;
}

void BoxCollider2D::setSize(Vec2 s) {
  if (s == size_) return;
  size_ = s;
  shapeChanged();
}

}  // namespace hq
