#include <algorithm>
#include <array>
#include <bit>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsInternal.h"

namespace hq {
namespace detail {
namespace {

enum TriggerKind { kEnter, kStay, kExit };

Rigidbody2D* bodyOf(const ColliderRec& r) { return r.owner ? r.owner->comp : nullptr; }

// Calls `fn` on every enabled component of the object; components added meanwhile wait for the next event.
// `alive` turns false once the object's collider or body is detached (its object destroyed): stop then.
template <class Alive, class Fn>
void deliverToObject(GameObject& o, unsigned char hook, Alive alive, Fn& fn) {
  if (o.isDestroyed() || !o.activeInHierarchy() || !o.anyOverrides(hook)) return;
  const size_t n = o.components().size();
  for (size_t i = 0; i < n && i < o.components().size(); ++i) {
    Component* k = o.components()[i].get();
    if (!k->overrides(hook) || !k->isActiveAndEnabled()) continue;
    fn(*k);
    if (!alive()) return;
  }
}

// The collider's own object, then its body's object when that is another one.
template <class Fn>
void deliverTo(ColliderRec& r, unsigned char hook, Fn fn) {
  if (!r.comp) return;
  BodyRec* owner = r.owner && r.owner->comp ? r.owner : nullptr;
  GameObject* first = &r.comp->gameObject();
  GameObject* second = owner ? &owner->comp->gameObject() : nullptr;
  if (second == first) second = nullptr;
  deliverToObject(
      *first, hook, [&] { return r.comp != nullptr; }, fn);
  if (second && owner->comp && r.comp)
    deliverToObject(
        *second, hook, [&] { return owner->comp != nullptr; }, fn);
}

void callTrigger(int kind, Component& k, Collider2D& other) {
  switch (kind) {
    case kEnter:
      k.onTriggerEnter2D(other);
      break;
    case kStay:
      k.onTriggerStay2D(other);
      break;
    default:
      k.onTriggerExit2D(other);
      break;
  }
}

Collision2D sideOf(const ContactEvent& e, bool forA, Collider2D& self, Collider2D& other) {
  Collision2D c;
  c.collider = &other;
  c.otherCollider = &self;
  c.gameObject = &other.gameObject();
  c.rigidbody = bodyOf(forA ? *e.b : *e.a);
  const b2Vec2 rel = forA ? e.va - e.vb : e.vb - e.va;
  c.relativeVelocity = fromB2(rel);
  c.normal = forA ? fromB2(-e.normal) : fromB2(e.normal);
  c.pointCount = e.count;
  for (int i = 0; i < e.count; ++i) c.points[i] = fromB2(e.points[i]);
  return c;
}

struct TriggerEvent {
  ColliderRec* a;
  ColliderRec* b;
};

enum class Gap { Apart, Overlapping, Near };

// A box's centre and axes in the world.
struct WorldAxes {
  b2Vec2 c, x, y, half;
};

WorldAxes axesOf(const ColliderRec& r, const b2Transform& frame) {
  const b2Rot q = b2Mul(frame.q, b2Rot(r.shape.angle));
  return {b2Mul(frame, r.shape.center), q.GetXAxis(), q.GetYAxis(), r.shape.half};
}

// The largest gap between the boxes' projections on the four face normals. Convex shapes overlap exactly
// when no such axis separates them, and any axis gap is at most their distance.
Gap boxGap(const ColliderRec& ra, const b2Transform& xa, const ColliderRec& rb, const b2Transform& xb) {
  const WorldAxes a = axesOf(ra, xa), b = axesOf(rb, xb);
  const b2Vec2 d = b.c - a.c;
  float gap = -b2_maxFloat;
  for (const b2Vec2& u : {a.x, a.y, b.x, b.y}) {
    const float ea = a.half.x * std::fabs(b2Dot(a.x, u)) + a.half.y * std::fabs(b2Dot(a.y, u));
    const float eb = b.half.x * std::fabs(b2Dot(b.x, u)) + b.half.y * std::fabs(b2Dot(b.y, u));
    gap = std::max(gap, std::fabs(b2Dot(d, u)) - ea - eb);
  }
  // Well clear of rounding either way; Box2D counts shapes within two skins of each other as touching.
  constexpr float kDoubt = 1e-3f;
  constexpr float kSkin = 2 * b2_polygonRadius + 10 * b2_epsilon;
  if (gap > kSkin + kDoubt) return Gap::Apart;
  if (gap < -kDoubt) return Gap::Overlapping;
  return Gap::Near;
}

// The two boxes' core shapes lie closer than the collision skin (what b2TestOverlap answers), computed
// directly when both are axis-aligned in the world, the usual case for tiles, coins and upright bodies.
bool touching(const ColliderRec& a, const ColliderRec& b) {
  const b2Transform xa = PhysicsImpl::frameOfRec(a), xb = PhysicsImpl::frameOfRec(b);
  if (a.shape.angle == 0 && b.shape.angle == 0 && PhysicsImpl::angleOfRec(a) == 0 && PhysicsImpl::angleOfRec(b) == 0) {
    const b2Vec2 ca = xa.p + a.shape.center, cb = xb.p + b.shape.center;
    const float gx = std::max(0.f, std::fabs(ca.x - cb.x) - a.shape.half.x - b.shape.half.x);
    const float gy = std::max(0.f, std::fabs(ca.y - cb.y) - a.shape.half.y - b.shape.half.y);
    constexpr float skin = 2 * b2_polygonRadius + 10 * b2_epsilon;
    return gx * gx + gy * gy < skin * skin;
  }
  // Turned boxes: the separating-axis gaps settle every pair that is plainly apart or plainly overlapping;
  // only the few within a hair of the skin go to Box2D's distance test for its exact answer.
  switch (boxGap(a, xa, b, xb)) {
    case Gap::Apart:
      return false;
    case Gap::Overlapping:
      return true;
    default: {
      const b2PolygonShape sa = PhysicsImpl::localBox(a), sb = PhysicsImpl::localBox(b);
      return b2TestOverlap(&sa, 0, &sb, 0, xa, xb);
    }
  }
}

// Transform writes of objects that carry shapes; the step refreshes only those.
std::vector<PhysicsImpl*>& liveWorlds() {
  static std::vector<PhysicsImpl*> v;
  return v;
}

void noteWrite(Transform& t) {
  World* w = &t.gameObject().world();
  for (PhysicsImpl* p : liveWorlds())
    if (p->owner == w) {
      if (p->touched.empty() || p->touched.back().get() != &t.gameObject()) p->touched.emplace_back(&t.gameObject());
      return;
    }
}

}  // namespace

PhysicsImpl::PhysicsImpl() {
  std::fill(std::begin(layerMask), std::end(layerMask), 0xffffffffu);
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetAllowSleeping(true);
  liveWorlds().push_back(this);
  Transform::writeListener = &noteWrite;
}

PhysicsImpl::~PhysicsImpl() {
  auto& live = liveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  for (auto& b : bodies)
    if (b->comp) b->comp->rec_ = nullptr;
  for (auto& c : colliders)
    if (c->comp) c->comp->rec_ = nullptr;
}

bool PhysicsImpl::interacts(const ColliderRec& a, const ColliderRec& b) const {
  if (!layersInteract(a.layer, b.layer)) return false;
  return ignoredPairs.empty() || ignoredPairs.count(pairKey(a.id, b.id)) == 0;
}

bool PhysicsImpl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  // Triggers are ours alone: Box2D makes no contacts for them at all.
  if (fa->IsSensor() || fb->IsSensor()) return false;
  const ColliderRec* a = recOf(fa);
  const ColliderRec* b = recOf(fb);
  return a && b && interacts(*a, *b);
}

void PhysicsImpl::BeginContact(b2Contact* c) {
  b2Fixture* fa = c->GetFixtureA();
  b2Fixture* fb = c->GetFixtureB();
  if (fa->IsSensor() || fb->IsSensor()) return;
  ColliderRec* a = recOf(fa);
  ColliderRec* b = recOf(fb);
  if (!a || !b || !a->comp || !b->comp) return;
  if (suppressed.erase(pairKey(a->id, b->id))) return;  // the same touch, after a rebuild of ours
  ContactEvent e{a, b, {0, 0}, 0, {}, {}, {}};
  b2WorldManifold wm;
  c->GetWorldManifold(&wm);
  e.normal = wm.normal;
  e.count = std::min(c->GetManifold()->pointCount, 2);
  for (int i = 0; i < e.count; ++i) e.points[i] = wm.points[i];
  e.va = fa->GetBody()->GetLinearVelocity();
  e.vb = fb->GetBody()->GetLinearVelocity();
  began.push_back(std::move(e));
}

void PhysicsImpl::EndContact(b2Contact* c) {
  if (!rebuilding || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) return;
  const ColliderRec* a = recOf(c->GetFixtureA());
  const ColliderRec* b = recOf(c->GetFixtureB());
  if (a && b) suppressed.insert(pairKey(a->id, b->id));
}

void PhysicsImpl::compact() {
  if (!deadRecords) return;
  deadRecords = false;
  auto dead = [](const ColliderRec* c) { return !c->comp; };
  stale.erase(std::remove_if(stale.begin(), stale.end(), dead), stale.end());
  movedList.erase(std::remove_if(movedList.begin(), movedList.end(), dead), movedList.end());
  sweepList.erase(std::remove_if(sweepList.begin(), sweepList.end(), [](const SweepBox& s) { return !s.rec->comp; }),
                  sweepList.end());
  bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](auto& b) { return !b->comp; }), bodies.end());
  for (auto& c : colliders)
    if (!c->comp) forget(*c);
  colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](auto& c) { return !c->comp; }),
                  colliders.end());
}

