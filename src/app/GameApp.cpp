#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "content/art/GameArt.h"
#include "platform/app/App.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/render/RenderSystem.h"
#include "registry/GameEvents.h"
#include "services/Context.h"
#include "session/LevelSession.h"
#include "settings/Options.h"
#include "settings/Prefs.h"

namespace hq {
namespace {

// The --record file: the keys of the level played, closed when the level ends, the game quits or the
// window closes.
class Recording : public GameListener {
 public:
  explicit Recording(bool fromMenu) : recorder_(fromMenu) {}
  ~Recording() { stop(); }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  bool open(const std::string& path, std::string* error) { return recorder_.open(path, error); }
  bool active() const { return recorder_.recording(); }
  // Once play is set up: the frames it counts are those of the window's loop.
  void start() {
    if (!active()) return;
    Input::setListener(&recorder_);
    GameEvents::Instance().listen(*this, life_);
  }
  void stop() {
    Input::setListener(nullptr);
    GameEvents::Instance().forget(*this);
    recorder_.close();
  }
  void onLevelEnd() override { recorder_.close(); }

 private:
  InputRecorder recorder_;
  LivenessPtr life_ = std::make_shared<Liveness>();
};

bool parseSize(const std::string& s, int* w, int* h) {
  return std::sscanf(s.c_str(), "%dx%d", w, h) == 2 && *w >= 320 && *h >= 200 && *w <= 16384 && *h <= 16384;
}

}  // namespace

int runGame(const GameOptions& o) {
  const auto launched = std::chrono::steady_clock::now();
  EngineOptions eo;
  eo.seed = o.seed;
  eo.sound = !o.noSound;
  eo.window.accelerated = !o.software;
  if (!o.windowSize.empty() && !parseSize(o.windowSize, &eo.window.width, &eo.window.height)) {
    std::cerr << "hopquill: --size wants WIDTHxHEIGHT, e.g. 1280x720\n";
    return 2;
  }
  std::optional<InputScript> script;
  if (!o.inputFile.empty()) {
    std::string err;
    script = LevelSession::readScript(o.inputFile, &err, o.level == 0 && o.mapFile.empty());
    if (!script) {
      std::cerr << "hopquill: " << err << "\n";
      return 2;
    }
  }
  Recording recording(o.level == 0 && o.mapFile.empty());
  if (!o.recordFile.empty()) {
    std::string err;
    if (!recording.open(o.recordFile, &err)) {
      std::cerr << "hopquill: --record " << err << "\n";
      return 2;
    }
  }
  const bool replayable = script.has_value() || recording.active();
  // A scripted or recorded run steps frame for frame as the headless runner does.
  eo.fixedFrames = replayable;

  SessionOptions so;
  so.engine = eo;
  so.memoryStore = false;
  so.dataDir = o.dataDir;
  so.log = SessionOptions::LogMode::Echo;
  so.level = o.level > 0 ? o.level : 1;
  so.maps = LevelSession::levelFiles(o.mapFile, so.level);
  // Refused before the window opens: a level without a map would only be an empty, dead scene.
  if (std::string e = LevelSession::missingLevel(so.maps, so.level); !e.empty() && !o.testScene) {
    std::cerr << "hopquill: " << e << "\n";
    return 2;
  }
  LevelSession session(so);
  Engine& engine = session.engine();
  if (!engine.window()) return 1;
  World& world = engine.world();
  // The services start with the first menu; the fetch runs on its own thread, so the first frame never waits.
  ServiceOptions services;
  services.configUrl = o.configUrl;
  services.configCaFile = o.configCa;
  services.analyticsFile = Paths::dataFile("analytics.jsonl");
  services.remoteValuesFile = Paths::dataFile(kRemoteValuesFile);
  Context::Configure(services);
  if (o.testScene) {
    registerTestScene();
    world.loadSceneNow("TestScene");
  } else if (o.level == 0 && o.mapFile.empty()) {
    // A plain start is a player's: the menu first.
    session.loadMenu();
  } else {
    session.loadLevel();
    // Scripted and recorded runs start at once, as the headless runner does; players press the start button.
    if (replayable) session.startPlay();
  }
  recording.start();
  // The icon is drawn alone: the whole sprite table would stay in memory for the rest of the run.
  if (const Image icon = content::spriteImage("ui/icon/64"); icon.width > 0) engine.window()->setIcon(icon);
  int frame = 0;
  const double start = Time::realtime();
  engine.fullScreenChanged = [](bool on) { Options::SetFullScreen(on); };
  engine.afterFrame = [&](Engine& e) {
    ++frame;
    Context::Update();
    if (frame == 1) {
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched);
      Log::info("First frame after " + std::to_string(ms.count()) + " ms");
    }
    if (!o.screenshot.empty()) {
      if (frame == o.frames && e.renderSystem()) e.renderSystem()->captureNextFrame(o.screenshot);
      if (frame > o.frames) App::requestQuit();
    }
  };
  if (script) {
    // Events are due by the time the frame starts, as in the headless runner.
    world.beforeFrame = [&] {
      script->apply(Time::realtime() - start - Time::unscaledDeltaTime());
      for (Vec2 p : script->takeClicks()) session.click(p);
    };
  }
  const int rc = engine.run();
  recording.stop();
  Context::Shutdown();
  Prefs::store().flush();
  return rc;
}

}  // namespace hq
