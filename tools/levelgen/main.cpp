// Writes the shipped level maps and their tilesets into a folder (default: data/Maps).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "LevelBuilder.h"
#include "content/art/Tilesets.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "data/Maps";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string err;
  if (!hq::art::exportTilesets(dir, &err)) {
    std::fprintf(stderr, "levelgen: %s\n", err.c_str());
    return 1;
  }
  for (const auto& [n, level] : hq::levelgen::allLevels()) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.tmx", n);
    const auto path = std::filesystem::path(dir) / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << level.tmx();
    if (!out) {
      std::fprintf(stderr, "levelgen: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}
