/*
 * Builds a Tiled project file and a set of object templates as text in memory; nothing is written
 * to disk here. The words for enemies, bosses, rewards and bonus areas are gathered once from the
 * game's tables and the two lists below. The project text turns them into enum types, and the
 * templates refer to those types by name, so the names must agree between the two. A walk over the
 * loader's layer rules then decides which templates each layer gets.
 */
#include "DesignerKit.h"

#include <set>
#include <string_view>

#include "enemies/EnemyKinds.h"
#include "level/MapVocabulary.h"
#include "registry/Rewards.h"

namespace hq::levelgen {
namespace {

constexpr int kTile = 32;  // the shipped maps' tile size, pixels

// The bonus-area words live in the loader's code rather than a table; the kit spells them once here.
constexpr std::string_view kBonusAreaWords[] = {"isHiddenBonus", "enter", "exit",        "fall",
                                                "clouds_enter",  "spawn", "clouds_exit", "clouds_finish"};
// Order matters: the first entry is the value the isHiddenBonus template starts with.
constexpr std::string_view kBonusLevelTypes[] = {"under", "water", "cloud"};

// One property line of a template. `type` is "int", the name of an enum type listed in
// projectText, or empty for a property written without a type.
struct Prop {
  std::string name, type, value;
};

// Turns spaces and hyphens into underscores, so "a-b c" becomes "a_b_c". Names that differ only in
// these characters would end up with the same path; the object name inside the template keeps its
// original spelling.
std::string fileName(std::string_view words) {
  std::string out;
  for (char c : words) out += (c == ' ' || c == '-') ? '_' : c;
  return out;
}

std::string templateText(std::string_view name, const std::vector<Prop>& props) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <object name=\"" + std::string(name) +
                    "\" width=\"" + std::to_string(kTile) + "\" height=\"" + std::to_string(kTile) + "\"";
  // Without properties the object element closes itself, so no empty properties block is written.
  if (props.empty()) return out + "/>\n</template>\n";
  out += ">\n  <properties>\n";
  for (const Prop& p : props) {
    out += "   <property name=\"" + p.name + "\"";
    if (p.type == "int") {
      out += " type=\"int\"";
    } else if (!p.type.empty()) {
      // The enum types use string storage, so the property is declared a string and names its enum
      // type beside it.
      out += " type=\"string\" propertytype=\"" + p.type + "\"";
    }
    out += " value=\"" + p.value + "\"/>\n";
  }
  return out + "  </properties>\n </object>\n</template>\n";
}

std::string enumType(int id, std::string_view name, const std::vector<std::string>& values) {
  std::string out = "        {\n            \"id\": " + std::to_string(id) + ",\n            \"name\": \"" +
                    std::string(name) +
                    "\",\n            \"storageType\": \"string\",\n            \"type\": \"enum\",\n" +
                    "            \"values\": [\n";
  // JSON allows no comma after the last value, so that one gets a bare line break.
  for (std::size_t i = 0; i < values.size(); ++i)
    out += "                \"" + values[i] + "\"" + (i + 1 < values.size() ? ",\n" : "\n");
  return out + "            ],\n            \"valuesAsFlags\": false\n        }";
}

struct Vocabulary {
  std::vector<std::string> enemies, bosses, rewards, bonusWords, bonusTypes;
};

Vocabulary vocabulary() {
  Vocabulary v;
  std::set<std::string_view> seen;
  for (const EnemyKind& k : enemyKinds()) {
    // The same kind may fill several rows that differ in their variant. Its word is listed once,
    // at its first row, which keeps the table's order.
    if (seen.insert(k.value).second) v.enemies.emplace_back(k.value);
    if (!k.variant.empty()) v.bosses.emplace_back(k.variant);
  }
  for (const Rewards::Kind& r : Rewards::kKinds) v.rewards.emplace_back(r.value);
  for (std::string_view w : kBonusAreaWords) v.bonusWords.emplace_back(w);
  for (std::string_view w : kBonusLevelTypes) v.bonusTypes.emplace_back(w);
  return v;
}

std::string projectText(const Vocabulary& v) {
  const std::pair<std::string_view, const std::vector<std::string>*> types[] = {{"EnemyKind", &v.enemies},
                                                                                {"BossNumber", &v.bosses},
                                                                                {"RewardKind", &v.rewards},
                                                                                {"BonusAreaPoint", &v.bonusWords},
                                                                                {"BonusLevelType", &v.bonusTypes}};
  std::string list;
  int id = 0;
  for (const auto& [name, values] : types) {
    // Here id is the number of types already written, so the comma falls between entries only; the
    // increment below then numbers the types from 1.
    if (id > 0) list += ",\n";
    list += enumType(++id, name, *values);
  }
  return "{\n    \"automappingRulesFile\": \"\",\n    \"commands\": [\n    ],\n    \"extensionsPath\": "
         "\"extensions\",\n"
         "    \"folders\": [\n        \"Maps\",\n        \"templates\"\n    ],\n    \"objectTypesFile\": \"\",\n"
         "    \"propertyTypes\": [\n" +
         list + "\n    ]\n}\n";
}

using Files = std::vector<std::pair<std::string, std::string>>;

void add(Files& files, std::string_view layer, std::string_view name, const std::vector<Prop>& props) {
  files.emplace_back("templates/" + std::string(layer) + "/" + fileName(name) + ".tx", templateText(name, props));
}

// Layers whose objects all become one thing get one template; the others one per word they know.
void addLayer(Files& files, const MapVocabulary::LayerRule& rule, const Vocabulary& v) {
  const std::string_view layer = rule.layer;
  if (layer == "enemies") {
    for (const EnemyKind& k : enemyKinds()) {
      std::vector<Prop> props{{"1", "EnemyKind", std::string(k.value)}};
      if (!k.variant.empty()) props.push_back({"2", "BossNumber", std::string(k.variant)});
      // A row with a variant gets a template of its own, named kind_variant. The joined name is a
      // temporary that lives until add returns, and add copies it into the file's path and text.
      add(files, layer, k.variant.empty() ? k.value : std::string(k.value) + "_" + std::string(k.variant), props);
    }
  } else if (layer == "bonus_blocks" || layer == "hidden_blocks") {
    for (const std::string& r : v.rewards) add(files, layer, r, {{"1", "RewardKind", r}});
  } else if (layer == "destroyable_blocks") {
    // Property 1 is written with or without a reward, so a reward is property 2 in each brick
    // template.
    add(files, layer, "brick", {{"1", "int", "0"}});
    for (const std::string& r : v.rewards) add(files, layer, "brick_" + r, {{"1", "int", "0"}, {"2", "RewardKind", r}});
  } else if (layer == "hidden_bonus_level") {
    for (const std::string& w : v.bonusWords) {
      std::vector<Prop> props{{"1", "BonusAreaPoint", w}};
      // Only this word carries a second property, the type of the bonus level.
      if (w == "isHiddenBonus") props.push_back({"2", "BonusLevelType", v.bonusTypes.front()});
      add(files, layer, w, props);
    }
  } else if (rule.integerKey) {
    // No word list applies to such a layer, so its slot name becomes the template name and
    // property 1 is a preset integer.
    add(files, layer, rule.slot, {{"1", "int", "4"}});
  } else {
    add(files, layer, rule.slot, {});
  }
}

}  // namespace

// The vocabulary is built first because the project text and the templates both read it. The
// project file leads the result, and the templates follow in the order of the layer rules.
std::vector<std::pair<std::string, std::string>> designerKit() {
  const Vocabulary v = vocabulary();
  Files files{{"hopquill.tiled-project", projectText(v)}};
  for (const MapVocabulary::LayerRule& rule : MapVocabulary::layers()) addLayer(files, rule, v);
  return files;
}

}  // namespace hq::levelgen
