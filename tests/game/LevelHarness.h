#pragma once
// One level of the real game scene on a small map, run frame by frame so a test can look at and poke its
// enemies and hazards between frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "SimTestUtil.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "session/LevelSession.h"

namespace hq::test {

using Enemy = Ref<EnemyControllerBase>;

/// An enemy of `kind` standing on map row `row` at `x`.
inline std::string enemyAt(double x, const char* kind, double row = 16) { return obj(x, row, 1, 1, kind); }

/// Nothing has run yet when the constructor returns: templates' values can still be changed.
class Level {
 public:
  explicit Level(const std::string& tmx) : file_(dir_.file("level.tmx", tmx)), session_(options(file_)) {
    session_.loadLevel();
    session_.startPlay();
  }
  // Tests that slow the game down must not leave the next test slowed.
  ~Level() { Time::setTimeScale(1); }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  World& world() { return session_.world(); }
  void frames(int n) { session_.engine().runHeadless(n); }
  void run(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
  /// Runs until `done` holds (checked after every frame); the seconds it took, or -1.
  double runUntil(const std::function<bool()>& done, double maxSeconds) {
    const int n = static_cast<int>(std::lround(maxSeconds * 60));
    for (int i = 1; i <= n; ++i) {
      frames(1);
      if (done()) return i / 60.0;
    }
    return -1;
  }

  /// The first object made from this template slot, failing the test when there is none.
  GameObject* find(std::string_view slot) {
    for (GameObject* o : world().objects())
      if (o->templateName == slot) return o;
    ADD_FAILURE() << "no " << slot;
    return nullptr;
  }
  std::vector<Enemy> enemies(std::string_view slot) {
    std::vector<Enemy> out;
    for (GameObject* o : world().objects())
      if (o->templateName == slot)
        if (auto* e = o->getComponent<EnemyControllerBase>()) out.emplace_back(e);
    return out;
  }
  /// The `i`th enemy of this slot in creation order, failing the test when there are fewer.
  Enemy enemy(std::string_view slot, size_t i = 0) {
    auto all = enemies(slot);
    if (i < all.size()) return all[i];
    ADD_FAILURE() << "no " << slot << " #" << i << " (" << all.size() << " made)";
    return {};
  }
  int count(std::string_view slot) { return static_cast<int>(enemies(slot).size()); }

  static Vec3 at(const Enemy& e) { return e->transform().position(); }
  static float x(const Enemy& e) { return at(e).x; }
  static float y(const Enemy& e) { return at(e).y; }
  static Vec2 v(const Enemy& e) { return e->rigid->velocity(); }
  static float angle(const Enemy& e) { return e->transform().rotation().zDegrees(); }
  /// Puts an enemy at (x, y) before it has woken.
  static void place(const Enemy& e, float px, float py) { e->transform().setPosition({px, py, 0}); }

  static int score() { return GameManager::Instance().score; }
  static float cameraX() { return Camera::main()->transform().position().x; }
  static float cameraRange() { return 0.55f * GameManager::Instance().cameraWidth; }
  static PlayerController& player() { return *GameManager::Instance().playerController; }
  static Vec3 playerAt() { return player().transform().position(); }
  /// How many times the effect of this clip name has started, or -1 without the silent audio.
  static int effects(const std::string& name) { return effectsStarted(name); }

 private:
  static SessionOptions options(const std::string& file) {
    SessionOptions o;
    o.maps = {file};
    return o;
  }
  TempDir dir_;
  std::string file_;
  LevelSession session_;
};

}  // namespace hq::test
