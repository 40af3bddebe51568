#include "sim/SimRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "content/scenes/GameContent.h"
#include "enemies/EnemyControllerBase.h"
#include "flow/GameMenusController.h"
#include "flow/Prefs.h"
#include "level/MapLoader.h"
#include "platform/app/Json.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"

namespace hq::sim {
namespace {

/// Floats printed as the short decimal a reader expects (0.8, not 0.800000011920929).
double num(float v) {
  if (!std::isfinite(v)) return 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
  return std::strtod(buf, nullptr);
}

Json point(Vec2 p) { return Json::array({num(p.x), num(p.y)}); }

Outcome fail(std::string message) {
  Outcome o;
  o.exitCode = 2;
  o.err = std::move(message) + "\n";
  return o;
}

/// Level files and the map to use: `--map` wins, `--level` picks among the shipped files.
struct LevelChoice {
  std::vector<std::string> maps;
  int level = 1;
  std::string path;
};

std::optional<LevelChoice> chooseLevel(const std::string& mapFile, int level, std::string* error) {
  LevelChoice c;
  if (level != 0 && (level < 1 || level > 80)) {
    *error = "level " + std::to_string(level) + " is out of range (1 to 80)";
    return std::nullopt;
  }
  if (!mapFile.empty()) {
    c.level = level == 0 ? 1 : level;
    c.maps.assign(static_cast<size_t>(c.level), std::string());
    const auto shipped = MapLoader::DefaultMaps();
    for (size_t i = 0; i + 1 < c.maps.size() && i < shipped.size(); ++i) c.maps[i] = shipped[i];
    c.maps.back() = mapFile;
    c.path = mapFile;
    return c;
  }
  c.maps = MapLoader::DefaultMaps();
  c.level = level;
  if (level > static_cast<int>(c.maps.size())) {
    *error = "level " + std::to_string(level) + " is out of range: there are " + std::to_string(c.maps.size()) +
             " level files";
    return std::nullopt;
  }
  c.path = c.maps[static_cast<size_t>(level - 1)];
  return c;
}

std::string mapsDir() { return (std::filesystem::path(Paths::resourceDir()) / "Maps").string(); }

/// Puts every process-wide piece of game state back to a fresh start.
void freshProcessState() {
  GameManager::ResetInstanceForTests();
  Log::clearCaptured();
  Log::setCapture(true);
  Log::setEcho(false);
}

Json objectJson(const GameObject& o, bool full) {
  const Vec3 p = o.transform().position();
  Json j = {{"template", o.templateName}, {"tag", o.tag}, {"x", num(p.x)}, {"y", num(p.y)}};
  if (full) {
    j["active"] = o.activeInHierarchy();
    if (const auto* e = o.getComponent<EnemyControllerBase>()) j["lifes"] = e->lifes;
  }
  return j;
}

Json playerJson() {
  const PlayerController* pc = GameManager::Instance().playerController.get();
  if (!pc) return nullptr;
  const Vec3 p = pc->transform().position();
  const Vec2 v = pc->velocity();
  return {{"x", num(p.x)},
          {"y", num(p.y)},
          {"vx", num(v.x)},
          {"vy", num(v.y)},
          {"lifes", pc->lifes},
          {"isDead", pc->isDead},
          {"levelFinished", pc->levelFinished},
          {"feetContact", pc->feetContact},
          {"isSwimming", pc->isSwimming},
          {"canShot", pc->canShot},
          {"isProtectedByStar", pc->isProtectedByStar},
          {"time", pc->time}};
}

Json registryJson() {
  const GameManager& gm = GameManager::Instance();
  return {{"score", gm.score},
          {"coins", gm.coins},
          {"maxScore", gm.maxScore},
          {"coinCollect", gm.coinCollect},
          {"mapBoundsMin", num(gm.mapBoundsMin)},
          {"mapBoundsMax", num(gm.mapBoundsMax)},
          {"bonusMapPosition", num(gm.bonusMapPosition)},
          {"mapWidth", num(gm.mapWidth)},
          {"cameraWidth", num(gm.cameraWidth)},
          {"checkpointReached", gm.checkpointReached},
          {"numberRevive", gm.numberRevive},
          {"CurrentLevel", gm.CurrentLevel}};
}

Json menusJson() {
  const GameMenusController* m = GameManager::Instance().gameMenusController.get();
  if (!m) return nullptr;
  Json panels = Json::array();
  for (const auto& [name, ref] : {std::pair{"GetReadyGUI", &m->GetReadyGUI}, {"LoadingGUI", &m->LoadingGUI},
                                  {"MainGUI", &m->MainGUI}, {"PauseGUI", &m->PauseGUI}, {"TimeoutGUI", &m->TimeoutGUI},
                                  {"LevelFinishGUI", &m->LevelFinishGUI}, {"HurryUpGUI", &m->HurryUpGUI},
                                  {"BonusGUI", &m->BonusGUI}, {"PanelRevive", &m->PanelRevive}})
    if (*ref && (*ref)->activeSelf()) panels.push_back(name);
  return {{"openPanel", m->openPanel}, {"GUIActive", m->GUIActive}, {"timeScale", num(Time::timeScale())},
          {"panels", std::move(panels)}};
}

Json storeJson() {
  Json j = Json::object();
  for (const StoreEntry& e : Prefs::store().entries())
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, float>)
            j[e.key] = num(v);
          else
            j[e.key] = v;
        },
        e.value);
  return j;
}

