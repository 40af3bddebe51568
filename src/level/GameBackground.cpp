/*
 * Dresses a level in its scenery and keeps that scenery moving with the camera. On awake
 * GameBackground turns the level number into a look, remembers it as the normal one and draws it;
 * game events then swap in a bonus look, restore the normal one or bring back the look held at the
 * checkpoint. BackgroundMovingController measures the camera's step in lateUpdate and passes it to
 * the texture and object layers through Move, while BackgroundSpriteMove watches the camera by
 * itself.
 */
#include "level/GameBackground.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "registry/GameManager.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

// Every tenth level is a castle; the others take their world's look, twenty levels to a world.
constexpr int kCastleEvery = 10;
constexpr int kLevelsPerWorld = 20;

}  // namespace

// The castle test comes first, so level 20 gives 4 and not 0, while 21 gives 1 and 45 gives 2.
int GameBackground::LookForLevel(int level) {
  if (level % kCastleEvery == 0) return 4;
  if (level <= kLevelsPerWorld) return 0;
  if (level <= 2 * kLevelsPerWorld) return 1;
  if (level <= 3 * kLevelsPerWorld) return 2;
  if (level <= StaticStrings::LevelsCount) return 3;
  return -1;
}

void GameBackground::awake() {
  const int look = LookForLevel(GameManager::Instance().CurrentLevel);
  const Pair* looks[] = {&world1, &world2, &world3, &world4, &castle};
  // With a look of -1 the sprites set beforehand stay, and they become the normal look below.
  if (look >= 0) {
    back1 = (*looks[look])[0];
    back2 = (*looks[look])[1];
    sky = skies[static_cast<size_t>(look)];
  }
  normalBack1 = back1;
  normalBack2 = back2;
  normalSky = sky;
  draw();
  GameEvents::Instance().listen(*this, liveness());
}

void GameBackground::onDestroy() { GameEvents::Instance().forget(*this); }

void GameBackground::onCheckpoint() { GameManager::Instance().checkpointBackground = GetSprites(); }

void GameBackground::onRevive() {
  const GameManager& gm = GameManager::Instance();
  const Pair& snap = gm.checkpointBackground;
  // When neither sprite of the snapshot is valid there is no look to return to, so the current one
  // stays.
  if (!snap[0].valid() && !snap[1].valid()) return;
  if (GetSprites() == snap) return;
  // Known looks are matched first because they bring their sky along; a plain SetSprites changes
  // the pair and leaves the sky alone.
  if (snap == Pair{normalBack1, normalBack2}) {
    resetBackground();
    return;
  }
  const auto type = gm.BonusLevelType;
  const Pair& bonus = type == Enums::BonusLevelType::Underground ? bonus1
                      : type == Enums::BonusLevelType::Clouds    ? bonus2
                                                                 : bonus3;
  if (snap == bonus)
    setBonusBackground(type);
  else
    SetSprites(snap);
}

void GameBackground::setBonusBackground(Enums::BonusLevelType type) {
  // The look in view is saved before the swap, as resetBackground restores from these three
  // fields.
  normalBack1 = back1;
  normalBack2 = back2;
  normalSky = sky;
  switch (type) {
    case Enums::BonusLevelType::Underground:
      back1 = bonus1[0];
      back2 = bonus1[1];
      sky = bonusSkies[0];
      break;
    case Enums::BonusLevelType::Water:
      back1 = bonus3[0];
      back2 = bonus3[1];
      sky = bonusSkies[2];
      break;
    case Enums::BonusLevelType::Clouds:
      back1 = bonus2[0];
      back2 = bonus2[1];
      sky = bonusSkies[1];
      break;
  }
  draw();
}

void GameBackground::resetBackground() {
  back1 = normalBack1;
  back2 = normalBack2;
  sky = normalSky;
  draw();
}

void GameBackground::SetSprites(const Pair& backs) {
  back1 = backs[0];
  back2 = backs[1];
  draw();
}

void GameBackground::draw() {
  // Scenery layers repeat far enough either way that the scroll never shows their ends.
  constexpr float kSpan = 2000.f;
  auto show = [](SpriteRenderer* r, const Sprite& s, bool repeat) {
    if (!r) return;
    r->sprite = s;
    if (repeat) r->size = {kSpan, s.worldSize().y};
  };
  show(background.get(), back1, true);
  show(foreground.get(), back2, true);
  show(skyRenderer.get(), sky, false);  // the sky keeps its own size and scrolls by texture offset
}

void BackgroundSpriteMove::awake() {
  if (!cam) cam = Ref<Camera>(Camera::main());
  if (auto* r = getComponent<SpriteRenderer>()) sizeX = r->sprite.worldSize().x * transform().localScale().x;
}

void BackgroundSpriteMove::lateUpdate() {
  if (Time::timeScale() == 0 || !cam || !secondBack) return;
  const Vec3 p = transform().position();
  const float d = cam->transform().position().x - p.x;
  if (std::fabs(d) <= sizeX) return;
  const float sx = secondBack->transform().position().x;
  // The piece lands beyond its neighbour on the camera's side, pulled back by 0.0625 so that it
  // does not sit a full sizeXSecond away: with the neighbour at 20 and sizeXSecond 20, it goes to
  // 39.9375 or 0.0625.
  const float x = d > 0 ? sx + sizeXSecond - 0.0625f : sx - sizeXSecond + 0.0625f;
  transform().setPosition({x, p.y, p.z});
}

void BaseBackgroundMoving::awake() {
  if (!mat) mat = Ref<SpriteRenderer>(getComponent<SpriteRenderer>());
  if (mat) offset = mat->textureOffset;
}

void BaseBackgroundMoving::Move(Vec2 d) {
  offset.x += d.x * speed;
  // Keeps only the fraction, so 1.2 becomes 0.2 and -0.25 becomes 0.75, and the offset stays small
  // however far the camera travels.
  offset.x -= std::floor(offset.x);
  if (offset.x >= 1.f) offset.x = 0;  // a tiny negative wraps to exactly 1 in float
  if (mat) mat->textureOffset = {offset.x, offset.y};
}

void ObjectMoveWithBackground::Move(Vec2 d) {
  transform().setPosition(transform().position() + Vec3{speed * d.x, speed * d.y, 0});
}

void BackgroundMovingController::awake() {
  if (!mainCam) mainCam = Ref<Camera>(Camera::main());
}

void BackgroundMovingController::start() {
  // Without this first position, the first distance would include the camera's whole way from the
  // initial currentPos.
  if (mainCam) currentPos = mainCam->transform().position().xy();
}

void BackgroundMovingController::lateUpdate() {
  if (!mainCam) return;
  const Vec2 p = mainCam->transform().position().xy();
  distance = p - currentPos;
  currentPos = p;
  for (auto& b : bgs)
    if (b) b->Move(distance);
  for (auto& o : obj)
    if (o) o->Move(distance);
}

}  // namespace hq
