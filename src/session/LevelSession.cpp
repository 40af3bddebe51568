/*
 * Drives the game one frame at a time from code and reports its state as JSON. The constructor
 * prepares process-wide state in a fixed order (log, store, level list, registry, services) and
 * then builds the engine; loadLevel() or loadMenu() puts a scene into its world. Each frame()
 * feeds queued keys, script input and the caller's hook to the engine, and the JSON methods read
 * the result from the world and the singletons. Since input, store and registry are shared by the
 * process, a second live session would overwrite those of the first.
 */
#include "session/LevelSession.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>

#include "content/art/GameArt.h"
#include "enemies/EnemyControllerBase.h"
#include "flow/GameMenusController.h"
#include "flow/MenuPanels.h"
#include "flow/StartGame.h"
#include "level/MapLoader.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "platform/app/UrlService.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "scenes/GameContent.h"
#include "services/Ads.h"
#include "settings/KeyOptions.h"
#include "settings/Options.h"
#include "settings/Prefs.h"

namespace hq {
namespace {

/// Floats printed as the short decimal a reader expects (0.8, not 0.800000011920929).
double num(float v) {
  // JSON has no way to write infinity or NaN, so both become 0.
  if (!std::isfinite(v)) return 0;
  char buf[32];
  // Six significant digits survive: 1234.5678 is reported as 1234.57. Reading the text back gives
  // the double nearest to that decimal, which JSON then prints in its short form.
  std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
  return std::strtod(buf, nullptr);
}

Json point(Vec2 p) { return Json::array({num(p.x), num(p.y)}); }

// "-2147483648": the longest text a 32-bit integer can be.
constexpr size_t kMaxIntegerChars = 11;
// A target that is a frame's time worked out some other way may sit a hair above it: close enough.
constexpr double kTimeSlack = 1e-9;

std::optional<int> asInteger(const std::string& s) {
  // Longer texts are refused before parsing, even if leading zeros would make the value fit.
  if (s.empty() || s.size() > kMaxIntegerChars) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  // strtol skips leading blanks and stops at the first odd character, so both are checked: " 5",
  // "5x" and "-" are refused, while "007" gives 7. The range test matters where long has 64 bits:
  // 9999999999 parses without an error there but is no 32-bit value.
  if (errno || *end != '\0' || v < INT32_MIN || v > INT32_MAX || std::isspace(static_cast<unsigned char>(s[0])))
    return std::nullopt;
  return static_cast<int>(v);
}

Json objectJson(const GameObject& o, bool full) {
  const Vec3 p = o.transform().position();
  Json j = {{"template", o.templateName}, {"tag", o.tag}, {"x", num(p.x)}, {"y", num(p.y)}};
  // The live details are for the state report; the loaded-map report leaves them out. Objects that
  // are no enemies get neither "lifes" nor "started".
  if (full) {
    j["active"] = o.activeInHierarchy();
    if (const auto* e = o.getComponent<EnemyControllerBase>()) {
      j["lifes"] = e->lifes;
      j["started"] = e->started;
    }
  }
  return j;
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

// The focused button's name and the level selection's world page (1 to 4), when there are such.
void addMenuFocus(Json& j, World& world) {
  // Both keys are written even when there is nothing to tell, as null, so a reader can look them
  // up without testing for them. A focused button that is hidden counts as no focus.
  Json focus = nullptr;
  if (const UiSystem* ui = world.system<UiSystem>())
    if (const UiButton* b = ui->focused(); b && b->gameObject().activeInHierarchy()) focus = b->gameObject().name;
  j["focus"] = std::move(focus);
  Json page = nullptr;
  if (const StartGame* sg = world.findObjectOfType<StartGame>()) page = sg->page() + 1;
  j["page"] = std::move(page);
}

// Has to run after the caller has added its own panels, since it skips names already in the list.
// A panel known both ways is thus listed once.
void addRegisteredPanels(Json& panels) {
  for (const std::string& name : MenuPanels::open())
    if (std::find(panels.begin(), panels.end(), name) == panels.end()) panels.push_back(name);
}

Json menusJson(World& world) {
  const GameMenusController* m = GameManager::Instance().gameMenusController.get();
  // A scene without the menus controller still reports time scale, panels, focus and page, but has
  // no "openPanel" or "GUIActive" key.
  if (!m) {
    Json panels = Json::array();
    addRegisteredPanels(panels);
    Json j = {{"timeScale", num(Time::timeScale())}, {"panels", std::move(panels)}};
    addMenuFocus(j, world);
    return j;
  }
  Json panels = Json::array();
  // The pairs hold pointers to the references, so none is copied. The loop tests each reference
  // before use, because a menu may lack that panel.
  for (const auto& [name, ref] : {std::pair{"GetReadyGUI", &m->GetReadyGUI},
                                  {"LoadingGUI", &m->LoadingGUI},
                                  {"MainGUI", &m->MainGUI},
                                  {"PauseGUI", &m->PauseGUI},
                                  {"TimeoutGUI", &m->TimeoutGUI},
                                  {"LevelFinishGUI", &m->LevelFinishGUI},
                                  {"HurryUpGUI", &m->HurryUpGUI},
                                  {"BonusGUI", &m->BonusGUI},
                                  {"PanelRevive", &m->PanelRevive}})
    if (*ref && (*ref)->activeSelf()) panels.push_back(name);
  if (m->AllLevelsDoneGUI && m->AllLevelsDoneGUI->activeSelf()) panels.push_back("AllLevelsDoneGUI");
  addRegisteredPanels(panels);
  Json j = {{"openPanel", m->openPanel},
            {"GUIActive", m->GUIActive},
            {"timeScale", num(Time::timeScale())},
            {"panels", std::move(panels)}};
  addMenuFocus(j, world);
  return j;
}

Json adsJson() {
  AdServices& s = AdServices::Instance();
  Json panel = nullptr;
  if (const auto& p = s.house().panel()) {
    // Indexed by the enum's value, so the names must stay in the order of the enum, and a new kind
    // needs a name here before it can be shown.
    const char* kinds[] = {"interstitial", "video", "rewardedVideo"};
    panel = {{"kind", kinds[static_cast<int>(p->kind)]},
             {"network", p->fallback ? "fallback" : "primary"},
             {"secondsLeft", p->secondsLeft()}};
  }
  const AdController& c = AdController::Instance();
  Json log = Json::array();
  for (const LogLine& l : s.lines) log.push_back(l.text);
  return {{"panel", std::move(panel)},
          {"banner", PrimaryAds::Instance().bannerState()},
          {"interstitialsRequested", c.interstitialsRequested},
          {"interstitialsShown", c.interstitialsShown},
          {"timeStartAds", num(Context::timeStartAds)},
          {"notice", s.lastNotice},
          {"log", std::move(log)}};
}

Json storeJson() {
  Json j = Json::object();
  // Each entry keeps its stored type: a number stays a number and a text stays a text, even if it
  // looks like one. Floats alone are shortened by num().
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

Json audioJson() {
  Json audio = {{"music", nullptr}, {"musicVolume", num(Audio::get().musicVolume())}, {"effects", Json::array()}};
  if (AudioClipPtr m = Audio::get().currentMusic()) audio["music"] = m->name;
  audio["musicLevel"] = num(Audio::get().musicLevel());
  audio["effectsLevel"] = num(Audio::get().effectsLevel());
  // Only the silent backend keeps a record of what was played; with any other backend "effects"
  // stays an empty list.
  if (auto* silent = dynamic_cast<SilentAudio*>(&Audio::get()))
    for (const SoundRecord& r : silent->log())
      if (r.kind == SoundRecord::Kind::Effect) audio["effects"].push_back(r.name);
  return audio;
}

}  // namespace

std::string LevelSession::missingLevel(const std::vector<std::string>& maps, int level) {
  const int count = static_cast<int>(maps.size());
  // Levels count from 1, and an empty result means the level exists. With three maps, level 5
  // gives "level 5 has no map: levels 1 to 3 ship".
  if (level >= 1 && level <= count) return {};
  const std::string shipped = count == 0 ? "no level ships" : "levels 1 to " + std::to_string(count) + " ship";
  return "level " + std::to_string(level) + " has no map: " + shipped;
}

std::vector<std::string> LevelSession::levelFiles(const std::string& mapFile, int level) {
  if (mapFile.empty()) return MapLoader::DefaultMaps();
  // The map is the last level: finishing it goes back to the menu, never on to a shipped file.
  std::vector<std::string> maps(static_cast<size_t>(level < 1 ? 1 : level));
  const auto shipped = MapLoader::DefaultMaps();
  // For level 3 the list is the first two shipped maps and then the given one. For level 10 with
  // eight shipped maps, the ninth entry stays empty and the given map is still the tenth.
  for (size_t i = 0; i + 1 < maps.size() && i < shipped.size(); ++i) maps[i] = shipped[i];
  maps.back() = mapFile;
  return maps;
}

std::optional<InputScript> LevelSession::readScript(const std::string& path, std::string* error, bool menuKeys) {
  // Gives each refusal the same form, the path and then the reason. The caller may pass no error
  // string.
  auto refuse = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  // Asking before opening: a FIFO would block the open, a device would never end.
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(st)) return refuse("cannot read file");
  if (!std::filesystem::is_regular_file(st)) return refuse("not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return refuse("cannot read file");
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxScriptBytes) return refuse("larger than 64 MiB");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("cannot read file");
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // The file can shrink between the size query and the read; the text is cut to what really
  // arrived. Such a short read sets the stream's fail bit, which is why the next test asks for
  // bad() instead.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) return refuse("cannot read file");
  std::string problem;
  auto script = InputScript::parse(text, &problem, menuKeys);
  if (!script) return refuse(problem);
  return script;
}

// The order of the steps matters: the data directory comes before the store that is opened in it,
// the store before the options read from it, and the level list before the registry that copies
// it.
LevelSession::LevelSession(SessionOptions options) : options_(std::move(options)) {
  Input::reset();
  switch (options_.log) {
    case SessionOptions::LogMode::Capture:
      Log::clearCaptured();
      Log::setCapture(true);
      Log::setEcho(false);
      break;
    case SessionOptions::LogMode::Quiet:
      Log::setEcho(false);
      break;
    case SessionOptions::LogMode::Echo:
      break;
  }
  if (options_.memoryStore) {
    Prefs::resetToMemory();
  } else {
    if (!options_.dataDir.empty()) Paths::setDataDir(options_.dataDir);
    Prefs::open((std::filesystem::path(Paths::dataDir()) / kStoreFileName).string());
  }
  for (const auto& [k, v] : options_.storeWrites) {
    // A text that is a whole 32-bit number is stored as an integer, the rest as text: "7" becomes
    // the number 7, while "0.5" stays the text "0.5".
    if (auto i = asInteger(v))
      Prefs::store().setInt(k, *i);
    else
      Prefs::store().setString(k, v);
  }
  // A memory store that received no writes has nothing to flush.
  if (!options_.storeWrites.empty() || !options_.memoryStore) Prefs::store().flush();
  maps_ = options_.maps.empty() ? MapLoader::DefaultMaps() : options_.maps;
  // Headless runs never start programs: no address has a handler, so the game shows its toast.
  if (options_.engine.headless) UrlService::setHandlerQuery([](const std::string&) { return false; });
  // Must follow the choice of maps_, which it hands to the new registry.
  freshRegistry();
  AdServices::Start();
  registerGameContent();
  // A window's art is drawn on another core while it opens and the scene loads: sprites are only named
  // until the first frame draws them.
  if (!options_.engine.headless) art_ = std::async(std::launch::async, [] { content::prepareArt(); });
  // The window settings go into the options before the engine is built, because the engine takes
  // them from there.
  if (!options_.engine.headless) {
    // The player's own window choices, from the store just opened.
    options_.engine.window.fullScreen = Options::FullScreen();
    options_.engine.window.vsync = Options::Vsync();
  }
  engine_ = std::make_unique<Engine>(options_.engine);
  // The player's keys and sound levels, from the same store.
  Input::setBindings(KeyOptions::Load());
  Input::setPadBindings(KeyOptions::LoadPad());
  Audio::get().setMusicLevel(Options::MusicVolume());
  Audio::get().setEffectsLevel(Options::EffectsVolume());
  // The options page switches full screen at once when there is a window to switch.
  if (Window* win = engine_->window(); win && !win->offscreen()) {
    Options::fullScreenSwitch() = [win](bool on) { return win->setFullScreen(on); };
    Options::vsyncSwitch() = [win](bool on) { return win->setVsync(on); };
  }
}

LevelSession::~LevelSession() {
  // The switches hold a bare pointer to the engine's window, so they are emptied before the engine
  // goes.
  Options::fullScreenSwitch() = {};
  Options::vsyncSwitch() = {};
  engine_.reset();
  // Only a headless session installed its own query, so only that one takes it back.
  if (options_.engine.headless) UrlService::setHandlerQuery({});
  // Done after the engine is gone, so keys still held down do not carry over into the next
  // session.
  Input::reset();
  if (options_.log == SessionOptions::LogMode::Capture) Log::setCapture(false);
}

void LevelSession::freshRegistry() {
  // The old instance is dropped whole, so score, coins and checkpoint of an earlier session do not
  // leak into this one.
  GameManager::ResetInstanceForTests();
  GameManager::Instance().levelFiles = maps_;
  GameManager::Instance().CurrentLevel = options_.level;
}

std::string LevelSession::loadLevel() {
  // The scene is loaded before the call returns, so its map loader can be looked up right away.
  // The loader's own error text is passed on to the caller.
  world().loadSceneNow("GameScene");
  const MapLoader* loader = world().findObjectOfType<MapLoader>();
  if (!loader) return "the game scene has no map loader";
  return loader->error();
}

// The namespace is spelled out because the plain name would find this method, which takes no
// arguments.
void LevelSession::startPlay() { hq::startPlay(world()); }

void LevelSession::loadMenu() { world().loadSceneNow("MenuScene"); }

// Takes a point in canvas units and plays a whole mouse click on it within one call. Without a UI
// system or a live canvas, nothing happens.
void LevelSession::click(Vec2 p) {
  UiSystem* ui = world().system<UiSystem>();
  if (!ui) return;
  // Brings the layout up to date first, so that the click meets the buttons where they are now.
  ui->layout();
  // Every canvas of a scene covers the same area, so the first live one maps the point.
  const Canvas* canvas = nullptr;
  // The list of canvases is not tied to one world, so those of other worlds are passed over.
  for (const Canvas* c : Canvas::all())
    if (&c->gameObject().world() == &world() && c->gameObject().activeInHierarchy()) {
      canvas = c;
      break;
    }
  if (!canvas) return;
  const Vec2 px = canvas->canvasToScreen(p);
  ui->pointerMove(UiSystem::kMouse, px);
  ui->pointerDown(UiSystem::kMouse, px);
  ui->pointerUp(UiSystem::kMouse, px);
}

void LevelSession::frame(const std::function<void(int)>& before) {
  // Taken before the counter grows, so the first frame has index 0 and its script time is 0.
  const int index = static_cast<int>(frames_);
  engine_->runHeadless(1, [&](int) {
    // Presses go in before releases, so a key queued for both in one frame is pressed and then let
    // go. Clearing the queues afterwards delivers each change once.
    for (Key k : down_) Input::keyDown(k);
    for (Key k : up_) Input::keyUp(k);
    down_.clear();
    up_.clear();
    if (script_) {
      // The time is worked out from the frame number instead of being summed up, so rounding
      // errors do not build up over a long script.
      script_->apply(static_cast<double>(index) / kFramesPerSecond);
      for (Vec2 p : script_->takeClicks()) click(p);
    }
    // The hook runs last, after keys, script and clicks, so it sees their effect and can still
    // change the input of this frame.
    if (before) before(index);
  });
  ++frames_;
}

void LevelSession::runFrames(int frames, const std::function<void(int)>& before) {
  for (int i = 0; i < frames; ++i) frame(before);
}

// Rounds to the nearest frame: a product that comes out as 28.999999999999996 means 29 frames, and
// cutting it off would lose one.
void LevelSession::run(double seconds) { runFrames(static_cast<int>(std::llround(seconds * kFramesPerSecond))); }

// Stops at the first frame whose time reaches t, so a target already passed runs nothing. The
// slack keeps a target of 0.30000000000000004 from costing an extra frame when the time is 0.3.
void LevelSession::runTo(double t) {
  while (time() + kTimeSlack < t) frame();
}

// Destroyed objects can still be in the world's list and are skipped. The pointers belong to the
// world, so ask again after running frames instead of keeping them.
std::vector<GameObject*> LevelSession::withTemplate(std::string_view templ) {
  std::vector<GameObject*> out;
  for (GameObject* o : world().objects())
    if (o->templateName == templ && !o->isDestroyed()) out.push_back(o);
  return out;
}

GameObject* LevelSession::firstWithTemplate(std::string_view templ) {
  for (GameObject* o : world().objects())
    if (o->templateName == templ && !o->isDestroyed()) return o;
  return nullptr;
}

std::vector<GameObject*> LevelSession::withTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : world().objects())
    if (o->tag == tag && !o->isDestroyed()) out.push_back(o);
  return out;
}