void PhysicsImpl::step(float dt) {
  stepDt = dt;
  compact();
  // (1) Bring physics up to date with transforms written since the last step.
  for (size_t i = 0; i < bodies.size(); ++i) syncBody(*bodies[i]);
  refreshStale();
  for (auto& b : bodies)
    if (b->comp) b->awakeBefore = b->body->IsAwake();
  // (2) Simulate.
  began.clear();
  world.Step(dt, 8, 3);
  suppressed.clear();
  // (3) Poses back to the transforms.
  for (size_t i = 0; i < bodies.size(); ++i) writeBack(*bodies[i]);
  // (4) and (5): gameplay may run from here on.
  deliverCollisions();
  triggerPass();
}

void PhysicsImpl::refreshStale() {
  std::vector<Ref<GameObject>> written;
  written.swap(touched);
  std::vector<GameObject*> walk;
  for (const Ref<GameObject>& r : written) {
    if (GameObject* o = r.get()) walk.push_back(o);
    while (!walk.empty()) {
      GameObject* o = walk.back();
      walk.pop_back();
      if (auto it = onObject.find(o); it != onObject.end())
        for (ColliderRec* c : it->second)
          if (c->comp && c->live) queue(*c);
      for (Transform* ch : o->transform().children())
        if (ch->reportsWrites) walk.push_back(&ch->gameObject());
    }
  }
  // A layer is a plain field: bodies' shapes are checked every step, static ones when hosted or moved.
  for (auto& b : bodies)
    if (b->comp)
      for (ColliderRec* c : b->colliders)
        if (c->comp && c->live && c->comp->gameObject().layer != c->layer) queue(*c);
  // In creation order, as a full sweep would: hosting order decides Box2D's proxy order.
  std::vector<ColliderRec*> todo;
  todo.swap(stale);
  std::sort(todo.begin(), todo.end(), [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; });
  for (ColliderRec* c : todo) c->queued = false;
  for (ColliderRec* c : todo) refreshCollider(*c);
}

