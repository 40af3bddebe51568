#include "app/GameApp.h"

#include <chrono>
#include <future>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "content/art/SpriteSheet.h"
#include "content/scenes/GameContent.h"
#include "content/templates/GameArt.h"
#include "flow/Prefs.h"
#include "level/MapLoader.h"
#include "platform/app/App.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/render/RenderSystem.h"
#include "registry/GameManager.h"

namespace hq {
namespace {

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
  if (!o.dataDir.empty()) Paths::setDataDir(o.dataDir);
  std::optional<InputScript> script;
  if (!o.inputFile.empty()) {
    std::string err;
    script = InputScript::load(o.inputFile, &err);
    if (!script) {
      std::cerr << "hopquill: " << err << "\n";
      return 2;
    }
  }
  Prefs::open((std::filesystem::path(Paths::dataDir()) / kStoreFileName).string());
  // A scripted run replays frame for frame as the headless runner does.
  eo.fixedFrames = script.has_value();

  // The art is drawn on another core while the window opens and the scene loads: sprites are only named
  // until the first frame draws them.
  auto art = std::async(std::launch::async, [] { content::prepareArt(); });
  Engine engine(eo);
  if (!engine.window()) return 1;
  World& world = engine.world();
  if (o.testScene) {
    registerTestScene();
    world.loadSceneNow("TestScene");
  } else {
    registerGameContent();
    if (!o.mapFile.empty()) {
      std::vector<std::string> maps = MapLoader::DefaultMaps();
      const int level = o.level > 0 ? o.level : 1;
      maps.resize(static_cast<size_t>(std::max<int>(level, static_cast<int>(maps.size()))));
      maps[static_cast<size_t>(level - 1)] = o.mapFile;
      MapLoader::SetMapsOverride(maps);
    }
    GameManager::Instance().CurrentLevel = o.level > 0 ? o.level : 1;
    world.loadSceneNow("GameScene");
    // Scripted runs start at once, as the headless runner does; players press the start button.
    if (script) startPlay(world);
  }
  if (const art::SpriteDef* icon = art::findSprite("ui/icon/64")) engine.window()->setIcon(icon->image);
  int frame = 0;
  const double start = Time::realtime();
  engine.afterFrame = [&](Engine& e) {
    ++frame;
    if (frame == 1) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched);
      Log::info("First frame after " + std::to_string(ms.count()) + " ms");
    }
    if (!o.screenshot.empty()) {
      if (frame == o.frames && e.renderSystem()) e.renderSystem()->captureNextFrame(o.screenshot);
      if (frame > o.frames) App::requestQuit();
    }
  };
  if (script) {
    // Events are due by the time the frame starts, as in the headless runner.
    world.beforeFrame = [&] { script->apply(Time::realtime() - start - Time::unscaledDeltaTime()); };
  }
  const int rc = engine.run();
  Prefs::store().flush();
  return rc;
}

}  // namespace hq