PlayerController* LevelSession::player() { return GameManager::Instance().playerController.get(); }

Json LevelSession::playerJson() {
  const PlayerController* pc = GameManager::Instance().playerController.get();
  // Becomes a JSON null, so the state report has its "player" key even in a scene without a
  // player, such as the menu.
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

// Gathers the whole report for one moment between frames. Objects without a template name are left
// out, and a missing main camera is reported as null.
Json LevelSession::stateJson() {
  Json objects = Json::array();
  for (const GameObject* o : world().objects())
    if (!o->templateName.empty()) objects.push_back(objectJson(*o, true));
  Json camera = nullptr;
  if (Camera* cam = Camera::main()) {
    const Vec3 p = cam->transform().position();
    camera = {{"x", num(p.x)}, {"y", num(p.y)}};
  }
  // Asking for the state also flushes the store, so this is more than a read.
  Prefs::store().flush();
  Json log = Json::array();
  for (const LogLine& l : Log::captured()) log.push_back(l.text);
  return {
      {"scene", world().sceneName()}, {"player", playerJson()}, {"registry", registryJson()},    {"camera", camera},
      {"menus", menusJson(world())},  {"audio", audioJson()},   {"objects", std::move(objects)}, {"store", storeJson()},
      {"log", std::move(log)},        {"ads", adsJson()}};
}

// Reports what the map loader spawned, not what the world holds now. An object destroyed since
// then no longer resolves and drops out, so call this right after loading to get the full map.
Json LevelSession::loadedMapJson() {
  Json objects = Json::array();
  if (const MapLoader* loader = world().findObjectOfType<MapLoader>())
    for (const auto& s : loader->spawned())
      if (const GameObject* o = s.object.get()) objects.push_back(objectJson(*o, false));
  const GameManager& gm = GameManager::Instance();
  return {{"maxScore", gm.maxScore},
          {"mapWidth", num(gm.mapWidth)},
          {"mapBoundsMax", num(gm.mapBoundsMax)},
          {"bonusMapPosition", num(gm.bonusMapPosition)},
          {"BonusLevelType", static_cast<int>(gm.BonusLevelType)},
          {"bonusFallPosition", point(gm.bonusFallPosition)},
          {"bonusSpawnPosition", point(gm.bonusSpawnPosition)},
          {"bonusCloudsSpawn", point(gm.bonusCloudsSpawn)},
          {"objects", std::move(objects)}};
}

}  // namespace hq