void PhysicsImpl::deliverCollisions() {
  std::vector<ContactEvent> events;
  events.swap(began);
  for (const ContactEvent& e : events) {
    if (!e.a->comp || !e.b->comp) continue;
    const Collision2D forA = sideOf(e, true, *e.a->comp, *e.b->comp);
    deliverTo(*e.a, Component::kCollisionHook, [&](Component& k) { k.onCollisionEnter2D(forA); });
    if (!e.a->comp || !e.b->comp) continue;
    const Collision2D forB = sideOf(e, false, *e.b->comp, *e.a->comp);
    deliverTo(*e.b, Component::kCollisionHook, [&](Component& k) { k.onCollisionEnter2D(forB); });
  }
}

bool PhysicsImpl::participating(const ColliderRec& c) const {
  return c.comp && c.live && c.fixture && c.host()->IsEnabled();
}

// Unchanged since the last pass and on a body that neither moved nor woke: its overlaps are as they were.
bool PhysicsImpl::still(const ColliderRec& c) const {
  if (c.moved) return false;
  const b2Body* h = c.host();
  if (h->GetType() == b2_staticBody) return true;
  return !h->IsAwake() && c.owner && !c.owner->awakeBefore;
}

void PhysicsImpl::markAllMoved() {
  for (auto& c : colliders) markMoved(*c);
}

