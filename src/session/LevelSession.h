#pragma once
// Boots a level the one way every runner does it: the window, `sim`, check-map, tests and benchmarks.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app/Json.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace hq {

class PlayerController;

/// What a session starts with.
struct SessionOptions {
  /// Headless by default; a window otherwise (its art is drawn on another core meanwhile).
  EngineOptions engine = [] {
    EngineOptions e;
    e.headless = true;
    return e;
  }();
  /// The store: in memory, or the store file in `dataDir` (empty: the default data folder).
  bool memoryStore = true;
  std::string dataDir;
  /// Written into the store before the scene starts; whole numbers as integers.
  std::vector<std::pair<std::string, std::string>> storeWrites;
  /// The level files in level order; empty: the shipped files.
  std::vector<std::string> maps;
  int level = 1;
  enum class LogMode { Echo, Quiet, Capture } log = LogMode::Capture;
};

/// One run of the game scene. Resets the process-wide game state on the way in, owns the engine and the
/// level list, and drives frames with scripted keys.
class LevelSession {
 public:
  /// The largest input script accepted; anything bigger is not a script someone wrote.
  static constexpr std::uintmax_t kMaxScriptBytes = 64ull << 20;
  /// Headless frames per second of game time: the engine steps 1/60 s a frame.
  static constexpr double kFramesPerSecond = 60.0;

  explicit LevelSession(SessionOptions options = {});
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  /// The shipped level files, or `mapFile` playing as `level` (0: level 1) after the shipped ones before it.
  static std::vector<std::string> levelFiles(const std::string& mapFile, int level);
  /// Why `level` cannot be played from `maps` ("level 5 has no map: levels 1 to 1 ship"); empty when it can.
  static std::string missingLevel(const std::vector<std::string>& maps, int level);
  /// Reads an input script from a regular file of at most kMaxScriptBytes.
  static std::optional<InputScript> readScript(const std::string& path, std::string* error, bool menuKeys = false);

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  const std::vector<std::string>& maps() const { return maps_; }

  /// A fresh registry that still knows this session's levels.
  void freshRegistry();
  /// Loads the game scene; the map loader's error, empty when the level loaded.
  std::string loadLevel();
  /// Loads the menu scene, as the game starts for a player.
  void loadMenu();
  /// What the pre-level start button does.
  void startPlay();

  /// Feeds this script's events as their time comes (headless frames).
  void playScript(InputScript script) { script_ = std::move(script); }
  void hold(Key k) { down_.push_back(k); }
  void let(Key k) { up_.push_back(k); }

  /// Runs one 1/60 s frame; held keys and due script events come first, then `before(frameIndex)`.
  void frame(const std::function<void(int)>& before = {});
  void runFrames(int frames, const std::function<void(int)>& before = {});
  /// Runs whole frames for `seconds`.
  void run(double seconds);
  /// Runs until `t` seconds of play.
  void runTo(double t);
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
  long long frames() const { return frames_; }
  double time() const { return static_cast<double>(frames_) / kFramesPerSecond; }

  /// Every live object made from this template, in creation order.
  std::vector<GameObject*> withTemplate(std::string_view templ);
  GameObject* firstWithTemplate(std::string_view templ);
  std::vector<GameObject*> withTag(std::string_view tag);
  PlayerController* player();

  /// The player's state as the `sim` JSON and its trace lines carry it (null without a player).
  static Json playerJson();
  /// A press and release at a point of the 1280×720 reference canvas (y up), delivered at once.
  void click(Vec2 canvasPoint);
  /// Everything `sim` prints at the end of a run.
  Json stateJson();
  /// What the map loader created, as check-map prints it.
  Json loadedMapJson();

 private:
  SessionOptions options_;
  std::vector<std::string> maps_;
  std::future<void> art_;
  std::unique_ptr<Engine> engine_;
  std::optional<InputScript> script_;
  std::vector<Key> down_, up_;
  long long frames_ = 0;
};

}  // namespace hq
