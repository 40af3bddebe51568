#include "world/Diamond_Bonus_Block.h"

#include "platform/core/World.h"

namespace hq {
namespace {

constexpr float kRise = 3.2f;  // units up out of the block
constexpr float kDip = 0.35f;  // units of each bob below where it rose to

}  // namespace

void Diamond_Bonus_Block::awake() {
  step("Animate", [this] { Animate(); });
  TweenParams tp;
  tp.ease = Ease::Linear;
  tp.onComplete = "Animate";
  world().tweens().moveY(gameObject(), transform().position().y + kRise, 1.0f, tp);
}

void Diamond_Bonus_Block::Animate() {
  const Vec3 p = transform().position();
  TweenParams tp;
  tp.ease = Ease::Linear;
  tp.loop = LoopMode::Restart;
  // Each pass starts where it arrived, dips and comes back, so the restart is seamless.
  world().tweens().path(gameObject(), {p, {p.x, p.y - kDip, p.z}, p}, 1.0f, tp);
  startSequence(expire(), "Animate");
}

Sequence Diamond_Bonus_Block::expire() {
  co_await wait(kLifeAfterRise);
  world().destroy(gameObject());
}

}  // namespace hq