bool parseSet(const std::string& kv, std::string* key, std::string* value) {
  const size_t eq = kv.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  *key = kv.substr(0, eq);
  *value = kv.substr(eq + 1);
  return true;
}

std::optional<int> asInteger(const std::string& s) {
  if (s.empty() || s.size() > 11) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno || *end != '\0' || v < INT32_MIN || v > INT32_MAX || std::isspace(static_cast<unsigned char>(s[0])))
    return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

Outcome checkMap(const std::string& file) {
  std::string err;
  auto choice = chooseLevel(file, 0, &err);
  if (!choice) return fail(err);
  if (!MapLoader::ReadLevel(file, mapsDir(), &err)) return fail(err);

  freshProcessState();
  Prefs::resetToMemory();
  MapLoader::SetMapsOverride(choice->maps);
  GameManager::Instance().CurrentLevel = choice->level;
  registerGameContent();
  Outcome out;
  {
    EngineOptions eo;
  eo.headless = true;
  Engine engine(eo);
    engine.world().loadSceneNow("GameScene");
    MapLoader* loader = engine.world().findObjectOfType<MapLoader>();
    if (!loader || !loader->error().empty()) {
      MapLoader::SetMapsOverride({});
      return fail(loader ? loader->error() : "the game scene has no map loader");
    }
    const GameManager& gm = GameManager::Instance();
    Json objects = Json::array();
    for (const auto& s : loader->spawned())
      if (const GameObject* o = s.object.get()) objects.push_back(objectJson(*o, false));
    Json j = {{"maxScore", gm.maxScore},
              {"mapWidth", num(gm.mapWidth)},
              {"mapBoundsMax", num(gm.mapBoundsMax)},
              {"bonusMapPosition", num(gm.bonusMapPosition)},
              {"BonusLevelType", static_cast<int>(gm.BonusLevelType)},
              {"bonusFallPosition", point(gm.bonusFallPosition)},
              {"bonusSpawnPosition", point(gm.bonusSpawnPosition)},
              {"bonusCloudsSpawn", point(gm.bonusCloudsSpawn)},
              {"objects", std::move(objects)}};
    out.out = j.dump() + "\n";
  }
  MapLoader::SetMapsOverride({});
  Log::setCapture(false);
  return out;
}

