/*
 * Swings a boss between two hanging points with an endless chain of path tweens. start works out
 * the U and its reverse, and update launches the first swoop once the controller has started. Each
 * tween then names the opposite move as its completion step, so the two alternate until death
 * stops the running tween.
 */
#include "enemies/EnemyBoss6.h"

#include <algorithm>
#include <array>

#include "enemies/EnemyBossBase.h"
#include "platform/core/World.h"

namespace hq {
namespace {

// One crossing takes 4 + 2 = 6 seconds, so a round trip takes 12.
constexpr float kWaitSeconds = 4.f;
constexpr float kSwoopSeconds = 2.f;
// The U in whole pixels of 1/32 unit: a drop of 350 pixels over a width of 700.
constexpr float kPixel = 1.f / 32.f;
// The first offset is zero, so a swoop starts without a jump, and the last has y 0, so it ends at
// the starting height.
constexpr std::array<Vec2, 9> kOffsetPixels = {{{0, 0},
                                                {-50, -100},
                                                {-100, -200},
                                                {-200, -300},
                                                {-350, -350},
                                                {-500, -300},
                                                {-600, -200},
                                                {-650, -100},
                                                {-700, 0}}};

}  // namespace

EnemyBoss6::EnemyBoss6() {
  step("moveLeft", [this] { moveLeft(); });
  step("moveRight", [this] { moveRight(); });
  step("PlaySound", [this] { PlaySound(); });
}

// From (30, 5) the lowest point is (19.0625, -5.9375) and the end is (8.125, 5).
std::vector<Vec3> EnemyBoss6::SwoopPath(float x, float y) {
  std::vector<Vec3> out;
  for (const Vec2& o : kOffsetPixels) out.push_back({x + o.x * kPixel, y + o.y * kPixel, 0});
  return out;
}

void EnemyBoss6::awake() { baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>()); }

// Where the level put it, which is known only after creation.
void EnemyBoss6::start() {
  const Vec3 p = transform().position();
  path1 = SwoopPath(p.x, p.y);
  // The way back starts exactly where path1 ends, so repeated swoops do not drift.
  path2.assign(path1.rbegin(), path1.rend());
}

void EnemyBoss6::update() {
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started && base->Started()) {
    started = true;
    // swoop flips as well, so the two turns cancel out and the first dive keeps the original
    // facing.
    base->Flip();
    moveLeft();
  } else if (base->isDead()) {
    world().tweens().stop(gameObject());
  }
}

void EnemyBoss6::swoop(const std::vector<Vec3>& path, const char* then) {
  // The turn comes before the wait, so the boss hangs facing its next dive.
  if (EnemyControllerBase* base = baseScript.get()) base->Flip();
  TweenParams p;
  p.delay = kWaitSeconds;
  p.ease = Ease::Linear;
  p.onStart = "PlaySound";
  p.onComplete = then;
  world().tweens().path(gameObject(), path, kSwoopSeconds, p);
}

void EnemyBoss6::moveLeft() { swoop(path1, "moveRight"); }

void EnemyBoss6::moveRight() { swoop(path2, "moveLeft"); }

void EnemyBoss6::PlaySound() { playBossClip(clip); }

void addBoss6Motion(GameObject& boss) {
  addBossMotion(boss);
  boss.addComponent<EnemyBoss6>();
}

}  // namespace hq