// Whether two shapes make a trigger pair now, `a` the lower id; each test reads the same both ways round.
bool PhysicsImpl::pairsWith(const ColliderRec& a, const ColliderRec& b) const {
  const b2Body* ha = a.fixture->GetBody();
  const b2Body* hb = b.fixture->GetBody();
  if (ha == hb || (!a.fixture->IsSensor() && !b.fixture->IsSensor())) return false;
  if (ha->GetType() == b2_staticBody && hb->GetType() == b2_staticBody) return false;
  return interacts(a, b) && touching(a, b);
}

void PhysicsImpl::addPair(ColliderRec& x, ColliderRec& y) {
  const bool lower = x.id < y.id;
  ColliderRec& a = lower ? x : y;
  ColliderRec& b = lower ? y : x;
  if (pairsWith(a, b)) scratch.push_back({pairKey(a.id, b.id), &a, &b});
}

// Each asker asks the broad phase. A pair of two askers is found once, by the trigger of the two, else by
// the lower id; a solid box pairs with triggers alone, so it asks only while some trigger stays still.
int PhysicsImpl::queryPairs() {
  struct Finder : b2QueryCallback {
    PhysicsImpl* impl;
    ColliderRec* self;
    bool trigger;
    bool ReportFixture(b2Fixture* f) override {
      ColliderRec* o = recOf(f);
      if (!o || o == self || !o->comp) return true;
      const bool sensor = f->IsSensor();
      if (o->asking && (sensor != trigger ? sensor : o->id < self->id)) return true;
      impl->addPair(*self, *o);
      return true;
    }
  } finder;
  finder.impl = this;
  int askingTriggers = 0;
  for (ColliderRec* c : candidates) askingTriggers += c->fixture->IsSensor();
  const bool solidsAsk = askingTriggers < sensorFixtures;
  int queries = 0;
  for (ColliderRec* c : candidates) {
    finder.self = c;
    finder.trigger = c->fixture->IsSensor();
    if (!finder.trigger && !solidsAsk) continue;
    ++queries;
    world.QueryAABB(&finder, c->fixture->GetAABB(0));
  }
  return queries;
}

// Every shape in the broad phase sorted along x, each pair with an asker in it tested once. The boxes are
// the shapes' own, widened a little: touching shapes lie within Box2D's overlap tolerance of each other.
int PhysicsImpl::sweepPairs() {
  constexpr float kSlack = 0.01f;
  // The last pass's order first: shapes move little between steps, so the list is nearly sorted already.
  ++sweepEpoch;
  sweepNext.clear();
  auto add = [&](ColliderRec& c) {
    if (!c.comp || !c.fixture || !c.fixture->GetBody()->IsEnabled() || c.sweepEpoch == sweepEpoch) return;
    c.sweepEpoch = sweepEpoch;
    const b2AABB& box = c.fixture->GetAABB(0);
    sweepNext.push_back({box.lowerBound.x - kSlack, box.upperBound.x + kSlack, box.lowerBound.y - kSlack,
                         box.upperBound.y + kSlack, &c});
  };
  for (const SweepBox& s : sweepList) add(*s.rec);
  for (auto& c : colliders) add(*c);
  sweepList.swap(sweepNext);
  sortSweep();
  for (size_t i = 0; i < sweepList.size(); ++i) {
    const SweepBox& s = sweepList[i];
    for (size_t j = i + 1; j < sweepList.size() && sweepList[j].lo <= s.hi; ++j) {
      const SweepBox& o = sweepList[j];
      if ((s.rec->asking || o.rec->asking) && o.bottom <= s.top && s.bottom <= o.top) addPair(*s.rec, *o.rec);
    }
  }
  return static_cast<int>(candidates.size());
}

