#include <string>
#include <string_view>
#include <vector>

#include "content/art/GameArt.h"
#include "content/sound/SoundBank.h"
#include "enemies/EnemyBoss2.h"
#include "enemies/EnemyBoss6.h"
#include "enemies/EnemyBossBase.h"
#include "enemies/EnemyCannonBall.h"
#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyFallingBlock.h"
#include "enemies/EnemyFrog.h"
#include "enemies/EnemyKinds.h"
#include "enemies/EnemyOctopus.h"
#include "enemies/EnemySpider.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics2D.h"
#include "registry/Tags.h"
#include "templates/TemplateKit.h"
#include "templates/Templates.h"

namespace hq {
namespace {

// Levels mark every enemy with a one-tile object standing on the ground: the feet go to its bottom.
constexpr float kAdjustY = -1.f;

// Fired by the snowman and the bosses: it flies left through everything until its time is up.
constexpr float kProjectileSpeed = 10.f;
constexpr float kProjectileLife = 6.f;
constexpr float kCannonBallSize = 0.45f;

// Each boss's shot: the later the boss, the faster its shot, so it leaves less time to jump it.
constexpr int kBossCount = 8;
struct BossShot {
  float speed, size;
};
constexpr BossShot kBossShots[kBossCount] = {{6.f, 0.5f},  {7.5f, 0.55f}, {9.f, 0.45f}, {7.f, 0.8f},
                                             {9.5f, 0.6f}, {8.5f, 0.6f},  {11.f, 0.5f}, {12.f, 0.65f}};

/// The frames of one animation; a single picture when the folder is "" or names a picture itself.
std::vector<Sprite> framesOf(const std::string& art, std::string_view anim) {
  if (anim.empty()) return content::frames(art);
  const std::string folder = art + "/" + std::string(anim);
  std::vector<Sprite> f = content::frames(folder);
  if (f.empty()) {
    const Sprite one = content::sprite(folder);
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

// A boss's own sounds: its voice on its own source (the fight start, a landing), and the clips of its moves.
void bossSounds(GameObject& o, const EnemyKind& k) {
  const std::string n(k.variant);
  auto* voice = o.addComponent<AudioSource>();
  voice->clip = content::lazySound("boss" + n + "_voice");
  if (auto* leaper = o.getComponent<EnemyBoss2>()) {
    leaper->fightClip = content::lazySound("boss_crouch");
    leaper->jumpClip = content::lazySound("boss_leap");
    leaper->groundClip = content::lazySound("boss_land");
    leaper->jumpSprites = framesOf(std::string(k.art), "jump");
  }
  if (auto* swooper = o.getComponent<EnemyBoss6>()) swooper->clip = content::lazySound("boss_swoop");
}

GameObject* makeEnemy(World& w, const EnemyKind& k) {
  enemiesPassThroughEachOther(w);
  const std::string art(k.art);
  GameObject& o = kit::object(w, std::string(k.slot), Tags::Enemy, kit::kLayerEnemy);
  kit::body(o, BodyType::Dynamic, k.gravity);
  BoxCollider2D& solid = kit::box(o, k.size, {0, k.size.y / 2});
  solid.setFriction(0);  // speed is kept by inertia; the ground must not eat it

  auto* ec = o.addComponent<EnemyControllerBase>();
  static_cast<EnemySettings&>(*ec) = k.settings;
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
  if (k.motion) k.motion(o);
  if (auto* spider = o.getComponent<EnemySpider>())
    spider->dressSilk(content::sprite(art + "/web"), kit::kOrderEnemies - 1);
  if (o.getComponent<EnemyBossBase>()) bossSounds(o, k);
  if (auto* frog = o.getComponent<EnemyFrog>()) frog->jumpSprites = framesOf(art, "jump");
  if (auto* block = o.getComponent<EnemyFallingBlock>()) block->fallDownSprite = content::sprite(art + "/angry");
  if (auto* octopus = o.getComponent<EnemyOctopus>()) {
    octopus->spr1 = content::sprite(art + "/a");
    octopus->spr2 = content::sprite(art + "/b");
  }
  return &o;
}

/// What every projectile shares: a kinematic trigger box that nothing kills, hurting the player by touch and
/// gone at once when it does, with its picture over the enemies'.
GameObject& projectileBody(World& w, const char* name, const std::string& spriteName, float size) {
  enemiesPassThroughEachOther(w);
  GameObject& o = kit::object(w, name, Tags::Enemy, kit::kLayerEnemy);
  kit::body(o, BodyType::Kinematic, 0);
  kit::box(o, {size, size}, {0, 0}, true);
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
  return o;
}

/// A projectile that flies left for a while.
GameObject* makeProjectile(World& w, const char* name, const std::string& spriteName, float size,
                           float speed = kProjectileSpeed) {
  GameObject& o = projectileBody(w, name, spriteName, size);
  if (auto* rb = o.getComponent<Rigidbody2D>()) rb->setVelocity({-speed, 0});
  w.destroy(o, kProjectileLife);
  return &o;
}

/// The snowman's shot: like the other projectiles, but it spins and lasts until it is off the screen.
GameObject* makeCannonBall(World& w, Vec3, Quat) {
  GameObject& o = projectileBody(w, "CannonBall", "enemy/cannon/ball", kCannonBallSize);
  addCannonBallMotion(o);
  return &o;
}

}  // namespace

void registerEnemyTemplates() {
  for (const EnemyKind& k : enemyKinds())
    World::registerTemplate(std::string(k.slot), [&k](World& w, Vec3, Quat) { return makeEnemy(w, k); });
  for (const EnemyKind& k : spawnedEnemyKinds())
    World::registerTemplate(std::string(k.slot), [&k](World& w, Vec3, Quat) { return makeEnemy(w, k); });
  World::registerTemplate("cannon ball", makeCannonBall);
  for (int n = 1; n <= kBossCount; ++n) {
    const std::string slot = "boss " + std::to_string(n) + " shot";
    const std::string spriteName = "boss/" + std::to_string(n) + "/shot/0";
    const std::string launch = "boss" + std::to_string(n) + "_shot";
    const BossShot shot = kBossShots[n - 1];
    World::registerTemplate(slot, [spriteName, launch, shot](World& w, Vec3, Quat) {
      GameObject* o = makeProjectile(w, "BossShot", spriteName, shot.size, shot.speed);
      auto* sound = o->addComponent<AudioSource>();
      sound->clip = content::lazySound(launch);
      sound->play();
      return o;
    });
  }
}

}  // namespace hq
