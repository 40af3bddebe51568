// Across the shipped levels every word of the map vocabulary is put to use, and the worlds, castles and
// bosses sit where the level select and the unlocking expect them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "enemies/EnemyKinds.h"
#include "level/MapVocabulary.h"
#include "platform/tmx/TmxMap.h"
#include "registry/Rewards.h"
#include "settings/StaticStrings.h"

namespace {

constexpr int kMinLevels = 3;
const std::filesystem::path kMaps = std::filesystem::path(HQ_SOURCE_DIR) / "data" / "Maps";

// The number is padded to two digits to match the file names: 7 gives level07.tmx, 10 gives
// level10.tmx.
std::filesystem::path levelFile(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.tmx", n);
  return kMaps / name;
}

// What one level uses, as "group: value" words.
std::set<std::string> wordsOf(const hq::tmx::Map& map) {
  // A set, so a word that stands on twenty objects of one level still counts once: the vocabulary
  // test counts levels, not objects.
  std::set<std::string> w;
  for (const hq::tmx::ObjectGroup* g : map.objectGroups()) {
    if (!g->objects.empty()) w.insert("layer: " + g->name);
    for (const hq::tmx::Object& o : g->objects) {
      const std::string p1(o.properties.value("1")), p2(o.properties.value("2"));
      if (g->name == "enemies") w.insert("enemy: " + p1);
      if (g->name == "bonus_blocks" || g->name == "hidden_blocks") w.insert("reward: " + p1);
      if (g->name == "destroyable_blocks") {
        w.insert("brick look: " + p1);
        // One brick can add several words: "coin" gives both "brick: coin brick" and "reward:
        // coin", another non-empty second property gives "brick: with reward" and its own reward,
        // and an empty one leaves just the look.
        if (p2 == "coin") w.insert("brick: coin brick");
        if (!p2.empty() && p2 != "coin") w.insert("brick: with reward");
        if (!p2.empty()) w.insert("reward: " + p2);
      }
      if (g->name == "hidden_bonus_level") {
        w.insert("bonus word: " + p1);
        // The second property names an area only on the isHiddenBonus object; on the other bonus
        // words it is not looked at.
        if (p1 == "isHiddenBonus") w.insert("bonus area: " + p2);
      }
    }
  }
  return w;
}

// Every word the game understands, from its own tables.
std::vector<std::string> vocabulary() {
  std::vector<std::string> v;
  for (const auto& rule : hq::MapVocabulary::layers()) v.push_back("layer: " + std::string(rule.layer));
  // Gathered in a set first, so a value shared by several kinds is listed and checked once.
  std::set<std::string> kinds;
  for (const hq::EnemyKind& k : hq::enemyKinds()) kinds.insert(std::string(k.value));
  for (const std::string& k : kinds) v.push_back("enemy: " + k);
  for (const auto& r : hq::Rewards::kKinds) v.push_back("reward: " + std::string(r.value));
  for (const char* s : {"0", "1", "2", "3"}) v.push_back(std::string("brick look: ") + s);
  v.insert(v.end(), {"brick: coin brick", "brick: with reward"});
  for (const char* s : {"under", "water", "cloud"}) v.push_back(std::string("bonus area: ") + s);
  for (const char* s :
       {"isHiddenBonus", "enter", "exit", "fall", "clouds_enter", "spawn", "clouds_exit", "clouds_finish"})
    v.push_back(std::string("bonus word: ") + s);
  return v;
}

// Holds the levels that loaded, keyed by number. One that fails to load is left out here; the
// first test notices by comparing the count, and the others go on with the rest.
struct Shipped {
  std::map<int, hq::tmx::Map> maps;
  Shipped() {
    for (int n = 1; n <= hq::StaticStrings::LevelsCount; ++n) {
      hq::tmx::Result r = hq::tmx::loadMap(levelFile(n).string());
      if (r.ok()) maps.emplace(n, std::move(r).map());
    }
  }
};

// Loaded at the first call and then shared, so the maps are parsed once per process; const keeps
// one test from changing them for the next.
const Shipped& shipped() {
  static const Shipped s;
  return s;
}

}  // namespace

TEST(LevelCoverage, EveryLevelFileLoads) {
  EXPECT_EQ(shipped().maps.size(), static_cast<size_t>(hq::StaticStrings::LevelsCount));
}

TEST(LevelCoverage, EveryWordOfTheVocabularyIsUsedInAtLeastThreeLevels) {
  std::map<std::string, std::vector<int>> uses;
  for (const auto& [n, map] : shipped().maps)
    for (const std::string& w : wordsOf(map)) uses[w].push_back(n);
  std::printf("%-34s %6s  first levels\n", "word", "levels");
  for (const std::string& w : vocabulary()) {
    // The lookup adds an empty list for a word no level uses, so that word prints 0 and fails the
    // check below instead of dropping out.
    const std::vector<int>& at = uses[w];
    std::string first;
    for (size_t i = 0; i < at.size() && i < 6; ++i) first += std::to_string(at[i]) + " ";
    std::printf("%-34s %6zu  %s\n", w.c_str(), at.size(), first.c_str());
    EXPECT_GE(at.size(), static_cast<size_t>(kMinLevels)) << w;
  }
}

TEST(LevelCoverage, EachLevelHasAtMostOneBonusArea) {
  for (const auto& [n, map] : shipped().maps) {
    int areas = 0;
    for (const hq::tmx::Object* o : hq::MapVocabulary::objectsOf(map, "hidden_bonus_level"))
      areas += o->properties.value("1") == "isHiddenBonus" ? 1 : 0;
    EXPECT_LE(areas, 1) << "level " << n;
  }
}

TEST(LevelCoverage, BossKWaitsInLevelTenKAndNowhereElse) {
  for (const auto& [n, map] : shipped().maps) {
    std::vector<std::string> bosses;
    for (const hq::tmx::Object* o : hq::MapVocabulary::objectsOf(map, "enemies"))
      if (o->properties.value("1") == "skeleton") bosses.emplace_back(o->properties.value("2"));
    // The whole list is compared: level 30 must hold exactly one skeleton, with "3" as its second
    // property, so a second boss fails as much as a wrong number.
    if (n % 10 == 0)
      EXPECT_EQ(bosses, std::vector<std::string>{std::to_string(n / 10)}) << "level " << n;
    else
      EXPECT_TRUE(bosses.empty()) << "level " << n;
  }
}

TEST(LevelCoverage, LevelsWearTheirWorldsLookAndEndAtAFlagOrABoss) {
  for (const auto& [n, map] : shipped().maps) {
    ASSERT_FALSE(map.tilesets.empty()) << "level " << n;
    // Twenty levels share a world, with a castle at each tenth: 19 gives 18 / 20 + 1 = world1, 20
    // gives castle, 21 gives 20 / 20 + 1 = world2.
    const std::string look = n % 10 == 0 ? "castle" : "world" + std::to_string((n - 1) / 20 + 1);
    EXPECT_EQ(std::filesystem::path(map.tilesets[0].source).stem().string(), "tiles_" + look) << "level " << n;
    const bool flag = !hq::MapVocabulary::objectsOf(map, "finish").empty();
    EXPECT_EQ(flag, n % 10 != 0) << "level " << n;
  }
}
