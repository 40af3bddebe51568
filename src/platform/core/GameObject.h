#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/StepArg.h"

namespace hq {

class GameObject;
class World;
class Collider2D;
struct Collision2D;

/// Position, rotation and scale of an object, relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) {
    localPos_ = p;
    wrote();
  }
  Quat localRotation() const { return localRot_; }
  void setLocalRotation(Quat q) {
    localRot_ = q;
    wrote();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    wrote();
  }

  /// World position.
  Vec3 position() const;
  void setPosition(Vec3 p);
  /// World rotation.
  Quat rotation() const;
  void setRotation(Quat q);
  /// Approximate world scale (product of the scales up the chain).
  Vec3 lossyScale() const;
  /// Converts a point from this object's local frame to the world.
  Vec3 transformPoint(Vec3 local) const;
  /// Converts a world point into this object's local frame.
  Vec3 inverseTransformPoint(Vec3 world) const;
  /// Moves by `delta` in world space.
  void translate(Vec3 delta) { setPosition(position() + delta); }

  Transform* parent() const { return parent_; }
  /// Re-parents; with `worldPositionStays` the world pose is kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  /// Direct child with this name, or null.
  Transform* find(std::string_view name) const;
  /// True when `t` is this transform or one of its ancestors.
  bool isChildOf(const Transform* t) const;

  /// Bumped on every write; lets physics notice teleports made by gameplay or tweens.
  unsigned stamp() const { return stamp_; }
  /// Set on transforms that carry physics shapes (and their ancestors): their writes reach `writeListener`,
  /// so physics looks only at what moved instead of at every shape every step.
  bool reportsWrites = false;
  static inline void (*writeListener)(Transform&) = nullptr;
  /// Bumped whenever any transform changes parent, so physics knows when a shape's body may be another.
  static inline uint64_t hierarchyEpoch = 0;

 private:
  friend class World;
  GameObject& owner_;
  Vec3 localPos_{};
  Quat localRot_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned stamp_ = 0;
  void wrote() {
    ++stamp_;
    if (reportsWrites && writeListener) writeListener(*this);
  }
};

/// Something attached to a game object. Every hook has an empty default body.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& tag() const;
  bool compareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }

  const LivenessPtr& liveness() const { return life_; }

  template <class T>
  T* getComponent() const;

  // Hooks, called by the world.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onDestroy() {}

  /// Hooks a concrete type may override; physics hands its events only to the components that take them.
  enum : unsigned char {
    kFixedHook = 1,
    kUpdateHook = 2,
    kLateHook = 4,
    kTriggerEnterHook = 8,
    kTriggerStayHook = 16,
    kTriggerExitHook = 32,
    kCollisionHook = 64,
    kAllHooks = 127
  };
  /// True when the concrete type overrides one of the `hooks` (always true for types not added by addComponent).
  bool overrides(unsigned char hooks) const { return (hooks_ & hooks) != 0; }

 protected:
  /// Engine components use these for bookkeeping; behaviours rarely need them.
  virtual void onAttached() {}
  virtual void onDetached() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
  bool destroyed_ = false;
  unsigned char hooks_ = kAllHooks;  // which per-frame hooks the concrete type overrides
  LivenessPtr life_ = std::make_shared<Liveness>();

  // Only components that override a per-frame hook join the world's list for it, so a step costs
  // what the components with work to do cost, not everything in the scene.
  template <class T>
  static constexpr unsigned char hooksOf() {
    using Touch = void (Component::*)(Collider2D&);
    return (std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()> ? 0 : kFixedHook) |
           (std::is_same_v<decltype(&T::update), void (Component::*)()> ? 0 : kUpdateHook) |
           (std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()> ? 0 : kLateHook) |
           (std::is_same_v<decltype(&T::onTriggerEnter2D), Touch> ? 0 : kTriggerEnterHook) |
           (std::is_same_v<decltype(&T::onTriggerStay2D), Touch> ? 0 : kTriggerStayHook) |
           (std::is_same_v<decltype(&T::onTriggerExit2D), Touch> ? 0 : kTriggerExitHook) |
           (std::is_same_v<decltype(&T::onCollisionEnter2D), void (Component::*)(const Collision2D&)> ? 0
                                                                                                      : kCollisionHook);
  }
};

