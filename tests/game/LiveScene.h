#pragma once
// The real game scene on a small map, run in-process frame by frame so a test can look at any object
// between frames (positions at set times, the state of a block, the sounds that played).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SimTestUtil.h"
#include "content/scenes/GameContent.h"
#include "flow/Prefs.h"
#include "level/MapLoader.h"
#include "platform/app/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"

namespace hq::test {

class LiveScene {
 public:
  /// Loads `tmx` as level 1 and starts play, as the pre-level start button does.
  explicit LiveScene(const std::string& tmx, std::uint64_t seed = 1) {
    GameManager::ResetInstanceForTests();
    Input::reset();
    Log::clearCaptured();
    Log::setCapture(true);
    Log::setEcho(false);
    Prefs::resetToMemory();
    MapLoader::SetMapsOverride({dir_.file("map.tmx", tmx)});
    GameManager::Instance().CurrentLevel = 1;
    registerGameContent();
    EngineOptions eo;
    eo.headless = true;
    eo.seed = seed;
    engine_ = std::make_unique<Engine>(eo);
    world().loadSceneNow("GameScene");
    startPlay(world());
  }
  ~LiveScene() {
    engine_.reset();
    Input::reset();
    MapLoader::SetMapsOverride({});
    Log::setCapture(false);
  }
  LiveScene(const LiveScene&) = delete;
  LiveScene& operator=(const LiveScene&) = delete;

  World& world() { return engine_->world(); }
  /// Seconds of play run so far.
  double time() const { return static_cast<double>(frames_) / 60.0; }

  /// Runs one frame; `hold`/`let` take effect at its start.
  void frame() {
    engine_->runHeadless(1, [this](int) {
      for (Key k : down_) Input::keyDown(k);
      for (Key k : up_) Input::keyUp(k);
      down_.clear();
      up_.clear();
    });
    ++frames_;
  }
  /// Runs whole frames for `seconds`.
  void run(double seconds) {
    const long long end = frames_ + std::llround(seconds * 60.0);
    while (frames_ < end) frame();
  }
  /// Runs until `t` seconds of play.
  void runTo(double t) {
    while (time() + 1e-9 < t) frame();
  }
  /// Runs frame by frame until `done()` or `limit` seconds more; true when it came true.
  template <class F>
  bool runUntil(F done, double limit) {
    const double end = time() + limit;
    while (time() < end) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  void hold(Key k) { down_.push_back(k); }
  void let(Key k) { up_.push_back(k); }

  /// Every live object made from this template, in creation order.
  std::vector<GameObject*> all(std::string_view templ) {
    std::vector<GameObject*> out;
    for (GameObject* o : world().objects())
      if (o->templateName == templ && !o->isDestroyed()) out.push_back(o);
    return out;
  }
  GameObject* first(std::string_view templ) {
    auto v = all(templ);
    return v.empty() ? nullptr : v.front();
  }
  template <class T>
  T* component(std::string_view templ) {
    GameObject* o = first(templ);
    return o ? o->getComponentInChildren<T>(true) : nullptr;
  }

  PlayerController& player() { return *GameManager::Instance().playerController.get(); }
  Vec3 playerPos() { return player().transform().position(); }
  float cameraX() { return Camera::main() ? Camera::main()->transform().position().x : 0.f; }

  /// How many times the effect of this clip name has started since the scene was loaded.
  int effectCount(std::string_view name) const {
    const auto* silent = dynamic_cast<const SilentAudio*>(&Audio::get());
    if (!silent) return -1;
    return static_cast<int>(std::count_if(silent->log().begin(), silent->log().end(), [&](const SoundRecord& r) {
      return r.kind == SoundRecord::Kind::Effect && r.name == name;
    }));
  }

 private:
  TempDir dir_;
  std::unique_ptr<Engine> engine_;
  long long frames_ = 0;
  std::vector<Key> down_, up_;
};

}  // namespace hq::test
