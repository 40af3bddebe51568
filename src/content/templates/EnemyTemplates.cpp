#include <string>
#include <vector>

#include "content/templates/GameArt.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/physics/Physics2D.h"
#include "registry/Tags.h"

namespace hq {
namespace {

/// How one enemy kind plays: every controller value a template sets. Unset members keep the
/// controller's own defaults, except the walking speed and frame time, which every kind states.
struct Tuning {
  int lifes = 1;
  float speed = 2.f;                ///< movementVelocity; 0 = stands (or moves by a behaviour of its own)
  float frameTime = 0.15f;          ///< animationSpeed
  bool stompable = true;            ///< isKillableByStomp
  bool killable = true;             ///< isKillable
  bool bulletKills = true;          ///< isKillableByBullet
  bool starKills = true;            ///< isKillableWhenPlayerProtectedByStar
  bool oneBulletKills = true;       ///< firstBulletKill
  bool knockOff = true;             ///< flipAfterDieByBullet
  bool vanish = false;              ///< DestroyImmediatelyAfterDie
  bool hurtCostsLife = false;       ///< decreaseLifeWhenCollidedWithPlayer
  bool blink = false;               ///< animateWhenDecreaseLife
  bool shell = false;               ///< canSlide
  int stunAt = 0;                   ///< pauseEnemyWhenLifesCount
  float slideSpeed = 19.f;          ///< slideVelocity
  float recover = 5.f;              ///< increaseLifeTime
  bool kinematic = false;           ///< isKinematic
  bool dropWhenDead = false;        ///< fallDownAfterDie
  bool meetsEnemies = true;         ///< collidesWithOtherEnemies
  bool keepWhenDead = false;        ///< dontDestroyWhenDie
  bool boss = false;                ///< isBoss
  int shotEveryLoops = -1;          ///< shotEveryLoopCount; >= 1 fires
  int shotsPerPause = 1;            ///< shotCount
  int releaseFrame = -1;            ///< shotOnFrame
  Vec2 muzzle{0, 0};                ///< spawnBulletAtPosition
  const char* projectile = "";      ///< BulletPrefab
};

/// What tells one enemy kind from another in its template.
struct EnemyKind {
  const char* slot;
  const char* art;       ///< sprite prefix: "<art>/walk/<n>", "<art>/die/<n>", …
  Vec2 size;             ///< solid box, world units; the origin is at its bottom centre
  float gravity;         ///< 0 for fliers and swimmers
  Tuning t;
  const char* walk = "walk";  ///< animation folder of the walk frames ("" for a single picture)
  const char* shot = "shot";  ///< animation folder of the shot frames
};

// Levels mark every enemy with a one-tile object standing on the ground: the feet go to its bottom.
constexpr float kAdjustY = -1.f;

// Fired by the snowman and the bosses: it flies left through everything until its time is up.
constexpr float kProjectileSpeed = 10.f;
constexpr float kProjectileLife = 6.f;

// clang-format off
const EnemyKind kEnemyKinds[] = {
    // Ground walkers.
    {"mushroom-walker", "enemy/worm", {0.9f, 0.8f}, 3, {.speed = 2.f, .frameTime = 0.15f}},
    {"snail", "enemy/snail", {0.9f, 0.8f}, 3,
     {.lifes = 2, .speed = 1.2f, .frameTime = 0.2f, .shell = true, .stunAt = 1, .slideSpeed = 16.f, .recover = 6.f}},
    {"turtle", "enemy/turtle", {0.9f, 0.9f}, 3,
     {.lifes = 2, .speed = 2.f, .frameTime = 0.15f, .shell = true, .stunAt = 1, .slideSpeed = 19.f, .recover = 5.f}},
    {"hedgehog", "enemy/hedgehog", {0.9f, 0.7f}, 3, {.speed = 2.5f, .frameTime = 0.12f, .stompable = false}},
    {"crab", "enemy/crab", {1.f, 0.7f}, 3,
     {.lifes = 2, .speed = 2.2f, .frameTime = 0.12f, .oneBulletKills = false, .blink = true}},
    // Enemies with a motion of their own: the controller gives lives and death, they stand still here.
    {"frog", "enemy/frog", {0.9f, 0.7f}, 3, {.speed = 0.f, .frameTime = 0.4f}},
    {"cactus", "enemy/cactus", {0.7f, 1.8f}, 0, {.speed = 0.f, .frameTime = 0.4f, .stompable = false, .kinematic = true}},
    {"falling block", "enemy/fblock", {1.8f, 1.8f}, 3,
     {.speed = 0.f, .frameTime = 0.f, .stompable = false, .killable = false, .bulletKills = false, .starKills = false,
      .kinematic = true, .meetsEnemies = false}, "idle"},
    // Standing shooter: fires a cannon ball every walk loop (the first after two).
    {"cannon", "enemy/snowman", {1.f, 1.4f}, 3,
     {.speed = 0.f, .frameTime = 0.25f, .shotEveryLoops = 1, .shotsPerPause = 1, .releaseFrame = 1,
      .muzzle = {-0.75f, 0.75f}, .projectile = "cannon ball"}},
    // Fliers and swimmers.
    {"spider", "enemy/spider", {0.8f, 0.8f}, 1, {.lifes = 2, .speed = 0.f, .frameTime = 0.25f, .kinematic = true}},
    {"bird", "enemy/bird", {0.9f, 0.7f}, 0, {.speed = 2.5f, .frameTime = 0.1f, .dropWhenDead = true}},
    {"vertical bird", "enemy/vbird", {0.9f, 0.7f}, 0,
     {.speed = 0.f, .frameTime = 0.1f, .kinematic = true, .dropWhenDead = true}},
    {"bee", "enemy/bee", {0.8f, 0.7f}, 0, {.speed = 0.f, .frameTime = 0.08f, .kinematic = true}},
    {"flying fish", "enemy/ffish", {0.9f, 0.7f}, 0, {.speed = 0.f, .frameTime = 0.1f, .kinematic = true}},
    {"sea fish", "enemy/sea_fish", {0.9f, 0.7f}, 0, {.speed = 2.f, .frameTime = 0.15f, .meetsEnemies = false}},
    {"octopus", "enemy/octopus", {0.9f, 1.1f}, 0.5f, {.speed = 0.f, .frameTime = 0.f, .kinematic = true}, "a"},
    // Explodes when shot or when it touches the player; must not be stomped.
    {"sea bomb", "enemy/sea_bomb", {0.9f, 0.9f}, 0,
     {.speed = 0.f, .frameTime = 0.15f, .stompable = false, .starKills = false, .knockOff = false,
      .hurtCostsLife = true, .kinematic = true}},
    // Hazards: nothing kills them.
    {"chain", "enemy/chain", {0.6f, 0.6f}, 0,
     {.speed = 0.f, .frameTime = 0.f, .stompable = false, .killable = false, .bulletKills = false,
      .starKills = false, .kinematic = true, .meetsEnemies = false}, "full"},
    {"long chain", "enemy/chain2", {0.6f, 0.6f}, 0,
     {.speed = 0.f, .frameTime = 0.f, .stompable = false, .killable = false, .bulletKills = false,
      .starKills = false, .kinematic = true, .meetsEnemies = false}, "full"},
    {"fireball", "enemy/fireball", {0.7f, 0.7f}, 0,
     {.speed = 0.f, .frameTime = 0.08f, .stompable = false, .killable = false, .bulletKills = false,
      .starKills = false, .kinematic = true, .meetsEnemies = false}, ""},
    {"saw", "enemy/saw", {1.6f, 1.6f}, 0,
     {.speed = 0.f, .frameTime = 0.05f, .stompable = false, .killable = false, .bulletKills = false,
      .starKills = false, .kinematic = true, .meetsEnemies = false}, ""},
    // Bosses: every hit costs one life and blinks them; they stay where they fell when dead.
    {"boss 1", "boss/1", {2.4f, 2.2f}, 3,
     {.lifes = 5, .speed = 2.5f, .frameTime = 0.15f, .oneBulletKills = false, .knockOff = false, .blink = true,
      .keepWhenDead = true, .boss = true, .shotEveryLoops = 3, .shotsPerPause = 1, .releaseFrame = 2,
      .muzzle = {-1.4f, 1.2f}, .projectile = "boss 1 shot"}, "walk", "attack"},
    {"boss 2", "boss/2", {2.4f, 2.f}, 3,
     {.lifes = 5, .speed = 2.f, .frameTime = 0.15f, .oneBulletKills = false, .knockOff = false, .blink = true,
      .keepWhenDead = true, .boss = true, .shotEveryLoops = 4, .shotsPerPause = 1, .releaseFrame = 2,
      .muzzle = {-1.4f, 1.2f}, .projectile = "boss 2 shot"}, "walk", "attack"},
    {"boss 3", "boss/3", {3.f, 1.8f}, 3,
     {.lifes = 6, .speed = 3.f, .frameTime = 0.12f, .stompable = false, .oneBulletKills = false, .knockOff = false,
      .blink = true, .keepWhenDead = true, .boss = true, .shotEveryLoops = 2, .shotsPerPause = 2, .releaseFrame = 2,
      .muzzle = {-1.7f, 1.3f}, .projectile = "boss 3 shot"}, "walk", "attack"},
    {"boss 4", "boss/4", {2.f, 3.f}, 3,
     {.lifes = 6, .speed = 2.f, .frameTime = 0.15f, .oneBulletKills = false, .knockOff = false, .blink = true,
      .keepWhenDead = true, .boss = true, .shotEveryLoops = 2, .shotsPerPause = 1, .releaseFrame = 2,
      .muzzle = {-1.2f, 2.6f}, .projectile = "boss 4 shot"}, "walk", "attack"},
    {"boss 5", "boss/5", {2.4f, 3.2f}, 3,
     {.lifes = 7, .speed = 2.5f, .frameTime = 0.15f, .oneBulletKills = false, .knockOff = false, .blink = true,
      .keepWhenDead = true, .boss = true, .shotEveryLoops = 2, .shotsPerPause = 2, .releaseFrame = 2,
      .muzzle = {-1.3f, 2.2f}, .projectile = "boss 5 shot"}, "walk", "attack"},
    {"boss 6", "boss/6", {3.f, 2.2f}, 0,
     {.lifes = 7, .speed = 0.f, .frameTime = 0.12f, .oneBulletKills = false, .knockOff = false, .blink = true,
      .kinematic = true, .keepWhenDead = true, .boss = true, .shotEveryLoops = 3, .shotsPerPause = 1,
      .releaseFrame = 2, .muzzle = {-1.5f, 0.8f}, .projectile = "boss 6 shot"}, "walk", "attack"},
    {"boss 7", "boss/7", {3.4f, 2.f}, 3,
     {.lifes = 8, .speed = 3.f, .frameTime = 0.12f, .stompable = false, .oneBulletKills = false, .knockOff = false,
      .blink = true, .keepWhenDead = true, .boss = true, .shotEveryLoops = 2, .shotsPerPause = 3, .releaseFrame = 2,
      .muzzle = {-1.9f, 1.2f}, .projectile = "boss 7 shot"}, "walk", "attack"},
    {"boss 8", "boss/8", {2.2f, 3.6f}, 3,
     {.lifes = 10, .speed = 2.5f, .frameTime = 0.12f, .oneBulletKills = false, .knockOff = false, .blink = true,
      .keepWhenDead = true, .boss = true, .shotEveryLoops = 2, .shotsPerPause = 2, .releaseFrame = 2,
      .muzzle = {-1.3f, 2.6f}, .projectile = "boss 8 shot"}, "walk", "attack"},
};
// clang-format on

/// The frames of one animation; a single picture when the folder is "" or names a picture itself.
std::vector<Sprite> framesOf(const std::string& art, const char* anim) {
  if (!*anim) return content::frames(art);
  std::vector<Sprite> f = content::frames(art + "/" + anim);
  if (f.empty()) {
    const Sprite one = content::sprite(art + "/" + anim);
    if (one.valid()) f.push_back(one);
  }
  return f;
}

// The shot frames continue from the last walk frame, so the first one shown is frame (walk count mod
// shot count). Make that frame 0: hold the last shot frame longer when the walk is the longer
// animation, else repeat the walk cycle; either way each firing pause plays the whole shot.
void alignShotToWalk(std::vector<Sprite>& walk, std::vector<Sprite>& shot) {
  if (shot.empty() || walk.empty()) return;
  if (shot.size() <= walk.size()) {
    while (walk.size() % shot.size() != 0) shot.push_back(shot.back());
    return;
  }
  const std::vector<Sprite> cycle = walk;
  while (walk.size() % shot.size() != 0) walk.insert(walk.end(), cycle.begin(), cycle.end());
}

void applyTuning(EnemyControllerBase& ec, const Tuning& t) {
  ec.lifes = t.lifes;
  ec.movementVelocity = t.speed;
  ec.animationSpeed = t.frameTime;
  ec.isKillableByStomp = t.stompable;
  ec.isKillable = t.killable;
  ec.isKillableByBullet = t.bulletKills;
  ec.isKillableWhenPlayerProtectedByStar = t.starKills;
  ec.firstBulletKill = t.oneBulletKills;
  ec.flipAfterDieByBullet = t.knockOff;
  ec.DestroyImmediatelyAfterDie = t.vanish;
  ec.decreaseLifeWhenCollidedWithPlayer = t.hurtCostsLife;
  ec.animateWhenDecreaseLife = t.blink;
  ec.canSlide = t.shell;
  ec.pauseEnemyWhenLifesCount = t.stunAt;
  ec.slideVelocity = t.slideSpeed;
  ec.increaseLifeTime = t.recover;
  ec.isKinematic = t.kinematic;
  ec.fallDownAfterDie = t.dropWhenDead;
  ec.collidesWithOtherEnemies = t.meetsEnemies;
  ec.dontDestroyWhenDie = t.keepWhenDead;
  ec.isBoss = t.boss;
  ec.canShot = t.shotEveryLoops >= 1 && *t.projectile;
  ec.shotEveryLoopCount = t.shotEveryLoops;
  ec.shotCount = t.shotsPerPause;
  ec.shotOnFrame = t.releaseFrame;
  ec.spawnBulletAtPosition = t.muzzle;
  ec.BulletPrefab = t.projectile;
}

// The sprite hangs from a child so the collider and the picture share the feet; pictures whose pivot
// is their middle are lifted by half their height.
SpriteRenderer& spriteChild(World& w, GameObject& root, const Sprite& first) {
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerEnemy, &root.transform());
  auto* r = s.addComponent<SpriteRenderer>(first);
  r->orderInLayer = kit::kOrderEnemies;
  s.transform().setLocalPosition({0, first.pivot.y * first.worldSize().y, 0});
  return *r;
}

// Enemies meet each other through their trigger companions only, so a kicked shell runs on through
// what it kills instead of bouncing off it.
void enemiesPassThroughEachOther(World& w) {
  PhysicsSystem::install(w).ignoreLayerCollision(kit::kLayerEnemy, kit::kLayerEnemy);
}

/// The trigger companion on the Default layer, which meets enemies, markers, traps, bullets and blocks.
void triggerCompanion(World& w, GameObject& root, const BoxCollider2D& solid) {
  GameObject& t = kit::object(w, "Trigger", "", kit::kLayerDefault, &root.transform());
  kit::box(t, solid.size(), solid.offset(), true);
  auto* tc = t.addComponent<EnemyTriggerController>();
  tc->enemy = Ref<GameObject>(&root);
}

GameObject* makeEnemy(World& w, const EnemyKind& k) {
  enemiesPassThroughEachOther(w);
  const std::string art = k.art;
  GameObject& o = kit::object(w, k.slot, Tags::Enemy, kit::kLayerEnemy);
  kit::body(o, BodyType::Dynamic, k.gravity);
  BoxCollider2D& solid = kit::box(o, k.size, {0, k.size.y / 2});
  solid.setFriction(0);  // speed is kept by inertia; the ground must not eat it

  auto* ec = o.addComponent<EnemyControllerBase>();
  applyTuning(*ec, k.t);
  ec->walkSprites = framesOf(art, k.walk);
  ec->dieSprites = framesOf(art, "die");
  if (ec->canShot) {
    ec->ShotSprites = framesOf(art, k.shot);
    alignShotToWalk(ec->walkSprites, ec->ShotSprites);
  }
  ec->shellSprites = framesOf(art, "shell");
  ec->adjustYPos = kAdjustY;

  Sprite first = ec->walkSprites.empty() ? Sprite{} : ec->walkSprites.front();
  spriteChild(w, o, first);
  triggerCompanion(w, o, solid);
  return &o;
}

/// A projectile that flies left; it hurts the player by touch and is gone at once when it does.
GameObject* makeProjectile(World& w, const char* name, const std::string& spriteName, float size) {
  enemiesPassThroughEachOther(w);
  GameObject& o = kit::object(w, name, Tags::Enemy, kit::kLayerEnemy);
  Rigidbody2D& rb = kit::body(o, BodyType::Kinematic, 0);
  rb.setVelocity({-kProjectileSpeed, 0});
  BoxCollider2D& c = kit::box(o, {size, size}, {0, 0}, true);
  (void)c;
  auto* ec = o.addComponent<EnemyControllerBase>();
  ec->isKinematic = true;
  ec->movementVelocity = 0;
  ec->animationSpeed = 0;
  ec->isKillable = false;
  ec->isKillableByStomp = false;
  ec->isKillableByBullet = false;
  ec->isKillableWhenPlayerProtectedByStar = false;
  ec->decreaseLifeWhenCollidedWithPlayer = true;
  ec->DestroyImmediatelyAfterDie = true;
  ec->collidesWithOtherEnemies = false;
  ec->startWalkAfterCreate = false;
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerEnemy, &o.transform());
  kit::sprite(s, spriteName, kit::kOrderEnemies + 1);
  w.destroy(o, kProjectileLife);
  return &o;
}

}  // namespace

void registerEnemyTemplates() {
  for (const EnemyKind& k : kEnemyKinds)
    World::registerTemplate(k.slot, [&k](World& w, Vec3, Quat) { return makeEnemy(w, k); });
  World::registerTemplate("cannon ball", [](World& w, Vec3, Quat) {
    return makeProjectile(w, "CannonBall", "enemy/cannon/ball", 0.45f);
  });
  for (int n = 1; n <= 8; ++n) {
    const std::string slot = "boss " + std::to_string(n) + " shot";
    const std::string spriteName = "boss/" + std::to_string(n) + "/shot/0";
    World::registerTemplate(slot, [spriteName](World& w, Vec3, Quat) {
      return makeProjectile(w, "BossShot", spriteName, 0.55f);
    });
  }
}

}  // namespace hq
