#include "enemies/EnemyStone.h"

#include <cmath>

#include "enemies/EnemyControllerBase.h"
#include "platform/render/Camera.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"

namespace hq {
namespace {

constexpr Vec2 kDropVelocity{0, -15.f};
constexpr float kCameraRangeFactor = 0.55f;

bool inView(const Transform& t) {
  const Camera* cam = Camera::main();
  if (!cam) return false;
  return std::fabs(cam->transform().position().x - t.position().x) <
         kCameraRangeFactor * GameManager::Instance().cameraWidth;
}

}  // namespace

void EnemyStone::awake() {
  if (inView(transform())) GameEvents::Instance().sound(SoundId::EnemyStone);
  if (auto* body = getComponent<Rigidbody2D>()) body->setVelocity(kDropVelocity);
}

void addStoneMotion(GameObject& stone) {
  stone.addComponent<EnemyStone>();
  // It never walks: with no walk frames the controller leaves its velocity alone when it wakes.
  if (auto* base = stone.getComponent<EnemyControllerBase>()) base->walkSprites.clear();
}

}  // namespace hq