Outcome runSim(const SimOptions& opt) {
  if (opt.mapFile.empty() && opt.level == 0) return fail("sim needs --map FILE or --level N");
  if (!std::isfinite(opt.seconds) || opt.seconds < 0 || opt.seconds > 24 * 3600)
    return fail("--seconds must be a number of seconds between 0 and 86400");
  std::string err;
  auto choice = chooseLevel(opt.mapFile, opt.level, &err);
  if (!choice) return fail(err);
  std::optional<InputScript> script;
  if (!opt.inputFile.empty()) {
    script = InputScript::load(opt.inputFile, &err);
    if (!script) return fail(err);
  }
  std::vector<std::pair<std::string, std::string>> sets;
  for (const std::string& kv : opt.sets) {
    std::string k, v;
    if (!parseSet(kv, &k, &v)) return fail("--set needs KEY=VALUE, got '" + kv + "'");
    sets.emplace_back(k, v);
  }
  if (!MapLoader::ReadLevel(choice->path, mapsDir(), &err)) return fail(err);
  std::ofstream trace;
  if (!opt.traceFile.empty()) {
    trace.open(opt.traceFile, std::ios::trunc);
    if (!trace) return fail("cannot write the trace file " + opt.traceFile);
  }
  if (!opt.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    if (ec) return fail("cannot use the data folder " + opt.dataDir + ": " + ec.message());
  }

  freshProcessState();
  if (opt.dataDir.empty()) {
    Prefs::resetToMemory();
  } else {
    Paths::setDataDir(opt.dataDir);
    Prefs::open((std::filesystem::path(opt.dataDir) / kStoreFileName).string());
  }
  for (const auto& [k, v] : sets) {
    if (auto i = asInteger(v))
      Prefs::store().setInt(k, *i);
    else
      Prefs::store().setString(k, v);
  }
  Prefs::store().flush();
  MapLoader::SetMapsOverride(choice->maps);
  GameManager::Instance().CurrentLevel = choice->level;
  registerGameContent();

  Outcome out;
  {
    EngineOptions eo;
    eo.headless = true;
    eo.seed = opt.seed;
    Engine engine(eo);
    World& world = engine.world();
    world.loadSceneNow("GameScene");
    if (MapLoader* loader = world.findObjectOfType<MapLoader>(); loader && !loader->error().empty()) {
      MapLoader::SetMapsOverride({});
      return fail(loader->error());
    }
    startPlay(world);
    const int frames = static_cast<int>(std::llround(opt.seconds * 60.0));
    engine.runHeadless(frames, [&](int i) {
      if (script) script->apply(static_cast<double>(i) / 60.0);
      if (i > 0 && trace) trace << Json{{"t", static_cast<double>(i) / 60.0}, {"player", playerJson()}}.dump() << '\n';
    });
    if (trace) trace << Json{{"t", static_cast<double>(frames) / 60.0}, {"player", playerJson()}}.dump() << '\n';

    Json objects = Json::array();
    for (const GameObject* o : world.objects())
      if (!o->templateName.empty()) objects.push_back(objectJson(*o, true));
    Json camera = nullptr;
    if (Camera* cam = Camera::main()) {
      const Vec3 p = cam->transform().position();
      camera = {{"x", num(p.x)}, {"y", num(p.y)}};
    }
    Prefs::store().flush();
    Json log = Json::array();
    for (const LogLine& l : Log::captured()) log.push_back(l.text);
    Json audio = {{"music", nullptr}, {"musicVolume", num(Audio::get().musicVolume())}, {"effects", Json::array()}};
    if (AudioClipPtr m = Audio::get().currentMusic()) audio["music"] = m->name;
    if (auto* silent = dynamic_cast<SilentAudio*>(&Audio::get()))
      for (const SoundRecord& r : silent->log())
        if (r.kind == SoundRecord::Kind::Effect) audio["effects"].push_back(r.name);
    Json j = {{"player", playerJson()}, {"registry", registryJson()}, {"camera", camera}, {"menus", menusJson()}, {"audio", std::move(audio)},
              {"objects", std::move(objects)}, {"store", storeJson()}, {"log", std::move(log)}};
    out.out = j.dump() + "\n";
  }
  MapLoader::SetMapsOverride({});
  Log::setCapture(false);
  return out;
}

}  // namespace hq::sim
