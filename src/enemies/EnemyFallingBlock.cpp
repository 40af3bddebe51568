#include "enemies/EnemyFallingBlock.h"

#include <cmath>

#include "platform/core/World.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/Tags.h"

namespace hq {
namespace {

constexpr Vec2 kDropImpulse{0, -20.f};
constexpr float kFallingAnimationSpeed = 0.1f;
constexpr int kGroundLayer = 0;

}  // namespace

void EnemyFallingBlock::awake() {
  render = Ref<SpriteRenderer>(gameObject().getComponentInChildren<SpriteRenderer>(true));
  baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>());
  rigid = Ref<Rigidbody2D>(getComponent<Rigidbody2D>());
  if (render) {
    feltDownSprite = render->sprite;
    if (fallDownSprite.valid()) render->sprite = fallDownSprite;
  }
}

// Height does not matter: it drops on a player right under it as well as one on a ledge above.
void EnemyFallingBlock::update() {
  if (started) return;
  const GameObject* player = GameManager::Instance().player.get();
  if (!player || std::fabs(transform().position().x - player->transform().position().x) > activateOnDistance) return;
  started = true;
  if (rigid) {
    rigid->setBodyType(BodyType::Dynamic);
    rigid->addForce(kDropImpulse, ForceMode::Impulse);
  }
  if (baseScript) baseScript->animationSpeed = kFallingAnimationSpeed;
}

void EnemyFallingBlock::onCollisionEnter2D(const Collision2D& c) {
  if (!c.gameObject || !c.gameObject->compareTag(Tags::Physics)) return;
  GameEvents::Instance().sound(SoundId::FallingBlock);
  if (render) render->sprite = feltDownSprite;
  if (baseScript) baseScript->StopMovement();
  if (rigid) rigid->setBodyType(BodyType::Static);
  if (GameObject* t = trigger.get()) world().destroy(*t);
  trigger = {};
  // From now on it is ground, and no enemy: the player's enemy contact ignores it.
  gameObject().tag = Tags::Physics;
  gameObject().layer = kGroundLayer;
  if (baseScript) baseScript->lifes = 0;
}

void addFallingBlockMotion(GameObject& block) {
  auto* b = block.addComponent<EnemyFallingBlock>();
  if (Transform* t = block.transform().find("Trigger")) b->trigger = Ref<GameObject>(&t->gameObject());
}

}  // namespace hq
