#include "world/Coin_Bonus_Block.h"

#include "platform/core/World.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/Score.h"
#include "world/ObjectPool.h"

namespace hq {
namespace {

// A coin knocked out of a block pops up from two units above it, then drops back and goes.
constexpr float kPopTopAbove = 4.8f;  // units above the block
constexpr float kPopLegSeconds = 0.3f;

}  // namespace

void Coin_Bonus_Block::awake() {
  step("Destroy", [this] { Destroy(); });
  GameManager& gm = GameManager::Instance();
  GameEvents& events = GameEvents::Instance();
  events.sound(SoundId::Coin);
  const Vec3 p = transform().position();
  const float y0 = p.y;
  transform().setPosition({p.x, y0 + 2, p.z});
  TweenParams up;
  up.ease = Ease::EaseOutCubic;
  world().tweens().moveY(gameObject(), y0 + kPopTopAbove, kPopLegSeconds, up);
  TweenParams down;
  down.ease = Ease::Linear;
  down.delay = kPopLegSeconds;
  down.onComplete = "Destroy";
  world().tweens().moveY(gameObject(), y0 + 2, kPopLegSeconds, down);
  // Counted at once: nobody has to touch this coin.
  events.addScore(Score::Coin);
  events.addCoins(1);
  gm.coinCollect += 1;
}

void Coin_Bonus_Block::Destroy() {
  if (!sparkle.empty()) ObjectPool::of(world()).Spawn(sparkle, transform().position());
  world().destroy(gameObject());
}

}  // namespace hq
