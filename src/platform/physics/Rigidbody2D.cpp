/*
 * Couples a component's Transform to a Box2D body through a BodyRec. syncBody carries transform
 * writes and pending move targets into the body, and writeBack carries the body's pose back out
 * after a step. A chain key saved by both tells an outside write to the transform from the
 * physics' own. Setters keep their value in the component, where addBody reads it, and forward it
 * once rec_ exists.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace hq {
namespace {

using detail::BodyRec;

b2BodyType b2TypeOf(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// A written kinematic pose nearer than this is driven to by velocity; farther is a teleport.
constexpr float kDriveReach = 1.0f;
// A quarter of pi is 45 degrees: a kinematic pose turned further than that in one write is a
// teleport, however near its position.
constexpr float kDriveTurn = 0.25f * b2_pi;

}  // namespace

// ---- records ---------------------------------------------------------------------------------

namespace detail {

BodyRec* PhysicsImpl::addBody(Rigidbody2D& rb) {
  auto rec = std::make_unique<BodyRec>();
  rec->comp = &rb;
  rec->id = nextId++;
  ++bodyEpoch;
  const Transform& t = rb.transform();
  const b2Transform f = frameOf(t);
  b2BodyDef def;
  def.type = b2TypeOf(rb.type_);
  def.position = f.p;
  def.angle = f.q.GetAngle();
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.allowSleep = true;
  def.enabled = false;  // until onEnable
  // The record is allocated on its own, so this pointer stays good when the bodies vector grows
  // and moves its elements.
  def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->body = world.CreateBody(&def);
  rec->cur = rec->prev = f.p;
  rec->curAngle = rec->prevAngle = def.angle;
  applyMass(*rec);
  bodies.push_back(std::move(rec));
  return bodies.back().get();
}

// Destroys the Box2D body but leaves the record in bodies, with null body and comp and deadRecords
// set. The loop walks a copy of the list, so changes to b.colliders during it do no harm.
void PhysicsImpl::removeBody(BodyRec& b) {
  ++bodyEpoch;
  // Its colliders lose their host; the next sync finds them a new one if they live on.
  for (ColliderRec* c : std::vector<ColliderRec*>(b.colliders)) {
    // Fixtures go while the body still exists; DestroyBody would free them and leave c->fixture
    // dangling.
    dropFixture(*c, false);
    c->owner = nullptr;
    c->dirty = true;
    queue(*c);
  }
  b.colliders.clear();
  world.DestroyBody(b.body);
  b.body = nullptr;
  b.comp = nullptr;
  deadRecords = true;
}

// The body runs only while both the component is active and simulated_ is set, so switching one on
// does not override the other.
void PhysicsImpl::updateEnabled(BodyRec& b) {
  const bool want = b.active && b.comp && b.comp->simulated_;
  if (b.body->IsEnabled() == want) return;
  b.body->SetEnabled(want);
  if (want) {
    // syncBody skips disabled bodies, so the transform may have moved meanwhile; fresh makes the
    // next sync place the body there without a drive.
    b.fresh = true;
    b.body->SetAwake(true);
    for (ColliderRec* c : b.colliders) markMoved(*c);
  }
}

// Spreads the mass as one density over the summed width times height of the solid fixtures. With
// mass 6 and boxes of area 2 and 1 the density is 2, so they weigh 4 and 2. Sensors get density 0
// and add nothing.
void PhysicsImpl::applyMass(BodyRec& b) {
  float area = 0;
  for (ColliderRec* c : b.colliders)
    if (c->fixture && !c->fixture->IsSensor()) area += 4.f * c->shape.half.x * c->shape.half.y;
  const float m = b.comp ? b.comp->mass_ : 1.f;
  for (ColliderRec* c : b.colliders)
    if (c->fixture) c->fixture->SetDensity(c->fixture->IsSensor() || area <= 0 ? 0.f : m / area);
  // SetDensity alone does not change the body's mass; Box2D recomputes it here.
  b.body->ResetMassData();
  // Without a solid fixture there is no area to carry the mass, so it is set directly at the
  // body's origin. The zero inertia means torques do not turn such a body.
  if (area <= 0 && b.body->GetType() == b2_dynamicBody) {
    b2MassData md;
    md.mass = m;
    md.center = b2Vec2(0, 0);
    md.I = 0;
    b.body->SetMassData(&md);
  }
}

// Gives the body the velocity that covers the gap to pos in one step: 0.5 units with a stepDt of
// 0.02 needs 25 units per second. The body's own velocity waits in the drive until writeBack
// restores it.
void PhysicsImpl::startDrive(BodyRec& b, b2Vec2 pos, bool turn, float angle) {
  b2Body* body = b.body;
  Drive& d = b.drive;
  // A second drive before the step must not save again: the body then carries the first drive's
  // velocity, not its own.
  if (!d.active) {
    d.keepVel = body->GetLinearVelocity();
    d.keepOmega = body->GetAngularVelocity();
  }
  d.active = true;
  d.pos = pos;
  d.turn = turn;
  d.angle = angle;
  body->SetLinearVelocity((1.f / stepDt) * (pos - body->GetPosition()));
  body->SetAngularVelocity(turn ? (angle - body->GetAngle()) / stepDt : d.keepOmega);
  body->SetAwake(true);
}

// Handles a changed transform first and a move target second, so movePosition overrides the
// position of a pose written before the same step. A disabled body keeps its move target until it
// is enabled.
void PhysicsImpl::syncBody(BodyRec& b) {
  if (!b.comp || !b.body->IsEnabled()) return;
  Transform& t = b.comp->transform();
  const uint64_t k = chainKey(&t, nullptr);
  b2Body* body = b.body;
  if (b.fresh || k != b.key) {
    const Vec3 p3 = t.position();
    const Quat rot = t.rotation();
    const b2Vec2 p(p3.x, p3.y);
    const float a = planarAngle(rot);
    b.repAngle = a;
    // What remains of the rotation without its planar angle; writeBack multiplies the new angle
    // onto it, so a tilt out of the plane survives.
    b.base = quatZ(-a) * rot;
    const bool kinematic = body->GetType() == b2_kinematicBody;
    const b2Vec2 move = p - body->GetPosition();
    const float turn = wrapAngle(a - body->GetAngle());
    if (kinematic && !b.fresh && move.Length() <= kDriveReach && std::fabs(turn) <= kDriveTurn) {
      // Keep the body's own velocity on top of the written pose, as a teleport would.
      const b2Vec2 v = b.drive.active ? b.drive.keepVel : body->GetLinearVelocity();
      const float w = b.drive.active ? b.drive.keepOmega : body->GetAngularVelocity();
      // The target includes one step of the body's own motion: x written as 2 with velocity 3 and
      // a stepDt of 0.02 drives to 2.06. The turn is added to the body's current angle, which may
      // already hold whole turns.
      startDrive(b, p + stepDt * v, turn != 0 || w != 0, body->GetAngle() + turn + stepDt * w);
    } else {
      body->SetTransform(p, a);
      if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);
      } else {
        // A static body never wakes others by moving, so whatever rested on it or lies around its
        // new place is woken here.
        wakeToucher(body, nullptr);
        for (ColliderRec* c : b.colliders)
          if (c->fixture && !c->fixture->IsSensor()) wakeAround(c->fixture->GetAABB(0));
      }
      // Equal old and new poses keep interpolation from sweeping across the jump.
      b.prev = b.cur = p;
      b.prevAngle = b.curAngle = a;
    }
    for (ColliderRec* c : b.colliders) {
      c->dirty = true;
      markMoved(*c);
      queue(*c);
    }
    b.fresh = false;
    b.key = k;
  }
  if (b.hasMoveTarget) {
    b.hasMoveTarget = false;
    // Box2D ignores velocities set on a static body, so the target is applied at once instead of
    // driven to.
    if (body->GetType() == b2_staticBody) {
      body->SetTransform(b.moveTarget, body->GetAngle());
      b.prev = b.cur = b.moveTarget;
      for (ColliderRec* c : b.colliders) markMoved(*c);
    } else {
      startDrive(b, b.moveTarget, false, 0);
    }
  }
}

// Shifts the pose history before any early return, so a body that stopped or was disabled settles
// on its last pose instead of replaying the last movement.
void PhysicsImpl::writeBack(BodyRec& b) {
  b.prev = b.cur;
  b.prevAngle = b.curAngle;
  if (!b.comp || !b.body->IsEnabled()) return;
  b2Body* body = b.body;
  if (b.drive.active) {
    Drive& d = b.drive;
    d.active = false;
    // Puts the body exactly on the target, even if contacts or damping held it short, then takes
    // the drive's velocity off again so it does not coast on.
    body->SetTransform(d.pos, d.turn ? d.angle : body->GetAngle());
    body->SetLinearVelocity(d.keepVel);
    body->SetAngularVelocity(d.keepOmega);
  } else if (!b.awakeBefore && !body->IsAwake()) {
    return;  // slept through the step: nothing moved
  }
  const b2Vec2 p = body->GetPosition();
  const float a = body->GetAngle();
  if (p == b.cur && a == b.curAngle) return;
  b.cur = p;
  b.curAngle = a;
  Transform& t = b.comp->transform();
  t.setPosition({p.x, p.y, t.position().z});
  // An unchanged angle leaves the transform's rotation as it was written, with no rounding from
  // rebuilding the quaternion.
  if (a != b.repAngle) {
    t.setRotation(quatZ(a) * b.base);
    b.repAngle = a;
  }
  // Taken after the writes above; with the old key the next syncBody would take them for an
  // outside change and place the body again.
  b.key = chainKey(&t, nullptr);
}

}  // namespace detail

// ---- Rigidbody2D -----------------------------------------------------------------------------

Rigidbody2D::~Rigidbody2D() {
  // The record can outlive the component; syncBody and writeBack skip one whose comp is null.
  if (rec_) rec_->comp = nullptr;
}

void Rigidbody2D::onAttached() {
  auto& sys = PhysicsSystem::install(world());
  rec_ = sys.impl_->addBody(*this);
  // Colliders already living below this object now belong to it.
  sys.impl_->adoptSubtree(gameObject());
}

void Rigidbody2D::onDetached() {
  if (!rec_) return;
  if (auto* sys = world().system<PhysicsSystem>()) sys->impl_->removeBody(*rec_);
  rec_ = nullptr;
}

void Rigidbody2D::onEnable() {
  if (!rec_) return;
  rec_->active = true;
  world().system<PhysicsSystem>()->impl_->updateEnabled(*rec_);
}

void Rigidbody2D::onDisable() {
  if (!rec_) return;
  rec_->active = false;
  world().system<PhysicsSystem>()->impl_->updateEnabled(*rec_);
}

void Rigidbody2D::setBodyType(BodyType t) {
  if (t == type_) return;
  type_ = t;
  if (!rec_) return;
  auto& impl = *world().system<PhysicsSystem>()->impl_;
  // Contacts Box2D drops here come straight back; they are not new collisions.
  impl.rebuilding = true;
  rec_->body->SetType(b2TypeOf(t));
  impl.rebuilding = false;
  // SetType recomputes the mass from densities, which loses the directly set mass of a body
  // without solid fixtures.
  impl.applyMass(*rec_);
  if (t != BodyType::Static)
    rec_->body->SetAwake(true);
  else
    impl.wakeToucher(rec_->body, nullptr);
  for (auto* c : rec_->colliders) impl.markMoved(*c);
}

Vec2 Rigidbody2D::velocity() const { return rec_ ? detail::fromB2(rec_->body->GetLinearVelocity()) : Vec2{}; }

void Rigidbody2D::setVelocity(Vec2 v) {
  if (rec_) rec_->body->SetLinearVelocity(detail::toB2(v));
}

float Rigidbody2D::angularVelocity() const { return rec_ ? rec_->body->GetAngularVelocity() * kRad2Deg : 0.f; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  // Box2D would still turn a fixed-rotation body by a velocity set on it.
  if (rec_ && !freezeRotation_) rec_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::setDrag(float d) {
  drag_ = std::max(0.f, d);
  if (rec_) rec_->body->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = std::max(0.f, d);
  if (rec_) rec_->body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setGravityScale(float s) {
  if (s == gravityScale_) return;
  gravityScale_ = s;
  if (rec_) {
    rec_->body->SetGravityScale(s);
    rec_->body->SetAwake(true);  // a resting body must notice gravity coming back
  }
}

void Rigidbody2D::setMass(float m) {
  // SetMassData would turn a mass of 0 into 1, so very small values stop at this floor instead.
  mass_ = std::max(1e-4f, m);
  if (rec_) world().system<PhysicsSystem>()->impl_->applyMass(*rec_);
}

void Rigidbody2D::setFreezeRotation(bool f) {
  freezeRotation_ = f;
  if (rec_) {
    rec_->body->SetFixedRotation(f);
    // Box2D resets the mass data when this flag changes, so a directly set mass has to be put
    // back.
    world().system<PhysicsSystem>()->impl_->applyMass(*rec_);
  }
}

void Rigidbody2D::setSimulated(bool s) {
  if (s == simulated_) return;
  simulated_ = s;
  if (rec_) world().system<PhysicsSystem>()->impl_->updateEnabled(*rec_);
}

void Rigidbody2D::addForce(Vec2 f, ForceMode mode) {
  if (!rec_) return;
  if (mode == ForceMode::Impulse)
    rec_->body->ApplyLinearImpulseToCenter(detail::toB2(f), true);
  else
    rec_->body->ApplyForceToCenter(detail::toB2(f), true);
}

void Rigidbody2D::addTorque(float t, ForceMode mode) {
  if (!rec_) return;
  if (mode == ForceMode::Impulse)
    rec_->body->ApplyAngularImpulse(t, true);
  else
    rec_->body->ApplyTorque(t, true);
}

// The body's pose counts only while the key still matches; after an outside write the transform is
// newer until the next sync.
Vec2 Rigidbody2D::position() const {
  if (!rec_ || rec_->fresh || detail::chainKey(&transform(), nullptr) != rec_->key) return transform().position().xy();
  return detail::fromB2(rec_->body->GetPosition());
}

float Rigidbody2D::rotation() const {
  if (!rec_ || rec_->fresh || detail::chainKey(&transform(), nullptr) != rec_->key)
    return detail::planarAngle(transform().rotation()) * kRad2Deg;
  return rec_->body->GetAngle() * kRad2Deg;
}

// Only records the target for the next syncBody; a second call before then replaces the first.
void Rigidbody2D::movePosition(Vec2 p) {
  if (!rec_) return;
  rec_->hasMoveTarget = true;
  rec_->moveTarget = detail::toB2(p);
}

Vec2 Rigidbody2D::interpolatedPosition(float alpha) const {
  if (!rec_) return transform().position().xy();
  // Not placed by a step yet: it is drawn where it was put.
  if (rec_->fresh) return transform().position().xy();
  const float t = clamp01(alpha);
  // Going from x = 1 to x = 2, an alpha of 0.25 gives 1.25.
  return detail::fromB2(rec_->prev + t * (rec_->cur - rec_->prev));
}

float Rigidbody2D::interpolatedRotation(float alpha) const {
  if (!rec_) return 0;
  // Plain interpolation works because Box2D angles are not wrapped: 350 to 370 degrees passes
  // through 360 rather than turning back.
  return lerp(rec_->prevAngle, rec_->curAngle, clamp01(alpha)) * kRad2Deg;
}

bool Rigidbody2D::isSleeping() const { return rec_ && !rec_->body->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (rec_) rec_->body->SetAwake(true);
}

void Rigidbody2D::sleep() {
  if (rec_) rec_->body->SetAwake(false);
}

}  // namespace hq