// Insertion sort while the list is nearly in order; a list far from it (a new level) is sorted outright.
void PhysicsImpl::sortSweep() {
  constexpr size_t kShiftsPerBox = 8;
  size_t budget = kShiftsPerBox * sweepList.size();
  for (size_t i = 1; i < sweepList.size(); ++i) {
    const SweepBox s = sweepList[i];
    size_t j = i;
    for (; j > 0 && s.lo < sweepList[j - 1].lo && budget > 0; --j, --budget) sweepList[j] = sweepList[j - 1];
    sweepList[j] = s;
    if (budget == 0) {
      std::sort(sweepList.begin(), sweepList.end(), [](const SweepBox& x, const SweepBox& y) { return x.lo < y.lo; });
      return;
    }
  }
}

// Pair keys are unique, so any sort gives the same order; a radix sort over the bytes an id can use gets
// there without the compare branches that a crowd's hundreds of pairs a step would mispredict.
void PhysicsImpl::sortFound(std::ptrdiff_t from) {
  constexpr size_t kRadixFrom = 64;
  const size_t n = scratch.size() - static_cast<size_t>(from);
  if (n < kRadixFrom) {
    std::sort(scratch.begin() + from, scratch.end());
    return;
  }
  foundBuffer.resize(n);
  TriggerPair* src = scratch.data() + from;
  TriggerPair* dst = foundBuffer.data();
  const int idBytes = (std::bit_width(nextId) + 7) / 8;
  for (int half = 0; half < 2; ++half)
    for (int byte = 0; byte < idBytes; ++byte) {
      const int shift = half * 32 + byte * 8;
      std::array<size_t, 257> start{};
      for (size_t i = 0; i < n; ++i) ++start[((src[i].key >> shift) & 0xffu) + 1];
      for (size_t b = 0; b < 256; ++b) start[b + 1] += start[b];
      for (size_t i = 0; i < n; ++i) dst[start[(src[i].key >> shift) & 0xffu]++] = src[i];
      std::swap(src, dst);
    }
  // An even number of passes ends where it began, in `scratch`.
}

