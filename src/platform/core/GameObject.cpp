/*
 * Implements the scene tree: transforms chained through parents, components with their hooks,
 * behaviours with named steps, and the objects that own them. World poses are computed by walking
 * up the parents on each request, while the active state is cached per object and pushed down when
 * it changes. A change of active state runs in two passes, first refreshing the flags of the
 * subtree and then delivering hooks through the world. Scheduling and sequences are forwarded to
 * the world with the behaviour as owner.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace hq {

// ---- Transform -------------------------------------------------------------------------------

Vec3 Transform::position() const {
  if (!parent_) return localPos_;
  return parent_->transformPoint(localPos_);
}

// World setters convert into the parent's frame and go through the local setters, so the stamp and
// the write listener see them too.
void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRot_ : localRot_; }

void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_; }

Vec3 Transform::transformPoint(Vec3 local) const {
  // Scale, then rotation, then offset: without rotation, local x 1 at scale 2 and offset 3 becomes
  // 5 in the parent's frame. inverseTransformPoint() must undo these in reverse order.
  const Vec3 p = localRot_.rotate(local.scaled(localScale_)) + localPos_;
  return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  // Ancestors are undone first, from the root down, before this transform's own offset, rotation
  // and scale.
  const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
  const Vec3 unrotated = localRot_.inverse().rotate(inParent - localPos_);
  // An axis scaled to zero has no inverse; it yields 0 rather than infinity or NaN.
  auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  // Refuses a parent from this transform's own subtree, since a cycle would make every walk up the
  // parents endless.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
  // The world pose and active state must be read while the old parent is still in place.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  ++hierarchyEpoch;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    // The local scale is what remains after the new parent's: world scale 4 under a parent of
    // scale 2 becomes 2.
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    setLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
  }
  // Reports the move even when the local values were left alone, as the world pose may have
  // changed with the parent.
  wrote();
  owner_.refreshHierarchyActive();
  const bool nowActive = owner_.activeInHierarchy();
  if (wasActive != nowActive) owner_.propagateActive(nowActive);
}

Transform* Transform::find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->owner_.name == name) return c;
  return nullptr;
}

bool Transform::isChildOf(const Transform* t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == t) return true;
  return false;
}

// ---- Component -------------------------------------------------------------------------------

Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::compareTag(std::string_view t) const { return owner_->tag == t; }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Before awake only the flag is recorded. For an inactive object too, propagateActive() reads
  // the flag once the object becomes active.
  if (!owner_ || destroyed_ || !awoken_) return;
  if (owner_->activeInHierarchy()) owner_->world().deliverEnable(*this, e);
}

// ---- Behaviour -------------------------------------------------------------------------------

void Behaviour::step(std::string name, std::function<void()> fn) {
  steps_[std::move(name)] = std::make_shared<const Step>([f = std::move(fn)](const StepArg&) { f(); });
}

void Behaviour::step(std::string name, Step fn) {
  steps_[std::move(name)] = std::make_shared<const Step>(std::move(fn));
}

bool Behaviour::hasStep(std::string_view name) const { return steps_.find(name) != steps_.end(); }

bool Behaviour::callStep(std::string_view name, const StepArg& arg) {
  auto it = steps_.find(name);
  if (it == steps_.end()) return false;
  // Holding the shared handle keeps the function alive for the whole call, even if its map entry
  // is overwritten.
  const std::shared_ptr<const Step> fn = it->second;  // the step may replace itself
  (*fn)(arg);
  return true;
}

void Behaviour::invoke(const std::string& name, float delay) { world().scheduleInvoke(*this, name, delay, 0, false); }
void Behaviour::invokeRepeating(const std::string& name, float delay, float rate) {
  world().scheduleInvoke(*this, name, delay, rate, true);
}
void Behaviour::cancelInvoke(const std::string& name) { world().cancelInvokes(*this, &name); }
void Behaviour::cancelInvoke() { world().cancelInvokes(*this, nullptr); }
bool Behaviour::isInvoking(const std::string& name) const { return world().hasInvoke(*this, &name); }
bool Behaviour::isInvoking() const { return world().hasInvoke(*this, nullptr); }

int Behaviour::startSequence(Sequence seq, std::string name) {
  return world().startSequence(*this, std::move(seq), std::move(name));
}
void Behaviour::stopSequence(const std::string& name) { world().stopSequences(*this, &name, 0); }
void Behaviour::stopSequence(int id) { world().stopSequences(*this, nullptr, id); }
// A null name together with id 0 selects all sequences of this behaviour.
void Behaviour::stopAllSequences() { world().stopSequences(*this, nullptr, 0); }

// ---- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world) {}

GameObject::~GameObject() { life_->alive = false; }

// Relies on the parent's cached flag being current, so it must run from the top of the changed
// subtree downwards. A child switched off itself stays false, and the walk ends there.
void GameObject::refreshHierarchyActive() {
  const Transform* p = transform_.parent();
  const bool now = active_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // nothing below can have changed either
  activeInHierarchy_ = now;
  for (Transform* ch : transform_.children()) ch->gameObject().refreshHierarchyActive();
}

void GameObject::setActive(bool active) {
  if (active_ == active || destroying_) return;
  const bool before = activeInHierarchy();
  active_ = active;
  // The whole subtree reads its new state before any hook runs.
  refreshHierarchyActive();
  const bool after = activeInHierarchy();
  // Under an inactive parent both values are false, so only the object's own flag changes and no
  // hook runs.
  if (before != after) propagateActive(after);
}

void GameObject::propagateActive(bool nowActive) {
  // Hooks may add components, so the size is read again each round and the loop goes by index;
  // iterators would not survive the vector growing.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    if (nowActive) {
      // A component added while its object was inactive has not been awoken yet, so its first
      // activation goes through wake() instead of a plain enable.
      if (!c.awoken_)
        world_.wake(c);
      else if (c.enabled_)
        world_.deliverEnable(c, true);
    } else if (c.awoken_ && c.enabled_) {
      world_.deliverEnable(c, false);
    }
  }
  // Walks a copy of the child list, because a hook may re-parent children and change the original.
  for (Transform* ch : std::vector<Transform*>(transform_.children())) {
    GameObject& o = ch->gameObject();
    // A child switched off itself was inactive before and remains so, hence it and its subtree get
    // no hooks.
    if (o.active_ && !o.destroying_) o.propagateActive(nowActive);
  }
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // Owner and hook flags must be set before onAttached() and registration, which may rely on them.
  ref.owner_ = this;
  hooks_ |= ref.hooks_;
  components_.push_back(std::move(c));
  ref.onAttached();
  world_.register_(ref);
}

void GameObject::sendMessage(std::string_view name, const StepArg& arg) {
  if (destroying_) return;
  // Steps may add components; walk a snapshot.
  std::vector<Ref<Behaviour>> targets;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !c->destroyed_ && b->hasStep(name)) targets.emplace_back(b);
  // Each target is looked up again just before its call, since an earlier step may have destroyed
  // it.
  for (auto& t : targets)
    if (Behaviour* b = t.get()) b->callStep(name, arg);
}

}  // namespace hq
