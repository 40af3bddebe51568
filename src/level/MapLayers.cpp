/*
 * Holds the table that says what each named object layer of a level map turns into, with the small
 * functions its rows call. A row either names a fixed slot or picks one from the object's
 * properties, and may add a score, record something in GameManager, or act when its layer has no
 * objects. MapLoader walks the rows in order, so the table also sets the spawning order. The two
 * lookups at the end find a layer's objects by name.
 */
#include "enemies/EnemyKinds.h"
#include "level/MapVocabulary.h"
#include "registry/GameManager.h"
#include "registry/Rewards.h"
#include "registry/Score.h"
#include "registry/WorldFrame.h"

namespace hq::MapVocabulary {
namespace {

int blockReward(const tmx::Properties& p) {
  const Rewards::Kind* r = Rewards::find(p.value("1"));
  return r ? r->blockScore : 0;
}

// The reward name sits in property "2" here, because "1" holds the integer that integerKey demands
// of this layer. An unknown name scores 0.
int breakableReward(const tmx::Properties& p) {
  const Rewards::Kind* r = Rewards::find(p.value("2"));
  return r ? r->breakableScore : 0;
}

// An unknown pair of properties gives an empty slot, which makes the loader spawn nothing for the
// object.
Pick enemy(const tmx::Properties& p) {
  const EnemyKind* k = findEnemyKind(p.value("1"), p.value("2"));
  return {k ? k->slot : std::string_view{}};
}

int enemyPoints(const tmx::Properties& p) { return enemyScore(p.value("1")); }

void becomesThePlayer(GameObject& o) { GameManager::Instance().player = Ref<GameObject>(&o); }

// An unknown word gives no value, so the caller leaves the registry's type as it was.
std::optional<Enums::BonusLevelType> bonusLevelType(std::string_view v) {
  if (v == "under") return Enums::BonusLevelType::Underground;
  if (v == "water") return Enums::BonusLevelType::Water;
  if (v == "cloud") return Enums::BonusLevelType::Clouds;
  return std::nullopt;
}

// The bonus area is mostly points in the registry; three of its words are doors.
void markBonusArea(const tmx::Properties& p, Vec2 at) {
  GameManager& gm = GameManager::Instance();
  const std::string_view v = p.value("1");
  if (v == "isHiddenBonus") {
    // The main level ends where the bonus area begins.
    gm.bonusMapPosition = at.x;
    gm.mapBoundsMax = at.x;
    if (auto t = bonusLevelType(p.value("2"))) gm.BonusLevelType = *t;
  } else if (v == "fall" || v == "clouds_enter") {
    gm.bonusFallPosition = at;
  } else if (v == "spawn") {
    gm.bonusSpawnPosition = at;
  } else if (v == "clouds_finish") {
    gm.bonusCloudsSpawn = at;
  }
}

// The empty pick is the normal answer for words such as "spawn" or "fall", which only mark a
// point. The clouds exit is also sized to its map rectangle.
Pick bonusAreaDoor(const tmx::Properties& p) {
  const std::string_view v = p.value("1");
  if (v == "enter") return {"bonus entrance"};
  if (v == "exit") return {"bonus exit"};
  if (v == "clouds_exit") return {"clouds exit", true};
  return {};
}

// Runs when the bonus layer holds no object: the level then reaches to the map's full width
// instead of ending at a bonus area.
void noBonusArea(const tmx::Map& map) { GameManager::Instance().mapBoundsMax = static_cast<float>(map.width); }

// Row order matters: "player" stands before "enemies", so GameManager already knows the player
// when the enemies are spawned.
const LayerRule kLayers[] = {
    {.layer = "physics", .slot = "ground box", .sized = true},
    {.layer = "enemies_obstacles", .slot = "enemy obstacle", .sized = true},
    {.layer = "player", .slot = "player", .firstOnly = true, .spawned = becomesThePlayer},
    {.layer = "enemies", .pick = enemy, .scoreOf = enemyPoints},
    {.layer = "bonus_blocks", .slot = "bonus block", .scoreOf = blockReward},
    {.layer = "hidden_blocks", .slot = "hidden block", .scoreOf = blockReward},
    {.layer = "destroyable_blocks", .slot = "breakable block", .scoreOf = breakableReward, .integerKey = true},
    {.layer = "stand_destroy_blocks", .slot = "stand-on collapsing block"},
    {.layer = "coins", .slot = "coin", .score = Score::Coin},
    {.layer = "trampoline", .slot = "trampoline"},
    {.layer = "trap", .slot = "trap", .sized = true},
    {.layer = "checkpoint", .slot = "checkpoint"},
    {.layer = "hidden_bonus_level", .pick = bonusAreaDoor, .mark = markBonusArea, .absent = noBonusArea},
    // The flag always stands on the ground, wherever it was drawn.
    {.layer = "finish", .slot = "level finish", .score = Score::FlagTop, .fixedY = WorldFrame::kFlagRootY},
    {.layer = "platform_motor_big", .slot = "big motor platform"},
    {.layer = "platform_motor", .slot = "motor platform"},
    {.layer = "platform_zigzag", .slot = "zig-zag platform"},
    {.layer = "platform_gravity", .slot = "gravity platform"},
    {.layer = "platform_vertical", .slot = "vertical platform"},
    {.layer = "platform_vertical_multiple", .slot = "vertical multiple platform"},
    {.layer = "platform_horizontal", .slot = "horizontal platform", .integerKey = true},
};

}  // namespace

std::span<const LayerRule> layers() { return kLayers; }

// Layers that share the name are pooled. The pointers lead into the map, so the map must outlive
// the list.
std::vector<const tmx::Object*> objectsOf(const tmx::Map& map, std::string_view layer) {
  std::vector<const tmx::Object*> out;
  for (const tmx::ObjectGroup* g : map.objectGroups())
    if (g->name == layer)
      for (const tmx::Object& o : g->objects) out.push_back(&o);
  return out;
}

// Counts empty layers too, which lets Validate tell an empty "player" layer from an absent one.
int layerCount(const tmx::Map& map, std::string_view layer) {
  int n = 0;
  for (const tmx::ObjectGroup* g : map.objectGroups()) n += g->name == layer ? 1 : 0;
  return n;
}

}  // namespace hq::MapVocabulary
