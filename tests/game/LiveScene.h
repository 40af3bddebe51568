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
#include "level/MapLoader.h"
#include "platform/app/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "scenes/GameContent.h"
#include "session/LevelSession.h"
#include "settings/Prefs.h"

namespace hq::test {

class LiveScene {
 public:
  /// Loads `tmx` as level 1 and starts play, as the pre-level start button does.
  explicit LiveScene(const std::string& tmx, std::uint64_t seed = 1)
      : session_(options(dir_.file("map.tmx", tmx), seed)) {
    session_.loadLevel();
    session_.startPlay();
  }
  LiveScene(const LiveScene&) = delete;
  LiveScene& operator=(const LiveScene&) = delete;

  LevelSession& session() { return session_; }
  World& world() { return session_.world(); }
  /// Seconds of play run so far.
  double time() const { return session_.time(); }

  /// Runs one frame; `hold`/`let` take effect at its start.
  void frame() { session_.frame(); }
  /// Runs whole frames for `seconds`.
  void run(double seconds) { session_.run(seconds); }
  /// Runs until `t` seconds of play.
  void runTo(double t) { session_.runTo(t); }
  /// Runs frame by frame until `done()` or `limit` seconds more; true when it came true.
  template <class F>
  bool runUntil(F done, double limit) {
    return session_.runUntil(done, limit);
  }

  void hold(Key k) { session_.hold(k); }
  void let(Key k) { session_.let(k); }

  /// Every live object made from this template, in creation order.
  std::vector<GameObject*> all(std::string_view templ) { return session_.withTemplate(templ); }
  GameObject* first(std::string_view templ) { return session_.firstWithTemplate(templ); }
  template <class T>
  T* component(std::string_view templ) {
    GameObject* o = first(templ);
    return o ? o->getComponentInChildren<T>(true) : nullptr;
  }

  PlayerController& player() { return *session_.player(); }
  Vec3 playerPos() { return player().transform().position(); }
  float cameraX() { return Camera::main() ? Camera::main()->transform().position().x : 0.f; }

  /// How many times the effect of this clip name has started since the scene was loaded.
  int effectCount(std::string_view name) const { return effectsStarted(name); }

 private:
  static SessionOptions options(std::string map, std::uint64_t seed) {
    SessionOptions o;
    o.engine.seed = seed;
    o.maps = {std::move(map)};
    return o;
  }
  TempDir dir_;
  LevelSession session_;
};

/// Lets the player settle on the floor, with the life count given (from 2 up it grows to match).
inline void settleWithLifes(LiveScene& s, int lifes = 1) {
  s.run(0.3);
  if (lifes >= 2)
    s.player().IncreaseLifeTo(lifes);
  else
    s.player().lifes = lifes;
  s.run(0.6);
  ASSERT_GE(s.player().feetContact, 1);
}

}  // namespace hq::test