/// A gameplay component: named steps, scheduled invocations, sequences and messages.
class Behaviour : public Component {
 public:
  using Step = std::function<void(const StepArg&)>;

  /// Registers an operation that can be invoked or messaged by name.
  void step(std::string name, std::function<void()> fn);
  void step(std::string name, Step fn);
  bool hasStep(std::string_view name) const;
  /// Calls a registered step now; false when there is none of that name.
  bool callStep(std::string_view name, const StepArg& arg = {});

  /// Runs step `name` after `delay` seconds of scaled time.
  void invoke(const std::string& name, float delay);
  /// Runs step `name` after `delay`, then every `rate` seconds, until cancelled.
  void invokeRepeating(const std::string& name, float delay, float rate);
  /// Cancels this behaviour's pending invocations of `name`.
  void cancelInvoke(const std::string& name);
  /// Cancels all of this behaviour's pending invocations.
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;
  bool isInvoking() const;

  /// Starts a sequence owned by this behaviour; it runs until its first wait right away.
  int startSequence(Sequence seq, std::string name = {});
  /// Stops the sequences started under `name`.
  void stopSequence(const std::string& name);
  void stopSequence(int id);
  void stopAllSequences();

 private:
  // Looked up by name on every invoke and message: found without building a string, and called through a
  // shared handle so a step that replaces itself is not copied on each call.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<const Step>, NameHash, std::equal_to<>> steps_;
};

/// A scene object: name, tag, layer, active flag, transform and components.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  int layer = 0;
  /// Name of the template this object was instantiated from (empty for other objects).
  std::string templateName;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  const LivenessPtr& liveness() const { return life_; }
  bool compareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return active_; }
  /// Active and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool isDestroyed() const { return destroying_; }

  /// Creates, attaches and (if the object is live) awakens a component.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    c->hooks_ = Component::hooksOf<T>();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  /// First component of type T on this object or a descendant (depth first).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (T* t = getComponent<T>()) return t;
    for (Transform* ch : transform_.children()) {
      GameObject& o = ch->gameObject();
      if (!includeInactive && !o.activeSelf()) continue;
      if (T* t = o.getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  /// First component of type T on this object or an ancestor.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls step `name` on every behaviour of this object that has one.
  void sendMessage(std::string_view name, const StepArg& arg = {});

  /// Id of the scene this object belongs to (0 = survives scene changes).
  int sceneId() const { return sceneId_; }

  /// True when some component ever attached here overrides one of the `hooks` (Component::overrides).
  bool anyOverrides(unsigned char hooks) const { return (hooks_ & hooks) != 0; }

 private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> c);
  void propagateActive(bool nowActive);
  // Recomputes the cached hierarchy flag from the parent, and below it where it changed.
  void refreshHierarchyActive();

  World& world_;
  Transform transform_{*this};
  bool active_ = true;
  bool activeInHierarchy_ = true;  // cached: every frame asks it of every component's object
  bool destroying_ = false;
  int sceneId_ = 0;
  unsigned char hooks_ = 0;  // union of the attached components' hooks; never cleared, so only a hint to skip
  std::vector<std::unique_ptr<Component>> components_;
  LivenessPtr life_ = std::make_shared<Liveness>();
};

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

// Inline: every per-frame hook list asks it of each of its components.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

/// Components that carry a colour (sprites, UI images, texts) implement this for colour and alpha tweens.
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color tint() const = 0;
  virtual void setTint(Color c) = 0;
};

}  // namespace hq
