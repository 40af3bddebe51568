// Writes the shipped level maps and their tilesets into a folder (default: data/Maps);
// `levelgen --showcase DIR` writes the showcase maps instead (default: tests/data/showcase);
// `levelgen --kit DIR` writes the Tiled project and object templates (default: data).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "DesignerKit.h"
#include "LevelBuilder.h"
#include "Showcases.h"
#include "content/art/Tilesets.h"

namespace {

bool write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (out) return true;
  std::fprintf(stderr, "levelgen: cannot write %s\n", path.string().c_str());
  return false;
}

int writeShowcases(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& [name, map] : hq::levelgen::allShowcases())
    if (!write(std::filesystem::path(dir) / name, map.tmx())) return 1;
  return 0;
}

int writeKit(const std::string& dir) {
  for (const auto& [name, text] : hq::levelgen::designerKit()) {
    const std::filesystem::path path = std::filesystem::path(dir) / name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!write(path, text)) return 1;
  }
  return 0;
}

constexpr const char* kUsage =
    "usage: levelgen [DIR]            the shipped maps and tilesets (default data/Maps)\n"
    "       levelgen --showcase [DIR] the showcase maps (default tests/data/showcase)\n"
    "       levelgen --kit [DIR]      the Tiled project and object templates (default data)\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  // Anything else that looks like an option is a mistake, not a folder to fill with maps.
  if (first == "-h" || first == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc > 3 || (first.size() > 1 && first[0] == '-' && first != "--kit" && first != "--showcase")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (first == "--kit") return writeKit(argc > 2 ? argv[2] : "data");
  if (first == "--showcase") return writeShowcases(argc > 2 ? argv[2] : "tests/data/showcase");
  const std::string dir = first.empty() ? "data/Maps" : first;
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
    if (!write(std::filesystem::path(dir) / name, level.tmx())) return 1;
  }
  return 0;
}
