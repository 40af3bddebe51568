/*
 * Runs the game loop of a world: it owns the objects, wakes and starts their components, drives
 * coroutines and timed calls, and frees what was destroyed. A frame advances the clock, then goes
 * through fixed steps, updates, sequences, invokes, tweens, late updates and rendering, and ends
 * with the destroy sweep and a requested scene change. Hooks can create or destroy objects while
 * they run, so requests are queued, and the runners for starts, invokes and sequences work by
 * index or on a swapped-out list. The hook lists hold raw pointers, which must be dropped before
 * their objects are freed.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/app/Log.h"

namespace hq {
namespace {

// Head of a chain of nested worlds: each world remembers the one before it in previous_ and puts
// it back when it dies, so worlds must be destroyed in reverse order of construction.
World* gCurrent = nullptr;

// A function-local static is built on first use, so templates can be registered during static
// initialization of other sources. The transparent comparator lets a string_view be looked up
// without building a string.
std::map<std::string, TemplateFactory, std::less<>>& templates() {
  static std::map<std::string, TemplateFactory, std::less<>> t;
  return t;
}
std::map<std::string, SceneBuilder, std::less<>>& scenes() {
  static std::map<std::string, SceneBuilder, std::less<>> s;
  return s;
}

}  // namespace

// The clock is static and shared, so constructing a world sets it back to zero and to normal
// speed.
void Time::reset() {
  timeScale_ = 1.f;
  time_ = fixedTime_ = realtime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
  fixedAlpha_ = 0;
}

World::World() : previous_(gCurrent) {
  Time::reset();
  gCurrent = this;
}

World::~World() {
  // Deliver the last hooks while every system still exists, then free.
  for (auto& o : objects_)
    if (!o->transform().parent()) destroyNow(*o);
  // Destroying a suspended coroutine runs the destructors of its locals, so this comes before the
  // objects they may refer to are freed.
  for (auto& r : sequences_)
    if (r.h) r.h.destroy();
  sequences_.clear();
  objects_.clear();
  // Systems go last because teardown reports each component to them.
  systems_.clear();
  gCurrent = previous_;
}

World* World::current() { return gCurrent; }

// ---- objects ---------------------------------------------------------------------------------

GameObject& World::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // A child takes its parent's scene id, so something created under a persistent object (id 0) is
  // persistent too.
  o.sceneId_ = parent ? parent->gameObject().sceneId_ : sceneId_;
  if (parent) o.transform().setParent(parent, false);
  return o;
}

void World::destroy(GameObject& o, float delay) {
  // The deadline is in scaled time: destroy(o, 2) at time 10 falls due at 12 and waits longer in
  // real time if the game is slowed. A zero or negative delay means the end of this frame.
  if (delay > 0) {
    delayedDestroys_.emplace_back(Time::time_ + delay, Ref<GameObject>(&o));
    return;
  }
  // Queueing the same object twice is harmless, since the flush skips one that is already being
  // destroyed.
  toDestroy_.emplace_back(&o);
}

void World::destroy(Component& c) { componentsToDestroy_.emplace_back(&c); }

GameObject* World::find(std::string_view name) const {
  // Scans in creation order. An object that is only queued for destruction is still found until
  // the flush marks it.
  for (auto& o : objects_)
    if (!o->destroying_ && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroying_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->destroying_) out.push_back(o.get());
  return out;
}

void World::dontDestroyOnLoad(GameObject& o) {
  // Detached first, because an object goes down with its parent whatever its own scene id is.
  if (o.transform().parent()) o.transform().setParent(nullptr, true);
  std::vector<GameObject*> stack{&o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Scene ids start at 1 and only grow, so 0 never matches a scene and unloadScene passes over
    // such roots.
    g->sceneId_ = 0;
    for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
  }
}

void World::endBatch() {
  // Batches nest, and only the outermost close wakes anything.
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ > 0) return;
  while (!pendingWake_.empty()) {
    std::vector<Ref<Component>> refs;
    // Swapped out because an awake hook may open and close a batch of its own, which refills and
    // drains pendingWake_ during this loop.
    refs.swap(pendingWake_);
    for (auto& r : refs) {
      Component* c = r.get();
      if (c && !c->destroyed_ && !c->awoken_ && c->owner_->activeInHierarchy()) wake(*c);
    }
  }
}

void World::register_(Component& c) {
  // The hook lists are joined at once, even in a batch or on an inactive object; frame() skips a
  // component until it has started.
  if (c.hooks_ & Component::kFixedHook) fixedUpdaters_.push_back(&c);
  if (c.hooks_ & Component::kUpdateHook) updaters_.push_back(&c);
  if (c.hooks_ & Component::kLateHook) lateUpdaters_.push_back(&c);
  if (batchDepth_ > 0) {
    pendingWake_.emplace_back(&c);
    return;
  }
  if (c.owner_->activeInHierarchy()) wake(c);
}

void World::wake(Component& c) {
  // Set before the hook, so that activation changes made inside awake() cannot wake it a second
  // time.
  c.awoken_ = true;
  // Tells whether awake() destroyed the component, in which case c must not be touched again.
  Ref<Component> keep(&c);
  c.awake();
  if (keep && c.enabled_ && !c.destroyed_ && c.owner_->activeInHierarchy()) deliverEnable(c, true);
}

void World::deliverEnable(Component& c, bool on) {
  // enabledCalled_ keeps onEnable and onDisable strictly paired: a repeated call with the same
  // state does nothing.
  if (on && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    // Switching off and on before the first start queues the component twice; runStarts ignores
    // the second entry because started_ is set by then.
    if (!c.started_) toStart_.emplace_back(&c);
    c.onEnable();
  } else if (!on && c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
}

void World::runStarts() {
  // Repeats until the queue is empty, so components created by a start() hook are started in the
  // same call.
  while (!toStart_.empty()) {
    std::vector<Ref<Component>> refs;
    refs.swap(toStart_);
    for (auto& r : refs) {
      Component* c = r.get();
      // A component that is inactive now loses its place in the queue; deliverEnable queues it
      // again when it is next enabled, as started_ is still false.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->start();
    }
  }
}

// ---- templates and scenes ----------------------------------------------------------------

void World::registerTemplate(const std::string& name, TemplateFactory f) { templates()[name] = std::move(f); }
bool World::hasTemplate(std::string_view name) { return templates().find(name) != templates().end(); }
void World::registerScene(const std::string& name, SceneBuilder b) { scenes()[name] = std::move(b); }

GameObject* World::instantiate(std::string_view templateName, Vec3 position, Quat rotation) {
  auto it = templates().find(templateName);
  if (it == templates().end()) {
    Log::warning("Unknown template " + std::string(templateName));
    return nullptr;
  }
  // The batch holds back awake hooks until the root has its name and final placement. Inside an
  // outer batch they wait for that one to close.
  beginBatch();
  GameObject* root = it->second(*this, position, rotation);
  if (root) {
    root->templateName = std::string(templateName);
    root->transform().setPosition(position);
    // A default rotation counts as not given and leaves the one the factory chose.
    if (!(rotation == Quat{})) root->transform().setRotation(rotation);
  }
  endBatch();
  return root;
}

void World::loadScene(const std::string& name) {
  // Only the last request in a frame counts, as a later call overwrites the name.
  pendingScene_ = name;
  hasPendingScene_ = true;
}

bool World::loadSceneNow(const std::string& name) {
  // Looked up before unloading, so an unknown name leaves the current scene running.
  auto it = scenes().find(name);
  if (it == scenes().end()) {
    Log::error("Scene " + name + " is not registered");
    return false;
  }
  unloadScene();
  ++sceneId_;
  sceneName_ = name;
  // Leftover time from the old scene must not trigger a fixed step in the new one.
  fixedAccumulator_ = 0;
  beginBatch();
  it->second(*this);
  endBatch();
  return true;
}

void World::unloadScene() {
  for (auto& s : systems_) s->sceneUnloading(*this);
  // Roots are collected as handles first, because destroy hooks may change objects_ and may take
  // down a root further along.
  std::vector<Ref<GameObject>> doomed;
  for (auto& o : objects_)
    if (o->sceneId_ != 0 && !o->transform().parent()) doomed.emplace_back(o.get());
  for (auto& r : doomed)
    if (GameObject* o = r.get()) destroyNow(*o);
  dropDestroyedFromHookLists();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroying_; }),
                 objects_.end());
  toDestroy_.clear();
  delayedDestroys_.clear();
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(), [](auto& i) { return !i.owner; }),
                     invocations_.end());
}

WorldSystem& World::addSystem(std::unique_ptr<WorldSystem> s) {
  systems_.push_back(std::move(s));
  return *systems_.back();
}

// ---- scheduling ------------------------------------------------------------------------------

void World::scheduleInvoke(Behaviour& b, const std::string& name, float delay, float rate, bool repeating) {
  // A negative delay counts as zero. A call scheduled by a step inside runInvokes waits for the
  // next frame at the earliest, since that loop stops at the size it began with.
  invocations_.push_back(Invocation{Ref<Behaviour>(&b), name, Time::time_ + std::max(0.f, delay), rate, repeating});
}

void World::cancelInvokes(const Behaviour& b, const std::string* name) {
  // Entries are only marked, because a running step may cancel while runInvokes is still walking
  // the vector by index.
  for (auto& i : invocations_)
    if (i.owner.rawUnchecked() == &b && (!name || i.name == *name)) i.cancelled = true;
}

bool World::hasInvoke(const Behaviour& b, const std::string* name) const {
  for (auto& i : invocations_)
    if (!i.cancelled && i.owner.get() == &b && (!name || i.name == *name)) return true;
  return false;
}

void World::runInvokes() {
  const size_t n = invocations_.size();
  for (size_t k = 0; k < n; ++k) {
    if (invocations_[k].cancelled) continue;
    Behaviour* b = invocations_[k].owner.get();
    if (!b || b->isDestroyed()) {
      invocations_[k].cancelled = true;
      continue;
    }
    if (invocations_[k].due > Time::time_) continue;
    // Copied, since the step may grow the vector and move the entry away.
    const std::string name = invocations_[k].name;
    if (invocations_[k].repeating) {
      const float rate = invocations_[k].rate;
      // Limits the backlog after a stall. With due 1.0, rate 0.5 and time 3.0, the next due is
      // 2.500000001 and not 1.5, so a few calls are made up, one per frame, instead of one for
      // every missed period.
      invocations_[k].due = rate > 0 ? std::max(invocations_[k].due + rate, Time::time_ - rate + 1e-9) : Time::time_;
      if (rate <= 0) invocations_[k].due += 1e-9;  // a zero rate runs once a frame
    } else {
      // Retired before the call, so a step that schedules itself again adds a fresh entry that
      // survives the sweep.
      invocations_[k].cancelled = true;
    }
    b->callStep(name);  // may push new invocations: index access only
  }
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(), [](auto& i) { return i.cancelled; }),
                     invocations_.end());
}

int World::startSequence(Behaviour& b, Sequence seq, std::string name) {
  // Returns 0 when nothing was started; real ids begin at 1, which lets stopSequences read 0 as
  // any id.
  if (!seq.valid() || !b.gameObject().activeInHierarchy() || b.isDestroyed()) return 0;
  const int id = nextSequenceId_++;
  sequences_.push_back(Running{id, Ref<Behaviour>(&b), std::move(name), seq.release()});
  // The body runs right away up to its first wait, before the caller gets the id.
  resume(sequences_.size() - 1);
  return id;
}

void World::stopSequences(const Behaviour& b, const std::string* name, int id) {
  for (auto& r : sequences_) {
    if (r.dead || r.owner.rawUnchecked() != &b) continue;
    if (name && r.name != *name) continue;
    if (id && r.id != id) continue;
    r.dead = true;  // the handle is freed by the runner, never from inside a resume
  }
}

bool World::resume(size_t index) {
  // Copied by value, because the vector may reallocate while the coroutine runs.
  Sequence::Handle h = sequences_[index].h;
  // Cleared so that the condition just met is not applied to the next suspension.
  h.promise().wait = WaitCondition{};
  h.resume();
  // The vector may have grown during resume.
  if (void* child = h.promise().pendingChild) {
    // Cleared so the child is adopted once. It becomes an entry of its own under the parent's
    // owner and name, so stopping by name reaches both, and it runs at once to its first wait.
    h.promise().pendingChild = nullptr;
    auto ch = Sequence::Handle::from_address(child);
    sequences_.push_back(Running{nextSequenceId_++, sequences_[index].owner, sequences_[index].name, ch});
    resume(sequences_.size() - 1);
  }
  if (h.done()) sequences_[index].dead = true;
  return true;
}

void World::runSequences(bool endOfFramePass) {
  using K = WaitCondition::Kind;
  // Sequences added during the pass have already run to their first wait and are not looked at
  // until the next pass.
  const size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    if (sequences_[i].dead) continue;
    Behaviour* b = sequences_[i].owner.get();
    // An inactive owner ends the sequence for good; it is not paused.
    if (!b || b->isDestroyed() || !b->gameObject().activeInHierarchy()) {
      sequences_[i].dead = true;
      continue;
    }
    // The condition lives in the coroutine frame, not in the vector, so this reference holds even
    // if a predicate starts new sequences.
    const WaitCondition& w = sequences_[i].h.promise().wait;
    bool ready = false;
    // End-of-frame waits resume only in the second pass. The others need a later frame than the
    // one they were made in: wait(0) in frame 10 continues in frame 11.
    if (endOfFramePass) {
      ready = w.kind == K::EndOfFrame;
    } else if (w.kind != K::EndOfFrame && Time::frameCount_ > w.frame) {
      switch (w.kind) {
        case K::Scaled:
          ready = Time::time_ >= w.until;
          break;
        case K::Realtime:
          ready = Time::realtime_ >= w.until;
          break;
        case K::Until:
          ready = !w.predicate || w.predicate();
          break;
        case K::Child:
          ready = !w.childDone || *w.childDone;
          break;
        // For a next-frame wait the frame test above was the whole condition.
        default:
          ready = true;
          break;
      }
    }
    if (ready) resume(i);
  }
  // remove_if applies the predicate exactly once per entry, so each coroutine is destroyed once,
  // and here none of the swept ones is being resumed by this loop.
  auto it = std::remove_if(sequences_.begin(), sequences_.end(), [](Running& r) {
    if (!r.dead) return false;
    if (r.h) r.h.destroy();
    return true;
  });
  sequences_.erase(it, sequences_.end());
}

WaitAwaiter wait(float seconds) {
  WaitCondition c;
  c.kind = WaitCondition::Kind::Scaled;
  // The deadline is fixed at the call: wait(2) at scaled time 5 is ready from 7 on, and does not
  // progress while the time scale is 0.
  c.until = Time::time() + seconds;
  c.frame = Time::frameCount();
  return {std::move(c)};
}
WaitAwaiter waitRealtime(float seconds) {
  WaitCondition c;
  c.kind = WaitCondition::Kind::Realtime;
  c.until = Time::realtime() + seconds;
  c.frame = Time::frameCount();
  return {std::move(c)};
}
WaitAwaiter nextFrame() {
  WaitCondition c;
  c.kind = WaitCondition::Kind::NextFrame;
  c.frame = Time::frameCount();
  return {std::move(c)};
}
WaitAwaiter endOfFrame() {
  WaitCondition c;
  c.kind = WaitCondition::Kind::EndOfFrame;
  c.frame = Time::frameCount();
  return {std::move(c)};
}
WaitAwaiter waitUntil(std::function<bool()> pred) {
  WaitCondition c;
  c.kind = WaitCondition::Kind::Until;
  // Polled once a frame, starting with the next one; an empty function counts as true.
  c.predicate = std::move(pred);
  c.frame = Time::frameCount();
  return {std::move(c)};
}

// ---- destruction -----------------------------------------------------------------------------

void World::teardown(Component& c) {
  // onDisable comes before onDestroy, and onDestroy is only for components that were awoken.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
  if (c.awoken_) c.onDestroy();
  c.destroyed_ = true;
  // Handles stay valid through the two hooks above and read null from here on.
  c.life_->alive = false;
  for (auto& s : systems_) s->componentDestroyed(c);
  c.onDetached();
}

void World::destroyNow(GameObject& o) {
  if (o.destroying_) return;
  // Marked before any hook runs, so a hook that leads back to this object returns at once.
  o.destroying_ = true;
  Transform& t = o.transform();
  // Walks a copy, children before their parent, since hooks may change the list.
  for (Transform* ch : std::vector<Transform*>(t.children_)) destroyNow(ch->gameObject());
  // Children going down with their parent leave its list in one sweep here: erasing them one by
  // one made a wide parent quadratic.
  t.children_.erase(
      std::remove_if(t.children_.begin(), t.children_.end(), [&t](const Transform* ch) { return ch->parent_ != &t; }),
      t.children_.end());
  const size_t n = o.components_.size();  // components added by the hooks below are not torn down
  for (size_t i = 0; i < n; ++i)
    if (!o.components_[i]->destroyed_) teardown(*o.components_[i]);
  o.life_->alive = false;
  if (Transform* p = t.parent_) {
    // A parent that is going down too sweeps its own list, using the parent_ cleared below as the
    // sign.
    if (!p->owner_.destroying_) {
      auto& sib = p->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
    }
    t.parent_ = nullptr;
    ++Transform::hierarchyEpoch;
    o.refreshHierarchyActive();
  }
}

void World::dropDestroyedFromHookLists() {
  // Must run before the components are freed, because the test reads through the raw pointers.
  auto dead = [](const Component* c) { return c->destroyed_; };
  for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
}

void World::flushDestroys() {
  // Expired entries move to the ordinary queue and are then erased along with those whose object
  // is already gone.
  for (auto& [due, ref] : delayedDestroys_)
    if (due <= Time::time_ && ref) toDestroy_.push_back(ref);
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](auto& d) { return d.first <= Time::time_ || !d.second; }),
                         delayedDestroys_.end());
  bool any = false;
  // Objects that lost single components; swept before anything is freed.
  std::vector<GameObject*> thinned;
  // Requests made by the hooks of this pass are dropped with the rest.
  const size_t nc = componentsToDestroy_.size();
  for (size_t k = 0; k < nc; ++k) {
    Component* c = componentsToDestroy_[k].get();  // null once it went, even with its object freed
    if (!c || c->destroyed_ || c->owner_->destroying_) continue;
    teardown(*c);
    thinned.push_back(c->owner_);
    any = true;
  }
  componentsToDestroy_.clear();
  // A handle reads null for an object that already went (a parent went first).
  std::vector<Ref<GameObject>> doomed;
  // Requests made by hooks from here on land in the emptied queue and wait for the next frame.
  doomed.swap(toDestroy_);
  for (auto& r : doomed)
    if (GameObject* o = r.get(); o && !o->destroying_) {
      destroyNow(*o);
      any = true;
    }
  if (!any) return;
  dropDestroyedFromHookLists();
  for (GameObject* o : thinned) {
    if (o->destroying_) continue;  // freed whole below
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyed_; }), cs.end());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroying_; }),
                 objects_.end());
}

// ---- the frame -------------------------------------------------------------------------------

void World::frame(float realDt) {
  // One per-frame hook over its list; components registered meanwhile wait for the next pass.
  auto callEach = [](const std::vector<Component*>& list, auto hook) {
    // The second bound in the loop covers a hook that shrinks the list, for example by loading a
    // scene on the spot.
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
      Component* c = list[i];
      if (c->started_ && c->isActiveAndEnabled()) hook(*c);
    }
  };
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = realDt;
  Time::realtime_ += realDt;
  // Only the scaled clock feeds the fixed steps, so a time scale of 0 stops them while realtime_
  // goes on.
  Time::deltaTime_ = realDt * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  if (beforeFrame) beforeFrame();

  runStarts();
  constexpr double kStep = Time::fixedDeltaTime;
  fixedAccumulator_ += Time::deltaTime_;
  int steps = 0;
  // The tolerance lets a step run when rounding leaves the accumulator a hair short. If the step
  // were 0.02, a 0.05 second frame would run two steps and carry 0.01 over, giving a fixedAlpha_
  // of 0.5.
  while (fixedAccumulator_ >= kStep - 1e-7 && steps < maxStepsPerFrame) {
    fixedAccumulator_ -= kStep;
    ++steps;
    Time::inFixedStep_ = true;
    Time::fixedTime_ += kStep;
    callEach(fixedUpdaters_, [](Component& c) { c.fixedUpdate(); });
    for (auto& s : systems_) s->fixedStep(*this, Time::fixedDeltaTime);
    Time::inFixedStep_ = false;
    // Objects created in this step get their start() before the next one.
    runStarts();
  }
  // Drops the backlog once the limit is hit, so time lost in a stall is not worked off in later
  // frames.
  if (steps == maxStepsPerFrame && fixedAccumulator_ > kStep) fixedAccumulator_ = 0;
  // The clamp also covers the slightly negative remainder the tolerance can leave.
  Time::fixedAlpha_ = static_cast<float>(std::clamp(fixedAccumulator_ / kStep, 0.0, 1.0));

  callEach(updaters_, [](Component& c) { c.update(); });
  runSequences(false);
  runInvokes();
  // Tweens move before the late updates, which therefore see this frame's final tweened values.
  tweens_.update(Time::deltaTime_, realDt);
  callEach(lateUpdaters_, [](Component& c) { c.lateUpdate(); });
  for (auto& s : systems_) s->render(*this);
  runSequences(true);
  flushDestroys();
  if (hasPendingScene_) {
    // Cleared before loading, so a scene change requested while the new scene is being built is
    // kept for the next frame.
    hasPendingScene_ = false;
    loadSceneNow(pendingScene_);
  }
}

}  // namespace hq
