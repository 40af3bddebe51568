/*
 * Moves one spider up and down. update starts the first climb once the controller has woken it,
 * and moveUp and moveDown then call each other through the tween completions. The web is a child
 * object with a trigger strip for shots; cutting it only takes a life, and update drops the spider
 * when it sees the count fall to 1 or 0.
 */
#include "enemies/EnemySpider.h"

#include <algorithm>

#include "platform/app/Random.h"
#include "platform/core/World.h"
#include "registry/PlayerShot.h"
#include "registry/Tags.h"

namespace hq {
namespace {

constexpr float kHighShare = 0.75f;
constexpr float kTimeMin = 1.f;
constexpr float kTimeSpreadMin = 1.f;
constexpr float kTimeSpreadMax = 2.f;
// The cuttable part of the silk: a thin strip reaching far above the view whatever the spider's height.
constexpr float kSilkWidth = 0.3f;
constexpr float kSilkReach = 24.f;

}  // namespace

// Taken at the first frame, after the loader has placed it.
void EnemySpider::start() {
  fetchParts();
  initY = transform().position().y;
  moveTo = kHighShare * orthographicSize();
  // The spread is added to the minimum, so a leg takes between 1 + 1 = 2 and 1 + 2 = 3 seconds.
  time = kTimeMin + Random::range(kTimeSpreadMin, kTimeSpreadMax);
}

void EnemySpider::update() {
  if (standingStill()) return;
  const EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started && base->Started() && base->lifes > 1) {
    started = true;
    moveUp();
  }
  if (!disabledWeb && (base->lifes == 1 || base->lifes == 0)) dropWeb();
}

// The web is switched off, not destroyed: destroying it would run its onDestroy and take another
// life. The tweens stop before the body turns dynamic, or a running leg would go on setting the
// height during the fall.
void EnemySpider::dropWeb() {
  disabledWeb = true;
  if (GameObject* web = spiderWeb.get()) web->setActive(false);
  stopTweens();
  if (auto* body = getComponent<Rigidbody2D>()) body->setBodyType(BodyType::Dynamic);
}

void EnemySpider::moveUp() {
  tweenY(moveTo, time, delayInit, "moveDown");
  // The first climb waits the initial delayInit, 0 by default; later ones wait `delay`.
  delayInit = delay;
}

void EnemySpider::moveDown() { tweenY(initY, time, 0, "moveUp"); }

void EnemySpider::lateUpdate() {
  GameObject* web = spiderWeb.get();
  if (!web || !web->activeInHierarchy()) return;
  Transform* silk = web->transform().find("Silk");
  const auto* r = silk ? silk->gameObject().getComponent<SpriteRenderer>() : nullptr;
  if (!r || r->sprite.worldSize().y <= 0) return;
  // With a view size of 5 and the web at y 2 the silk is 3 long, so a picture 0.5 high is scaled
  // by 6. Above the view the length stays 0 instead of turning negative.
  const float length = std::max(0.f, orthographicSize() - web->transform().position().y);
  silk->setLocalScale({1, length / r->sprite.worldSize().y, 1});
}

void EnemySpider::dressSilk(const Sprite& picture, int orderInLayer) {
  GameObject* web = spiderWeb.get();
  Transform* silk = web ? web->transform().find("Silk") : nullptr;
  if (auto* r = silk ? silk->gameObject().getComponent<SpriteRenderer>() : nullptr) {
    r->sprite = picture;
    r->orderInLayer = orderInLayer;
  }
}

void EnemySpiderWeb::onTriggerEnter2D(Collider2D& other) {
  if (!other.compareTag(Tags::Bullet)) return;
  PlayerShot* shot = other.gameObject().getComponent<PlayerShot>();
  if (!shot || !shot->canHit()) return;
  shot->spend();
  world().destroy(gameObject());
}

void EnemySpiderWeb::onDestroy() {
  // The web goes down with its spider too: then there is no life left to take.
  GameObject* spider = mainSpider.get();
  if (!spider || spider->isDestroyed()) return;
  if (auto* base = spider->getComponent<EnemyControllerBase>()) base->DecreaseLife();
}

void addSpiderMotion(GameObject& spider) {
  auto* s = spider.addComponent<EnemySpider>();
  const auto* solid = spider.getComponent<BoxCollider2D>();
  const float top = solid ? solid->offset().y + solid->size().y / 2 : 0.f;
  GameObject& web = spider.world().createObject("Web", &spider.transform());
  web.layer = 0;  // met by the player's shots, like the trigger companion
  web.transform().setLocalPosition({0, top, 0});
  auto* strip = web.addComponent<BoxCollider2D>(Vec2{kSilkWidth, kSilkReach});
  // The box is centred on its offset, so half the reach puts its lower edge at the web's origin,
  // on top of the spider.
  strip->setOffset({0, kSilkReach / 2});
  strip->setTrigger(true);
  web.addComponent<EnemySpiderWeb>()->mainSpider = Ref<GameObject>(&spider);
  GameObject& silk = spider.world().createObject("Silk", &web.transform());
  silk.layer = spider.layer;
  silk.addComponent<SpriteRenderer>();
  s->spiderWeb = Ref<GameObject>(&web);
}

}  // namespace hq
