#include "enemies/EnemyFish.h"

#include "platform/core/World.h"
#include "registry/GameManager.h"

namespace hq {
namespace {

// How far inside the bonus area a fish swims before it is gone: the left wall is about here.
constexpr float kGoneInsideArea = 4.f;

}  // namespace

void EnemyFish::awake() { baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>()); }

void EnemyFish::update() {
  const EnemyControllerBase* base = baseScript.get();
  if (!base || !base->started) return;
  if (transform().position().x <= GameManager::Instance().bonusMapPosition + kGoneInsideArea)
    world().destroy(gameObject());
}

void addFishMotion(GameObject& fish) { fish.addComponent<EnemyFish>(); }

}  // namespace hq
