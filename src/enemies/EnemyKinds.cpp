/*
 * Holds the game's enemies as data: one constant table of kinds that a level can name and one of
 * kinds made during play, with the lookups over the first. A row joins the strings that identify a
 * kind to its template slot, art prefix, score, box, gravity and controller settings, and to a
 * function that adds its own motion. Level properties go in through findEnemyKind and come out as
 * a pointer to a row, while enemyScore answers from the first property alone. Nothing here changes
 * after initialisation, so the lookups share no mutable state and may be called in any order.
 */
#include "enemies/EnemyKinds.h"

#include "enemies/EnemyBee.h"
#include "enemies/EnemyBird.h"
#include "enemies/EnemyBoss2.h"
#include "enemies/EnemyBoss6.h"
#include "enemies/EnemyBossBase.h"
#include "enemies/EnemyCactus.h"
#include "enemies/EnemyChain.h"
#include "enemies/EnemyFallingBlock.h"
#include "enemies/EnemyFireball.h"
#include "enemies/EnemyFish.h"
#include "enemies/EnemyFlyingFish.h"
#include "enemies/EnemyFrog.h"
#include "enemies/EnemyGhost.h"
#include "enemies/EnemyOctopus.h"
#include "enemies/EnemySaw.h"
#include "enemies/EnemySeaBomb.h"
#include "enemies/EnemySpider.h"
#include "enemies/EnemyStone.h"
#include "registry/Score.h"

