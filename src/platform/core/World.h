#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace hq {

/// A facility that takes part in the frame (physics, rendering, audio). Hooks default to nothing.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// One physics step of `dt` scaled seconds, after the fixed-update callbacks.
  virtual void fixedStep(World&, float /*dt*/) {}
  /// After the after-camera callbacks; draws the frame.
  virtual void render(World&) {}
  /// A component is about to be destroyed (its object may live on).
  virtual void componentDestroyed(Component&) {}
  /// The scene's objects are about to be destroyed all at once.
  virtual void sceneUnloading(World&) {}
};

/// Builds the objects of a scene into the world.
using SceneBuilder = std::function<void(World&)>;
/// Builds an object from a template at a position; returns its root.
using TemplateFactory = std::function<GameObject*(World&, Vec3 position, Quat rotation)>;

/// Owns every object of the running game, the scene that holds them and the frame loop.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world being run (the last constructed one still alive).
  static World* current();

  // ---- objects --------------------------------------------------------------------------
  /// Creates an empty active object in the current scene.
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  /// Destroys the object (with its children) at the end of the frame, or after `delay` seconds.
  void destroy(GameObject& o, float delay = 0);
  /// Destroys one component at the end of the frame.
  void destroy(Component& c);
  /// First active object with this name, or null.
  GameObject* find(std::string_view name) const;
  /// First active object with this tag, or null.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// First live component of type T on an active object.
  template <class T>
  T* findObjectOfType() const {
    for (auto& o : objects_)
      if (!o->destroying_ && o->activeInHierarchy())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (!o->destroying_ && o->activeInHierarchy())
        for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }
  /// Every live object in creation order.
  std::vector<GameObject*> objects() const;
  size_t objectCount() const { return objects_.size(); }
  /// Keeps the object (and its children) alive across scene changes.
  void dontDestroyOnLoad(GameObject& o);

  /// While a batch is open, components wake only when it closes, so templates can wire
  /// themselves up before any awake hook runs.
  void beginBatch() { ++batchDepth_; }
  void endBatch();

  // ---- templates and scenes ----------------------------------------------------------------
  static void registerTemplate(const std::string& name, TemplateFactory f);
  static bool hasTemplate(std::string_view name);
  static void registerScene(const std::string& name, SceneBuilder b);
  /// Creates an object from a template; null (with a log line) for an unknown name.
  GameObject* instantiate(std::string_view templateName, Vec3 position, Quat rotation = {});
  /// Loads a scene at the end of this frame: objects of the old scene are destroyed first.
  void loadScene(const std::string& name);
  /// Loads a scene right now (start-up, tests).
  bool loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  int sceneId() const { return sceneId_; }

  // ---- systems and extensions ----------------------------------------------------------
  WorldSystem& addSystem(std::unique_ptr<WorldSystem> s);
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  TweenSystem& tweens() { return tweens_; }

  // ---- the frame -----------------------------------------------------------------------
  /// Runs one frame of `realDt` real seconds (1/60 in the headless simulation).
  void frame(float realDt);
  /// Called between input and the fixed steps by hosts that poll devices.
  std::function<void()> beforeFrame;
  /// Maximum physics steps in one frame, so a stall cannot snowball.
  int maxStepsPerFrame = 8;

  // ---- scheduling (used through Behaviour) ----------------------------------------------
  void scheduleInvoke(Behaviour& b, const std::string& name, float delay, float rate, bool repeating);
  void cancelInvokes(const Behaviour& b, const std::string* name);
  bool hasInvoke(const Behaviour& b, const std::string* name) const;
  int startSequence(Behaviour& b, Sequence seq, std::string name);
  void stopSequences(const Behaviour& b, const std::string* name, int id);
  size_t runningSequences() const { return sequences_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  struct Invocation {
    Ref<Behaviour> owner;
    std::string name;
    double due;
    float rate;
    bool repeating;
    bool cancelled = false;
  };
  struct Running {
    int id;
    Ref<Behaviour> owner;
    std::string name;
    Sequence::Handle h;
    bool dead = false;
  };

  void register_(Component& c);
  void wake(Component& c);
  void deliverEnable(Component& c, bool on);
  void runStarts();
  void runSequences(bool endOfFramePass);
  bool resume(size_t index);
  void runInvokes();
  void flushDestroys();
  void destroyNow(GameObject& o);
  void teardown(Component& c);
  void dropDestroyedFromHookLists();
  void unloadScene();

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Components that override fixedUpdate / update / lateUpdate, each in registration order.
  // Destroyed ones stay (and are skipped) until the end-of-frame sweep, which runs before any is freed.
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Ref<Component>> pendingWake_;
  std::vector<Ref<Component>> toStart_;
  std::vector<Ref<GameObject>> toDestroy_;
  std::vector<Ref<Component>> componentsToDestroy_;
  std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;
  std::vector<Invocation> invocations_;
  std::vector<Running> sequences_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  TweenSystem tweens_;
  int batchDepth_ = 0;
  int nextSequenceId_ = 1;
  double fixedAccumulator_ = 0;
  std::string sceneName_;
  int sceneId_ = 1;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  World* previous_ = nullptr;
};

}  // namespace hq
