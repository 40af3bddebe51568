#pragma once
#include <span>
#include <string_view>

#include "enemies/EnemySettings.h"
#include "platform/core/Math.h"

namespace hq {

class GameObject;

/// Gives an enemy kind the motion of its own that the controller does not have (jumping, flying,
/// swinging, …). Each one lives in src/enemies/<Kind>.cpp and is named in its kind's row.
using EnemyMotion = void (*)(GameObject& enemy);

/// One enemy kind: everything the level file, the loader and the template know about it.
struct EnemyKind {
  std::string_view value;    ///< property "1" on the layer "enemies"
  std::string_view variant;  ///< property "2" that must match as well; empty: any
  std::string_view slot;     ///< the template it is built from
  std::string_view art;      ///< sprite prefix: "<art>/walk/<n>", "<art>/die/<n>", …
  int score;                 ///< what placing one adds to the level's reachable score
  Vec2 size;                 ///< solid box, world units; the origin is at its bottom centre
  float gravity;             ///< 0 for fliers and swimmers
  EnemySettings settings;
  std::string_view walk = "walk";  ///< animation folder of the walk frames ("" for a single picture)
  std::string_view shot = "shot";  ///< animation folder of the shot frames
  EnemyMotion motion = nullptr;    ///< none: the controller alone moves it
};

/// Every enemy kind of the game, bosses included.
std::span<const EnemyKind> enemyKinds();

/// The enemy kinds other objects create during play (no map names them); their slots are templates too.
std::span<const EnemyKind> spawnedEnemyKinds();

/// The kind a level object names by its properties "1" and "2", or nullptr.
const EnemyKind* findEnemyKind(std::string_view value, std::string_view variant);

/// What an object of the layer "enemies" with property "1" = `value` adds to the reachable score,
/// whether or not property "2" picks a kind (a skeleton counts even when no boss answers to it).
int enemyScore(std::string_view value);

}  // namespace hq