void PhysicsImpl::triggerPass() {
  scratch.clear();
  for (const TriggerPair& p : pairs)
    if (participating(*p.a) && participating(*p.b) && still(*p.a) && still(*p.b)) scratch.push_back(p);

  // Only colliders whose overlaps can have changed ask: moved ones and those on bodies awake in the step.
  candidates.clear();
  for (ColliderRec* c : movedList)
    if (participating(*c)) candidates.push_back(c);
  for (auto& b : bodies)
    if (b->comp && b->body->GetType() != b2_staticBody && (b->awakeBefore || b->body->IsAwake()))
      for (ColliderRec* c : b->colliders)
        if (!c->moved && participating(*c) && !still(*c)) candidates.push_back(c);
  for (ColliderRec* c : candidates) c->asking = true;
  // The carried pairs keep their order; only what is found now needs sorting before the merge.
  const auto carried = static_cast<std::ptrdiff_t>(scratch.size());
  // A crowd on the move is cheaper swept all at once than asked one by one; both find the same pairs.
  const bool sweep = !candidates.empty() && candidates.size() * kSweepShare >= colliders.size();
  const int queries = sweep ? sweepPairs() : queryPairs();
  for (ColliderRec* c : candidates) c->asking = false;
  sortFound(carried);
  std::inplace_merge(scratch.begin(), scratch.begin() + carried, scratch.end());
  scratch.erase(std::unique(scratch.begin(), scratch.end(),
                            [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                scratch.end());

  std::vector<TriggerEvent> enters, stays, exits;
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < scratch.size()) {
    if (j == scratch.size() || (i < pairs.size() && pairs[i].key < scratch[j].key)) {
      const TriggerPair& p = pairs[i++];
      exits.push_back({p.a, p.b});
    } else if (i == pairs.size() || scratch[j].key < pairs[i].key) {
      const TriggerPair& p = scratch[j++];
      enters.push_back({p.a, p.b});
    } else {
      const TriggerPair& p = scratch[j++];
      ++i;
      stays.push_back({p.a, p.b});
    }
  }
  pairs.swap(scratch);
  for (ColliderRec* c : movedList) c->moved = c->listed = false;
  movedList.clear();
  stats.triggerPairs = static_cast<int>(pairs.size());
  stats.triggerQueries = queries;

  // Enters before exits: a foot stepping from one box onto the next never stands on nothing.
  for (auto* list : {&enters, &stays, &exits}) {
    const int kind = list == &enters ? kEnter : list == &stays ? kStay : kExit;
    const unsigned char hook = kind == kEnter  ? Component::kTriggerEnterHook
                               : kind == kStay ? Component::kTriggerStayHook
                                               : Component::kTriggerExitHook;
    // Records outlive this pass; a collider detached meanwhile reads null.
    for (TriggerEvent& e : *list) {
      if (!e.a->comp || !e.b->comp) continue;
      deliverTo(*e.a, hook, [&](Component& k) { callTrigger(kind, k, *e.b->comp); });
      if (!e.a->comp || !e.b->comp) continue;
      deliverTo(*e.b, hook, [&](Component& k) { callTrigger(kind, k, *e.a->comp); });
    }
  }
}

void PhysicsImpl::endPairsOf(ColliderRec& c, bool deliver) {
  std::vector<TriggerPair> gone;
  auto it = std::remove_if(pairs.begin(), pairs.end(), [&](const TriggerPair& p) {
    if (p.a != &c && p.b != &c) return false;
    gone.push_back(p);
    return true;
  });
  pairs.erase(it, pairs.end());
  if (!deliver) return;
  // The collider is on its way out but still readable: raw pointers, its handles already read null.
  for (const TriggerPair& p : gone) {
    ColliderRec& other = p.a == &c ? *p.b : *p.a;
    if (!c.comp || !other.comp) continue;
    Collider2D* self = c.comp;
    deliverTo(other, Component::kTriggerExitHook, [&](Component& k) { k.onTriggerExit2D(*self); });
    if (other.comp && c.comp)
      deliverTo(c, Component::kTriggerExitHook, [&](Component& k) { k.onTriggerExit2D(*other.comp); });
  }
}

void PhysicsImpl::ignorePair(Collider2D& a, Collider2D& b, bool ignore) {
  if (!a.rec_ || !b.rec_ || a.rec_ == b.rec_) return;
  const uint64_t k = pairKey(a.rec_->id, b.rec_->id);
  if (ignore)
    ignoredPairs.insert(k);
  else
    ignoredPairs.erase(k);
  for (ColliderRec* r : {a.rec_, b.rec_}) {
    if (r->fixture) r->fixture->Refilter();
    markMoved(*r);
  }
}

bool PhysicsImpl::pairIgnored(const Collider2D& a, const Collider2D& b) const {
  return a.rec_ && b.rec_ && ignoredPairs.count(pairKey(a.rec_->id, b.rec_->id)) != 0;
}

}  // namespace detail

// ---- PhysicsSystem ---------------------------------------------------------------------------

using detail::ColliderRec;
using detail::PhysicsImpl;

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<PhysicsImpl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::install(World& w) {
  if (auto* s = w.system<PhysicsSystem>()) return *s;
  auto& s = static_cast<PhysicsSystem&>(w.addSystem(std::make_unique<PhysicsSystem>()));
  s.impl_->owner = &w;
  return s;
}

void PhysicsSystem::fixedStep(World&, float dt) { impl_->step(dt); }

void PhysicsSystem::componentDestroyed(Component& c) {
  if (auto* col = dynamic_cast<Collider2D*>(&c); col && col->rec_) impl_->endPairsOf(*col->rec_, true);
}

