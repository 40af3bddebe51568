// libFuzzer target for the whole way a level file travels: reader, the loader's checks, the spawning
// pass in a headless game scene, a few physics steps, then one frame drawn by the software renderer
// (tile layers cut their tiles with numbers straight from the file). Any bytes must end in a refusal that names
// the file or in a level that runs; crashes, sanitizer reports and hangs are findings.
// The boot is the game's own LevelSession, as `hopquill check-map` and `sim` use it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "level/MapLoader.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "session/LevelSession.h"

#ifndef HQ_FUZZ_DATA_DIR
#define HQ_FUZZ_DATA_DIR "data"
#endif

namespace {

// Frames run after spawning: long enough for bodies to fall, touch and trigger at least once.
constexpr int kFrames = 10;

std::string& mapFile() {
  static std::string path;
  return path;
}

// Shared by every run and never destroyed: it must outlive each run's world, its textures stay
// uploaded, and at exit the texture store may already be gone.
hq::Window*& screen() {
  static hq::Window* window = nullptr;
  return window;
}

void runLevel(const std::string& path) {
  hq::SessionOptions options;
  options.maps = {path};
  hq::LevelSession session(options);
  if (!session.loadLevel().empty()) return;
  session.startPlay();
  session.runFrames(kFrames);
  if (screen()) hq::RenderSystem::install(session.world(), *screen()).drawFrame(session.world());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hq::Paths::setResourceDir(HQ_FUZZ_DATA_DIR);
  hq::Log::setCapture(true);
  hq::Log::setEcho(false);
  screen() = hq::Window::createOffscreen(480, 270).release();
  // One scratch file per process, so parallel jobs do not share it.
  const auto dir = std::filesystem::temp_directory_path() / ("hq-level-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  mapFile() = (dir / "fuzz.tmx").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = mapFile();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  const std::string mapsDir = (std::filesystem::path(hq::Paths::resourceDir()) / "Maps").string();
  if (!hq::MapLoader::ReadLevel(path, mapsDir, &error)) {
    if (error.find("fuzz.tmx") == std::string::npos) __builtin_trap();  // every refusal names the file
    return 0;
  }
  runLevel(path);
  return 0;
}
