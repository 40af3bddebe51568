#include "enemies/EnemyChain.h"

#include "platform/app/Random.h"
#include "platform/core/Time.h"

namespace hq {
namespace {

// Each chain picks its own pace so neighbours drift out of step.
constexpr int kSlowest = 50;
constexpr int kFastestExcluded = 80;
constexpr float kEvenChance = 0.5f;
// The anchor bolt sits this far up the tile the map marks.
constexpr float kAnchorAboveFeet = 0.5f;
// The hurting box is a little narrower than the ball so a near miss stays a miss.
constexpr float kBoxWidth = 0.7f;

}  // namespace

void EnemyChain::awake() {
  baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>());
  if (StaticSpeed) return;
  direction = Random::value() < kEvenChance ? -1 : 1;
  rotateAngle = static_cast<float>(Random::rangeInt(kSlowest, kFastestExcluded));
}

// Placed by its feet like every enemy; the anchor bolt is in the middle of the marked tile.
void EnemyChain::start() {
  const Vec3 p = transform().position();
  transform().setPosition({p.x, p.y + kAnchorAboveFeet, p.z});
}

void EnemyChain::update() {
  if (Time::timeScale() == 0) return;
  const EnemyControllerBase* base = baseScript.get();
  if (!base || !base->started) return;
  const float z = transform().rotation().zDegrees() - rotateAngle * static_cast<float>(direction) * Time::deltaTime();
  transform().setRotation(Quat::euler(0, 0, z));
}

void addChainMotion(GameObject& chain) {
  chain.addComponent<EnemyChain>();
  auto* box = chain.getComponent<BoxCollider2D>();
  const SpriteRenderer* r = chain.getComponentInChildren<SpriteRenderer>(true);
  if (!box || !r) return;
  // The picture's pivot is the anchor: put it on the object's origin, which is what turns.
  r->transform().setLocalPosition({0, 0, 0});
  const Sprite& s = r->sprite;
  const float length = s.worldSize().y * (1.f - s.pivot.y);
  box->setSize({kBoxWidth, length});
  box->setOffset({0, length / 2});
  box->setTrigger(true);  // nothing stands on a turning chain
}

}  // namespace hq