void PhysicsSystem::sceneUnloading(World&) {
  // Box2D forgets each destroyed proxy by scanning its buffer of proxies created or moved since the
  // last step: a scene unloaded before any step (its menu froze time) made that quadratic. Pairing
  // the buffer now empties it; the pairs only become contacts, no callback runs.
  const_cast<b2ContactManager&>(impl_->world.GetContactManager()).FindNewContacts();
}

Vec2 PhysicsSystem::gravity() const { return detail::fromB2(impl_->world.GetGravity()); }

void PhysicsSystem::setGravity(Vec2 g) {
  impl_->world.SetGravity(detail::toB2(g));
  for (auto& b : impl_->bodies)
    if (b->comp) b->body->SetAwake(true);
}

void PhysicsSystem::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& m = impl_->layerMask;
  if (((m[a] >> b) & 1u) == (ignore ? 0u : 1u)) return;  // already so: nothing to refilter
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  for (auto& c : impl_->colliders)
    if (c->fixture) c->fixture->Refilter();
  impl_->markAllMoved();
}

bool PhysicsSystem::isLayerCollisionIgnored(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->layersInteract(a, b);
}

void PhysicsSystem::ignoreCollision(Collider2D& a, Collider2D& b, bool ignore) { impl_->ignorePair(a, b, ignore); }

bool PhysicsSystem::isCollisionIgnored(const Collider2D& a, const Collider2D& b) const {
  return impl_->pairIgnored(a, b);
}

namespace {

bool passes(const b2Fixture* f, uint32_t mask, bool hitTriggers) {
  const ColliderRec* r = PhysicsImpl::recOf(f);
  if (!r || !r->comp) return false;
  if (f->IsSensor() && !hitTriggers) return false;
  return (mask >> (r->layer & 31)) & 1u;
}

}  // namespace

RaycastHit2D PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                    bool hitTriggers) const {
  const float len = direction.length();
  if (len <= 0 || distance == 0) return {};
  constexpr float kFar = 1e5f;
  if (distance < 0 || distance > kFar) distance = kFar;
  const b2Vec2 p1 = detail::toB2(origin);
  const b2Vec2 p2 = p1 + (distance / len) * detail::toB2(direction);
  struct Ray : b2RayCastCallback {
    uint32_t mask;
    bool triggers;
    const ColliderRec* best = nullptr;
    float bestFraction = 2;
    b2Vec2 point, normal;
    b2Vec2 from, to;
    float ReportFixture(b2Fixture* f, const b2Vec2& hitAt, const b2Vec2& hitNormal, float hitFraction) override {
      if (!passes(f, mask, triggers)) return -1;
      const ColliderRec* r = PhysicsImpl::recOf(f);
      b2Vec2 p = hitAt, n = hitNormal;
      float fraction = hitFraction;
      if (r->ground >= 0) {  // a shared ground fixture: the hit as its own body would have reported it
        b2RayCastInput in{from, to, 1.f};
        b2RayCastOutput out;
        if (!PhysicsImpl::localBox(*r).RayCast(&out, in, r->frame, 0)) return -1;
        fraction = out.fraction;
        n = out.normal;
        p = (1.f - fraction) * from + fraction * to;
      }
      if (fraction < bestFraction || (fraction == bestFraction && r->id < best->id)) {
        best = r;
        bestFraction = fraction;
        point = p;
        normal = n;
      }
      return fraction;
    }
  } ray;
  ray.mask = layerMask;
  ray.from = p1;
  ray.to = p2;
  ray.triggers = hitTriggers;
  if (b2DistanceSquared(p1, p2) <= 0) return {};
  impl_->world.RayCast(&ray, p1, p2);
  if (!ray.best) return {};
  RaycastHit2D hit;
  hit.collider = ray.best->comp;
  hit.point = detail::fromB2(ray.point);
  hit.normal = detail::fromB2(ray.normal);
  hit.distance = ray.bestFraction * distance;
  return hit;
}

