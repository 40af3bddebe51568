#include "enemies/EnemyOctopus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "registry/GameManager.h"
#include "registry/WorldFrame.h"

namespace hq {
namespace {

// Each frame of a fall keeps this share of the speed: it drifts down instead of dropping.
constexpr float kFallDamping = 0.9f;
// A sideways speed that is as good as none, signed by the way the player faces.
constexpr float kDriftSpeed = 0.000001f;
// How far it sinks after a spring before it may spring again.
constexpr float kSinkBeforeSpring = 1.5625f;
// Springs stop short of the top of the view and always happen near its bottom.
constexpr float kHighestSpringShare = 0.75f;
// Horizontal aim: the full speed from this far away.
constexpr float kAimDistance = 7.8125f;
constexpr float kAimSpeed = 11.f;
constexpr float kSpringSpeed = 21.f;

float orthographicSize() {
  const Camera* cam = Camera::main();
  return cam ? cam->orthographicSize() : WorldFrame::kOrthographicSize;
}

bool playerFacesRight(const GameObject& p) { return p.transform().rotation().y == 1.f; }

}  // namespace

void EnemyOctopus::awake() {
  baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>());
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  render = Ref<SpriteRenderer>(gameObject().getComponentInChildren<SpriteRenderer>(true));
  player = GameManager::Instance().player;
  GameEvents::Instance().listen(*this, liveness());
}

void EnemyOctopus::update() {
  if (Time::timeScale() == 0) return;
  const EnemyControllerBase* base = baseScript.get();
  Rigidbody2D* body = rigid.get();
  if (!base || !body || base->lifes < 1 || !base->started) return;
  if (!player) player = GameManager::Instance().player;
  if (!started) {
    started = true;
    body->setBodyType(BodyType::Dynamic);
    return;
  }
  const GameObject* target = player.get();
  if (!target) return;
  if (body->velocity().y < 0) sink(*body, *target);
  const float y = transform().position().y;
  const float top = kHighestSpringShare * orthographicSize();
  const bool below = y < target->transform().position().y && y < top && canJump;
  if (below || y < -top) spring(*body, *target);
}

void EnemyOctopus::sink(Rigidbody2D& body, const GameObject& target) {
  const float y = transform().position().y;
  if (render && render->sprite == spr2) {
    posFall = y;
    render->sprite = spr1;
  }
  body.setVelocity({playerFacesRight(target) ? kDriftSpeed : -kDriftSpeed, kFallDamping * body.velocity().y});
  if (posFall - y > kSinkBeforeSpring) canJump = true;
}

void EnemyOctopus::spring(Rigidbody2D& body, const GameObject& target) {
  if (exitedBonus) return;
  const float px = target.transform().position().x, x = transform().position().x;
  const float d = std::min(std::fabs(px - x), kAimDistance);
  const float h = d * kAimSpeed / kAimDistance;
  body.setVelocity({x >= px ? -h : h, kSpringSpeed});
  if (render) render->sprite = spr2;
  canJump = false;
}

void addOctopusMotion(GameObject& octopus) { octopus.addComponent<EnemyOctopus>(); }

}  // namespace hq
