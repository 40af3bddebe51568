#include <cmath>
#include <string>

#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "enemies/EnemyControllerBase.h"
#include "registry/Tags.h"

namespace hq {
namespace {

/// What tells one enemy kind from another in its template.
struct EnemyKind {
  const char* slot;
  const char* art;    ///< "enemy/<art>/…" or "boss/<n>/…"
  Vec2 size;          ///< collider, world units
  bool flying;        ///< no gravity
  int lifes;
};

constexpr EnemyKind kEnemyKinds[] = {
    {"mushroom-walker", "enemy/worm", {0.9f, 0.9f}, false, 1},
    {"snail", "enemy/snail", {0.9f, 0.9f}, false, 1},
    {"turtle", "enemy/turtle", {0.9f, 1.2f}, false, 1},
    {"frog", "enemy/frog", {0.9f, 0.8f}, false, 1},
    {"hedgehog", "enemy/hedgehog", {0.9f, 0.8f}, false, 1},
    {"spider", "enemy/spider", {0.9f, 0.8f}, true, 1},
    {"bird", "enemy/bird", {0.9f, 0.7f}, true, 1},
    {"vertical bird", "enemy/vbird", {0.9f, 0.7f}, true, 1},
    {"bee", "enemy/bee", {0.8f, 0.7f}, true, 1},
    {"chain", "enemy/chain", {0.6f, 0.6f}, true, 1},
    {"long chain", "enemy/chain", {0.6f, 0.6f}, true, 1},
    {"fireball", "enemy/fireball", {0.7f, 0.7f}, true, 1},
    {"saw", "enemy/saw", {1.5f, 1.5f}, true, 1},
    {"flying fish", "enemy/ffish", {0.9f, 0.7f}, true, 1},
    {"falling block", "enemy/fblock", {1.8f, 1.8f}, true, 1},
    {"sea bomb", "enemy/sea_bomb", {0.9f, 0.9f}, true, 1},
    {"sea fish", "enemy/sea_fish", {0.9f, 0.7f}, true, 1},
    {"octopus", "enemy/octopus", {0.9f, 1.2f}, true, 1},
    {"crab", "enemy/crab", {1.0f, 0.8f}, false, 1},
    {"cactus", "enemy/cactus", {0.8f, 1.8f}, false, 1},
    {"cannon", "enemy/snowman", {1.0f, 1.6f}, false, 1},
    {"boss 1", "boss/1", {2.4f, 2.8f}, false, 5},
    {"boss 2", "boss/2", {2.4f, 2.8f}, false, 5},
    {"boss 3", "boss/3", {2.4f, 2.8f}, false, 6},
    {"boss 4", "boss/4", {2.4f, 2.8f}, true, 6},
    {"boss 5", "boss/5", {2.4f, 2.8f}, false, 7},
    {"boss 6", "boss/6", {2.4f, 2.8f}, true, 7},
    {"boss 7", "boss/7", {2.4f, 2.8f}, false, 8},
    {"boss 8", "boss/8", {2.4f, 2.8f}, false, 10},
};

// Enemies stand on their feet at the bottom of the rectangle the designer drew.
GameObject* makeEnemy(World& w, const EnemyKind& k) {
  GameObject& o = kit::object(w, k.slot, Tags::Enemy, kit::kLayerEnemy);
  kit::body(o, BodyType::Dynamic, k.flying ? 0.f : 3.f);
  kit::box(o, k.size, {0, k.size.y / 2});
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerEnemy, &o.transform());
  const std::string walk = std::string(k.art) + "/walk";
  SpriteRenderer& r = kit::sprite(s, walk + "/0", kit::kOrderEnemies);
  kit::animate(s, r, walk, 0.15f);
  auto* ec = o.addComponent<EnemyControllerBase>();
  ec->lifes = k.lifes;
  ec->adjustYPos = -std::ceil(k.size.y);
  return &o;
}

}  // namespace

void registerEnemyTemplates() {
  for (const EnemyKind& k : kEnemyKinds)
    World::registerTemplate(k.slot, [&k](World& w, Vec3, Quat) { return makeEnemy(w, k); });
}

}  // namespace hq