Collider2D* PhysicsSystem::overlapPoint(Vec2 p, uint32_t layerMask, bool hitTriggers) const {
  struct Probe : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    bool triggers;
    const ColliderRec* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (!passes(f, mask, triggers)) return true;
      const ColliderRec* r = PhysicsImpl::recOf(f);
      if (!PhysicsImpl::localBox(*r).TestPoint(PhysicsImpl::frameOfRec(*r), p)) return true;
      if (!best || r->id < best->id) best = r;
      return true;
    }
  } probe;
  probe.p = detail::toB2(p);
  probe.mask = layerMask;
  probe.triggers = hitTriggers;
  b2AABB box;
  box.lowerBound = probe.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = probe.p + b2Vec2(1e-4f, 1e-4f);
  impl_->world.QueryAABB(&probe, box);
  return probe.best ? probe.best->comp : nullptr;
}

std::vector<Collider2D*> PhysicsSystem::overlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                                                   bool hitTriggers) const {
  struct Probe : b2QueryCallback {
    b2PolygonShape box;
    uint32_t mask;
    bool triggers;
    std::vector<const ColliderRec*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (!passes(f, mask, triggers)) return true;
      const ColliderRec* r = PhysicsImpl::recOf(f);
      const b2PolygonShape other = PhysicsImpl::localBox(*r);
      if (!b2TestOverlap(&box, 0, &other, 0, b2Transform(b2Vec2(0, 0), b2Rot(0)), PhysicsImpl::frameOfRec(*r)))
        return true;
      found.push_back(r);
      return true;
    }
  } probe;
  probe.box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f),
                     detail::toB2(center), angleDegrees * kDeg2Rad);
  probe.box.m_radius = 0;  // the box exactly as asked, no collision skin
  probe.mask = layerMask;
  probe.triggers = hitTriggers;
  b2AABB box;
  probe.box.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  impl_->world.QueryAABB(&probe, box);
  std::sort(probe.found.begin(), probe.found.end(), [](auto* x, auto* y) { return x->id < y->id; });
  std::vector<Collider2D*> out;
  out.reserve(probe.found.size());
  for (const ColliderRec* r : probe.found) out.push_back(r->comp);
  return out;
}

const PhysicsStats& PhysicsSystem::stats() const {
  PhysicsStats& s = impl_->stats;
  s.bodies = s.awakeBodies = s.colliders = s.contacts = 0;
  for (auto& b : impl_->bodies)
    if (b->comp && b->body->IsEnabled()) {
      ++s.bodies;
      if (b->body->IsAwake()) ++s.awakeBodies;
    }
  for (auto& c : impl_->colliders)
    if (c->fixture) ++s.colliders;
  for (const b2Contact* c = impl_->world.GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) ++s.contacts;
  return s;
}

// ---- Physics2D -------------------------------------------------------------------------------

namespace {
PhysicsSystem* currentPhysics() {
  World* w = World::current();
  return w ? &PhysicsSystem::install(*w) : nullptr;
}
}  // namespace

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
  if (auto* p = currentPhysics()) p->ignoreLayerCollision(a, b, ignore);
}

bool Physics2D::getIgnoreLayerCollision(int a, int b) {
  auto* p = currentPhysics();
  return p && p->isLayerCollisionIgnored(a, b);
}

void Physics2D::ignoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (auto* p = currentPhysics()) p->ignoreCollision(a, b, ignore);
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool hitTriggers) {
  auto* p = currentPhysics();
  return p ? p->raycast(origin, direction, distance, layerMask, hitTriggers) : RaycastHit2D{};
}

Collider2D* Physics2D::overlapPoint(Vec2 pt, uint32_t layerMask, bool hitTriggers) {
  auto* p = currentPhysics();
  return p ? p->overlapPoint(pt, layerMask, hitTriggers) : nullptr;
}

std::vector<Collider2D*> Physics2D::overlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                                               bool hitTriggers) {
  auto* p = currentPhysics();
  return p ? p->overlapBox(center, size, angleDegrees, layerMask, hitTriggers) : std::vector<Collider2D*>{};
}

Vec2 Physics2D::gravity() {
  auto* p = currentPhysics();
  return p ? p->gravity() : Vec2{0, -9.81f};
}

void Physics2D::setGravity(Vec2 g) {
  if (auto* p = currentPhysics()) p->setGravity(g);
}

}  // namespace hq
