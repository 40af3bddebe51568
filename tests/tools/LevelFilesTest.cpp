// The shipped maps are generated: the committed files must match what the generator writes now.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../game/ProgramRun.h"
#include "LevelBuilder.h"
#include "Showcases.h"
#include "content/art/Tilesets.h"

namespace {

using hq::test::slurp;

const std::filesystem::path kMaps = std::filesystem::path(HQ_SOURCE_DIR) / "data" / "Maps";

}  // namespace

TEST(LevelFiles, CommittedMapsMatchTheGenerator) {
  for (const auto& [n, level] : hq::levelgen::allLevels()) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.tmx", n);
    // An expectation rather than an assertion, so one run names every stale map.
    EXPECT_EQ(slurp(kMaps / name), level.tmx()) << name << " is stale: run build/tools/levelgen/levelgen data/Maps";
  }
}

TEST(LevelFiles, CommittedShowcasesMatchTheGenerator) {
  // The showcase names are already complete file names, so they are joined to the directory as
  // they are.
  const auto dir = std::filesystem::path(HQ_SOURCE_DIR) / "tests" / "data" / "showcase";
  for (const auto& [name, map] : hq::levelgen::allShowcases())
    EXPECT_EQ(slurp(dir / name), map.tmx()) << name << " is stale: run build/tools/levelgen/levelgen --showcase";
}

TEST(LevelFiles, CommittedTilesetsMatchTheArt) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("hq-tilesets-" + std::to_string(::getpid()));
  std::string err;
  // Stops here on failure, as the loop below needs the exported directory.
  ASSERT_TRUE(hq::art::exportTilesets(dir.string(), &err)) << err;
  // The fresh export drives the loop: each file it wrote is looked up under the same name among
  // the committed maps.
  for (const auto& f : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(slurp(kMaps / f.path().filename()), slurp(f.path()))
        << f.path().filename() << " is stale: run build/tools/levelgen/levelgen data/Maps";
  std::filesystem::remove_all(dir);
}
