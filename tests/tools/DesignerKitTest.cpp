// The designer's kit is generated from the game's tables, and a level made of it loads and plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../game/ProgramRun.h"
#include "DesignerKit.h"
#include "enemies/EnemyKinds.h"
#include "sim/SimRunner.h"

namespace {

using hq::test::slurp;

namespace fs = std::filesystem;

// Compares the text from the kit generator with the files under data, then loads those files
// through the simulator's map check and plays a level for a moment. The first two tests walk the
// same generator list, but the second one loads the committed files, not the generated text.
// Outcomes are judged by exit code and by exact fragments of the printed output.
const fs::path kData = fs::path(HQ_SOURCE_DIR) / "data";
const fs::path kKitLevel = fs::path(HQ_SOURCE_DIR) / "tests" / "data" / "tmx" / "kit_level.tmx";

// A map kept outside the project that places one kit template (by absolute path) beside a player.
std::string mapWith(const std::string& layer, const fs::path& tx) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\"20\" height=\"20\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
         " <objectgroup id=\"1\" name=\"player\"><object id=\"1\" template=\"" +
         (kData / "templates/player/player.tx").string() +
         "\" x=\"32\" y=\"512\"/></objectgroup>\n <objectgroup id=\"2\" name=\"" + layer +
         "\"><object id=\"2\" template=\"" + tx.string() + "\" x=\"320\" y=\"512\"/></objectgroup>\n</map>\n";
}

}  // namespace

TEST(DesignerKit, CommittedKitMatchesTheGenerator) {
  for (const auto& [name, text] : hq::levelgen::designerKit())
    EXPECT_EQ(slurp(kData / name), text) << name << " is stale: run build/tools/levelgen/levelgen --kit data";
}

TEST(DesignerKit, EveryTemplateLoadsOnItsLayerAndEnemiesBecomeTheirKind) {
  const fs::path dir = fs::temp_directory_path() / ("hq-kit-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int enemies = 0;
  for (const auto& [name, text] : hq::levelgen::designerKit()) {
    const fs::path rel(name);
    if (rel.extension() != ".tx") continue;
    // The template's folder names its layer: a path ending in enemies/x.tx gives "enemies".
    const std::string layer = rel.parent_path().filename().string();
    const fs::path map = dir / (layer + "_" + rel.stem().string() + ".tmx");
    // The temporary stream closes at the end of this statement, so the map is fully written before
    // checkMap opens it.
    std::ofstream(map) << mapWith(layer, kData / rel);
    const hq::sim::Outcome o = hq::sim::checkMap(map.string());
    ASSERT_EQ(o.exitCode, 0) << name << ": " << o.err;
    if (layer != "enemies") continue;
    ++enemies;
    const std::string stem = rel.stem().string();
    // Only stems that begin with "skeleton" are split at their first underscore: "skeleton_a"
    // gives "skeleton" and "a". For others the search starts at the end and finds nothing, so the
    // whole stem is the name and the second argument is empty.
    const std::size_t cut = stem.find('_', stem.rfind("skeleton", 0) == 0 ? 0 : stem.size());
    const hq::EnemyKind* kind = hq::findEnemyKind(
        stem.substr(0, cut), cut == std::string::npos ? std::string_view{} : std::string_view(stem).substr(cut + 1));
    ASSERT_NE(kind, nullptr) << name;
    // The quotes around the slot keep a longer name that merely contains it from matching.
    EXPECT_NE(o.out.find("\"template\":\"" + std::string(kind->slot) + "\""), std::string::npos) << name << o.out;
  }
  // A kind added to the table without an enemy template makes these counts differ.
  EXPECT_EQ(enemies, static_cast<int>(hq::enemyKinds().size()));
  fs::remove_all(dir);
}

TEST(DesignerKit, ALevelMadeFromTheKitLoadsAndPlays) {
  const hq::sim::Outcome check = hq::sim::checkMap(kKitLevel.string());
  ASSERT_EQ(check.exitCode, 0) << check.err;
  // Three coins' worth, a walker and the flag: 50 + 50 + 50 + 100 + 2500.
  EXPECT_NE(check.out.find("\"maxScore\":2750"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("\"template\":\"mushroom-walker\""), std::string::npos) << check.out;
  hq::sim::SimOptions options;
  options.mapFile = kKitLevel.string();
  options.seconds = 2;
  const hq::sim::Outcome run = hq::sim::runSim(options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"tag\":\"Player\""), std::string::npos) << run.out;
}
