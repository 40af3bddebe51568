#include "sim/SimRunner.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "level/MapLoader.h"
#include "platform/app/Json.h"
#include "platform/app/Paths.h"
#include "services/AppPromotion.h"
#include "services/Context.h"
#include "services/RemoteConfig.h"
#include "session/LevelSession.h"
#include "settings/StaticStrings.h"

namespace hq::sim {
namespace {

// The longest run a sim takes: one day.
constexpr int kMaxSimSeconds = 24 * 3600;

Outcome fail(std::string message) {
  Outcome o;
  o.exitCode = 2;
  o.err = std::move(message) + "\n";
  return o;
}

std::string mapsDir() { return (std::filesystem::path(Paths::resourceDir()) / "Maps").string(); }

bool parseSet(const std::string& kv, std::string* key, std::string* value) {
  const size_t eq = kv.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  *key = kv.substr(0, eq);
  *value = kv.substr(eq + 1);
  return true;
}

void configureServices(const SimOptions& opt) {
  ServiceOptions s;
  s.configUrl = opt.configUrl;
  s.configCaFile = opt.configCa;
  if (!opt.dataDir.empty()) {
    s.analyticsFile = Paths::dataFile("analytics.jsonl");
    s.remoteValuesFile = Paths::dataFile(kRemoteValuesFile);
  }
  Context::Configure(s);
}

// The fetch copies on the first frame after it finished; --config-wait makes that the very first frame.
void waitForFetch(const SimOptions& opt) {
  if (opt.configWait > 0 && RemoteConfigService::HasInstance())
    RemoteConfigService::Instance().waitForFetch(opt.configWait);
}

// Frames take no real time here, so a picture asked for in one frame is let in before the next one:
// the run then shows what a player on a fast network would see, every time.
class DownloadWait {
 public:
  explicit DownloadWait(double seconds)
      : on_(seconds > 0),
        deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(seconds))) {}
  void operator()() const {
    if (on_ && GetAppPromotion::HasInstance()) GetAppPromotion::Instance().WaitForDownloads(deadline_);
  }

 private:
  bool on_;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace

Outcome checkMap(const std::string& file) {
  // An empty name would pick no level at all; say so instead of loading nothing.
  if (file.empty()) return fail("check-map needs a map file, got an empty name");
  std::string err;
  if (!MapLoader::ReadLevel(file, mapsDir(), &err)) return fail(err);

  SessionOptions so;
  so.maps = LevelSession::levelFiles(file, 1);
  LevelSession session(so);
  if (std::string e = session.loadLevel(); !e.empty()) return fail(e);
  Outcome out;
  out.out = session.loadedMapJson().dump() + "\n";
  return out;
}

Outcome runSim(const SimOptions& opt) {
  if (opt.mapFile.empty() && opt.level == 0 && !opt.fromMenu) return fail("sim needs --map FILE or --level N");
  if (!std::isfinite(opt.seconds) || opt.seconds < 0 || opt.seconds > kMaxSimSeconds)
    return fail("--seconds must be a number of seconds between 0 and 86400");
  const int count = StaticStrings::LevelsCount;
  if (opt.level != 0 && (opt.level < 1 || opt.level > count))
    return fail("level " + std::to_string(opt.level) + " is out of range (1 to " + std::to_string(count) + ")");
  SessionOptions so;
  // From the menu, --level/--map only say which map plays as level 1.
  const int mapLevel = opt.fromMenu ? 1 : opt.level;
  so.maps = LevelSession::levelFiles(opt.mapFile, opt.fromMenu && !opt.mapFile.empty() ? 1 : opt.level);
  if (opt.fromMenu && opt.mapFile.empty() && opt.level > 0) {
    std::vector<std::string> shipped = so.maps;
    if (static_cast<size_t>(opt.level) <= shipped.size()) so.maps[0] = shipped[static_cast<size_t>(opt.level - 1)];
  }
  so.level = mapLevel == 0 ? 1 : mapLevel;
  if (std::string e = LevelSession::missingLevel(so.maps, so.level); !e.empty()) return fail(e);
  std::string err;
  std::optional<InputScript> script;
  if (!opt.inputFile.empty()) {
    script = LevelSession::readScript(opt.inputFile, &err, opt.fromMenu);
    if (!script) return fail(err);
  }
  for (const std::string& kv : opt.sets) {
    std::string k, v;
    if (!parseSet(kv, &k, &v)) return fail("--set needs KEY=VALUE, got '" + kv + "'");
    so.storeWrites.emplace_back(k, v);
  }
  if (!MapLoader::ReadLevel(so.maps[static_cast<size_t>(so.level - 1)], mapsDir(), &err)) return fail(err);
  std::ofstream trace;
  if (!opt.traceFile.empty()) {
    trace.open(opt.traceFile, std::ios::trunc);
    if (!trace) return fail("cannot write the trace file " + opt.traceFile);
  }
  if (!opt.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    if (ec) return fail("cannot use the data folder " + opt.dataDir + ": " + ec.message());
    so.memoryStore = false;
    so.dataDir = opt.dataDir;
  }
  so.engine.seed = opt.seed;

  LevelSession session(so);
  // Without an address the sim leaves the services alone, so its output stays what it always was.
  const bool services = !opt.configUrl.empty();
  if (opt.fromMenu) {
    // The menu's start brings the services up, as it does for a player.
    if (services) configureServices(opt);
    session.loadMenu();
    if (services) waitForFetch(opt);
    if (script) session.playScript(std::move(*script));
  } else {
    if (std::string e = session.loadLevel(); !e.empty()) return fail(e);
    if (services) {
      configureServices(opt);
      Context::Init();
      waitForFetch(opt);
    }
    if (script) session.playScript(std::move(*script));
    session.startPlay();
  }
  const DownloadWait downloads(services ? opt.downloadsWait : 0);
  auto traceLine = [&] { trace << Json{{"t", session.time()}, {"player", LevelSession::playerJson()}}.dump() << '\n'; };
  session.runFrames(static_cast<int>(std::llround(opt.seconds * LevelSession::kFramesPerSecond)), [&](int i) {
    downloads();
    if (services) Context::Update();
    if (i > 0 && trace.is_open()) traceLine();
  });
  downloads();
  if (services) Context::Shutdown();
  if (trace.is_open()) {
    traceLine();
    // A full disk shows only when the buffer goes out; a trace cut short is a failed run.
    trace.flush();
    if (!trace) return fail("cannot write the trace file " + opt.traceFile);
  }
  Outcome out;
  out.out = session.stateJson().dump() + "\n";
  return out;
}

}  // namespace hq::sim