namespace hq {
namespace {

// clang-format off
const EnemyKind kKinds[] = {
    // Ground walkers.
    {"worm", "", "mushroom-walker", "enemy/worm", Score::Enemy, {0.9f, 0.8f}, 3,
     {.movementVelocity = 2.f, .animationSpeed = 0.15f}},
    {"snail", "", "snail", "enemy/snail", Score::Enemy, {0.9f, 0.8f}, 3,
     {.movementVelocity = 1.2f, .animationSpeed = 0.2f, .lifes = 2, .canSlide = true, .pauseEnemyWhenLifesCount = 1, .slideVelocity = 16.f, .increaseLifeTime = 6.f}},
    {"turtle", "", "turtle", "enemy/turtle", Score::Enemy, {0.9f, 0.9f}, 3,
     {.movementVelocity = 2.f, .animationSpeed = 0.15f, .lifes = 2, .canSlide = true, .pauseEnemyWhenLifesCount = 1, .slideVelocity = 19.f, .increaseLifeTime = 5.f}},
    {"hedgehog", "", "hedgehog", "enemy/hedgehog", Score::Enemy, {0.9f, 0.7f}, 3,
     {.movementVelocity = 2.5f, .animationSpeed = 0.12f, .isKillableByStomp = false}},
    {"crab", "", "crab", "enemy/crab", Score::Enemy, {1.f, 0.7f}, 3,
     {.movementVelocity = 2.2f, .animationSpeed = 0.12f, .lifes = 2, .animateWhenDecreaseLife = true, .firstBulletKill = false}},
    // Enemies with a motion of their own: the controller gives lives and death, they stand still here.
    {"frog", "", "frog", "enemy/frog", Score::Enemy, {0.9f, 0.7f}, 3,
     {.movementVelocity = 0.f, .animationSpeed = 0.4f}, "walk", "shot", &addFrogMotion},
    {"cactus", "", "cactus", "enemy/cactus", Score::Enemy, {0.7f, 1.8f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.4f, .isKillableByStomp = false, .isKinematic = true}, "walk", "shot", &addCactusMotion},
    {"fblock", "", "falling block", "enemy/fblock", 0, {1.8f, 1.8f}, 3,
     {.movementVelocity = 0.f, .animationSpeed = 0.f, .collidesWithOtherEnemies = false, .isKillable = false, .isKillableByStomp = false, .isKillableByBullet = false, .isKillableWhenPlayerProtectedByStar = false, .isKinematic = true}, "idle", "shot", &addFallingBlockMotion},
    // Standing shooter: fires a cannon ball every walk loop (the first after two).
    {"snowman", "", "cannon", "enemy/snowman", 0, {1.f, 1.4f}, 3,
     {.movementVelocity = 0.f, .animationSpeed = 0.25f, .canShot = true, .shotCount = 1, .shotOnFrame = 1, .shotEveryLoopCount = 1, .spawnBulletAtPosition = {-0.75f, 0.75f}, .BulletPrefab = "cannon ball"}},
    // Fliers and swimmers.
    {"spider", "", "spider", "enemy/spider", Score::Enemy, {0.8f, 0.8f}, 1,
     {.movementVelocity = 0.f, .animationSpeed = 0.25f, .lifes = 2, .isKinematic = true}, "walk", "shot", &addSpiderMotion},
    {"bird", "", "bird", "enemy/bird", Score::Enemy, {0.9f, 0.7f}, 0,
     {.movementVelocity = 2.5f, .animationSpeed = 0.1f, .fallDownAfterDie = true}, "walk", "shot", &addBirdMotion},
    {"vbird", "", "vertical bird", "enemy/vbird", Score::Enemy, {0.9f, 0.7f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.1f, .isKinematic = true, .fallDownAfterDie = true}, "walk", "shot", &addVerticalBirdMotion},
    {"bee", "", "bee", "enemy/bee", Score::Enemy, {0.8f, 0.7f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.08f, .isKinematic = true}, "walk", "shot", &addBeeMotion},
    {"ffish", "", "flying fish", "enemy/ffish", Score::Enemy, {0.9f, 0.7f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.1f, .isKinematic = true}, "walk", "shot", &addFlyingFishMotion},
    {"sea_fish", "", "sea fish", "enemy/sea_fish", Score::Enemy, {0.9f, 0.7f}, 0,
     {.movementVelocity = 2.f, .animationSpeed = 0.15f, .collidesWithOtherEnemies = false}, "walk", "shot", &addFishMotion},
    {"octopus", "", "octopus", "enemy/octopus", Score::Enemy, {0.9f, 1.1f}, 2.5f,
     {.movementVelocity = 0.f, .animationSpeed = 0.f, .isKinematic = true}, "a", "shot", &addOctopusMotion},
    // Explodes when shot or when it touches the player; must not be stomped.
    {"sea_bomb", "", "sea bomb", "enemy/sea_bomb", Score::Enemy, {0.9f, 0.9f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.15f, .decreaseLifeWhenCollidedWithPlayer = true, .isKillableByStomp = false, .isKillableWhenPlayerProtectedByStar = false, .flipAfterDieByBullet = false, .isKinematic = true}, "walk", "shot", &addSeaBombMotion},
    // Hazards: nothing kills them.
    {"chain", "", "chain", "enemy/chain", 0, {0.6f, 0.6f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.f, .collidesWithOtherEnemies = false, .isKillable = false, .isKillableByStomp = false, .isKillableByBullet = false, .isKillableWhenPlayerProtectedByStar = false, .isKinematic = true}, "full", "shot", &addChainMotion},
    {"chain2", "", "long chain", "enemy/chain2", 0, {0.6f, 0.6f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.f, .collidesWithOtherEnemies = false, .isKillable = false, .isKillableByStomp = false, .isKillableByBullet = false, .isKillableWhenPlayerProtectedByStar = false, .isKinematic = true}, "full", "shot", &addChainMotion},
    {"fireball", "", "fireball", "enemy/fireball", 0, {0.7f, 0.7f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.08f, .collidesWithOtherEnemies = false, .isKillable = false, .isKillableByStomp = false, .isKillableByBullet = false, .isKillableWhenPlayerProtectedByStar = false, .isKinematic = true}, "", "shot", &addFireballMotion},
    {"saw", "", "saw", "enemy/saw", 0, {1.6f, 1.6f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.05f, .collidesWithOtherEnemies = false, .isKillable = false, .isKillableByStomp = false, .isKillableByBullet = false, .isKillableWhenPlayerProtectedByStar = false, .isKinematic = true}, "", "shot", &addSawMotion},
    // Bosses: every hit costs one life and blinks them; they stay where they fell when dead. Each is its own
    // fight, from a slow first one that rarely fires to the last, fastest and hardest to hit.
    {"skeleton", "1", "boss 1", "boss/1", Score::Boss, {2.4f, 2.2f}, 3,
     {.movementVelocity = 1.8f, .animationSpeed = 0.18f, .lifes = 4, .animateWhenDecreaseLife = true, .dontDestroyWhenDie = true, .isBoss = true, .firstBulletKill = false, .flipAfterDieByBullet = false, .canShot = true, .shotCount = 1, .shotOnFrame = 2, .shotEveryLoopCount = 4, .spawnBulletAtPosition = {-1.4f, 1.2f}, .BulletPrefab = "boss 1 shot"}, "walk", "attack", &addBossMotion},
    {"skeleton", "2", "boss 2", "boss/2", Score::Boss, {2.4f, 2.f}, 3,
     {.movementVelocity = 2.2f, .animationSpeed = 0.15f, .lifes = 5, .animateWhenDecreaseLife = true, .dontDestroyWhenDie = true, .isBoss = true, .firstBulletKill = false, .flipAfterDieByBullet = false, .canShot = true, .shotCount = 1, .shotOnFrame = 2, .shotEveryLoopCount = 3, .spawnBulletAtPosition = {-1.4f, 1.f}, .BulletPrefab = "boss 2 shot"}, "walk", "attack", &addBoss2Motion},
    {"skeleton", "3", "boss 3", "boss/3", Score::Boss, {3.f, 1.8f}, 3,
     {.movementVelocity = 3.2f, .animationSpeed = 0.12f, .lifes = 6, .animateWhenDecreaseLife = true, .dontDestroyWhenDie = true, .isKillableByStomp = false, .isBoss = true, .firstBulletKill = false, .flipAfterDieByBullet = false, .canShot = true, .shotCount = 2, .shotOnFrame = 2, .shotEveryLoopCount = 2, .spawnBulletAtPosition = {-1.7f, 0.9f}, .BulletPrefab = "boss 3 shot"}, "walk", "attack", &addBossMotion},
    {"skeleton", "4", "boss 4", "boss/4", Score::Boss, {2.f, 3.f}, 3,
     {.movementVelocity = 1.5f, .animationSpeed = 0.15f, .lifes = 7, .animateWhenDecreaseLife = true, .dontDestroyWhenDie = true, .isBoss = true, .firstBulletKill = false, .flipAfterDieByBullet = false, .canShot = true, .shotCount = 1, .shotOnFrame = 2, .shotEveryLoopCount = 2, .spawnBulletAtPosition = {-1.2f, 2.6f}, .BulletPrefab = "boss 4 shot"}, "walk", "attack", &addBossMotion},
    {"skeleton", "5", "boss 5", "boss/5", Score::Boss, {2.4f, 3.2f}, 3,
     {.movementVelocity = 2.6f, .animationSpeed = 0.14f, .lifes = 8, .animateWhenDecreaseLife = true, .dontDestroyWhenDie = true, .isBoss = true, .firstBulletKill = false, .flipAfterDieByBullet = false, .canShot = true, .shotCount = 3, .shotOnFrame = 2, .shotEveryLoopCount = 3, .spawnBulletAtPosition = {-1.3f, 2.2f}, .BulletPrefab = "boss 5 shot"}, "walk", "attack", &addBossMotion},
    {"skeleton", "6", "boss 6", "boss/6", Score::Boss, {3.f, 2.2f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.12f, .lifes = 9, .animateWhenDecreaseLife = true, .dontDestroyWhenDie = true, .isBoss = true, .firstBulletKill = false, .flipAfterDieByBullet = false, .isKinematic = true, .canShot = true, .shotCount = 1, .shotOnFrame = 2, .shotEveryLoopCount = 2, .spawnBulletAtPosition = {-1.5f, 0.8f}, .BulletPrefab = "boss 6 shot"}, "walk", "attack", &addBoss6Motion},
    {"skeleton", "7", "boss 7", "boss/7", Score::Boss, {3.4f, 2.f}, 3,
     {.movementVelocity = 3.6f, .animationSpeed = 0.1f, .lifes = 10, .animateWhenDecreaseLife = true, .dontDestroyWhenDie = true, .isKillableByStomp = false, .isBoss = true, .firstBulletKill = false, .flipAfterDieByBullet = false, .canShot = true, .shotCount = 3, .shotOnFrame = 2, .shotEveryLoopCount = 2, .spawnBulletAtPosition = {-1.9f, 1.f}, .BulletPrefab = "boss 7 shot"}, "walk", "attack", &addBossMotion},
    {"skeleton", "8", "boss 8", "boss/8", Score::Boss, {2.2f, 3.6f}, 3,
     {.movementVelocity = 3.f, .animationSpeed = 0.1f, .lifes = 12, .animateWhenDecreaseLife = true, .dontDestroyWhenDie = true, .isBoss = true, .firstBulletKill = false, .flipAfterDieByBullet = false, .canShot = true, .shotCount = 2, .shotOnFrame = 2, .shotEveryLoopCount = 2, .spawnBulletAtPosition = {-1.3f, 2.4f}, .BulletPrefab = "boss 8 shot"}, "walk", "attack", &addFinalBossMotion},
};

// Made by other objects during play, never named by a map.
const EnemyKind kSpawnedKinds[] = {
    {"", "", "ghost", "enemy/ghost", Score::Enemy, {0.9f, 0.9f}, 0,
     {.movementVelocity = 0.f, .animationSpeed = 0.15f, .isKinematic = true}, "", "shot", &addGhostMotion},
    {"", "", "falling stone", "enemy/stone", 0, {0.8f, 0.8f}, 1,
     {.movementVelocity = 0.f, .animationSpeed = 0.f, .collidesWithOtherEnemies = false, .isKillable = false, .isKillableByStomp = false, .isKillableByBullet = false, .isKillableWhenPlayerProtectedByStar = false}, "", "shot", &addStoneMotion},
};
// clang-format on

}  // namespace

// The span takes its length from the array, so a new row reaches callers without a count to
// update. It views static storage, so the span and pointers to its rows stay valid while the
// program runs. Rows come in table order, and `value` is not a unique key: eight rows say
// "skeleton" and differ in `variant`. Their `slot` strings do differ from row to row, "boss 1" to
// "boss 8" for example.
std::span<const EnemyKind> enemyKinds() { return kKinds; }

// Kept apart from the level kinds because these rows have an empty `value` and `variant`. In the
// other table, an object with an empty property "1" would match the ghost row and place a ghost.
// Neither findEnemyKind nor enemyScore looks here, so code that needs one of these rows has to
// walk this span and tell them apart by another field, such as the slot "ghost" or "falling
// stone". Code that handles all kinds has to visit both spans.
std::span<const EnemyKind> spawnedEnemyKinds() { return kSpawnedKinds; }

// Scans the table from the top and returns the first row that fits. An empty variant in the row
// accepts whatever the level gives, so ("snail", "7") still finds the snail. A filled one must be
// equal: ("skeleton", "3") passes over the rows for "1" and "2" and returns the row of boss 3,
// while ("skeleton", "9") and ("skeleton", "") find nothing. The result points into the table
// itself, so the caller neither owns nor frees it.
const EnemyKind* findEnemyKind(std::string_view value, std::string_view variant) {
  // Table order decides when several rows fit. A row with an empty variant placed above others of
  // the same `value` would catch every request for them, so a catch-all row belongs below the
  // specific ones. The reference in the loop matters too: with a copy, the returned address would
  // be that of a local that is gone after the return. Strings are compared whole and by case, so
  // "chain" does not match "chain2".
  for (const EnemyKind& k : kKinds)
    if (k.value == value && (k.variant.empty() || k.variant == variant)) return &k;
  // Reached for an unknown or empty `value`, and also for a known one whose variant has no row.
  // Callers must test for null before reading the kind, and cannot tell the two cases apart from
  // this result.
  return nullptr;
}

// Takes the score from the first row with this `value` and ignores its variant. For "skeleton"
// that is the row of boss 1, which gives Score::Boss whatever property "2" says, even where
// findEnemyKind returns nullptr. This holds because all eight skeleton rows carry the same score;
// if one boss were given another, this function would still report that of the first.
int enemyScore(std::string_view value) {
  // A linear scan is enough for a table of a few dozen rows, and it keeps the rows free to be
  // grouped by theme instead of sorted by `value`.
  for (const EnemyKind& k : kKinds)
    if (k.value == value) return k.score;
  // Zero is also a real score in the table, for example for "snowman", "saw" and "fireball", so it
  // does not show that a `value` is unknown; findEnemyKind is the one to ask.
  return 0;
}

}  // namespace hq
