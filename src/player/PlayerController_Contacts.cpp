// What the player's body touches: enemies, pickups, traps, checkpoints, pipes, the balloon, the clouds exit
// and the finish flag. Every contact is recognised by the other object's tag.
#include <cmath>
#include <string>

#include "enemies/EnemyControllerBase.h"
#include "flow/Prefs.h"
#include "flow/StaticStrings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRenderer.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/Score.h"
#include "registry/Tags.h"

namespace hq {
namespace {

GameEvents& events() { return GameEvents::Instance(); }

void addScore(int points) { events().addScore(points); }

void showButtonDown(bool show) { events().pipeHint(show); }

// Where a pipe or the pole stands: the middle of its trigger box, whatever the object's anchor.
float centreX(const Collider2D& c) {
  const Rect r = c.bounds();
  return r.x + r.w / 2;
}

TweenParams linear() {
  TweenParams p;
  p.ease = Ease::Linear;
  return p;
}

// The floating bonus text over the pole; made here when the scene has none.
TextRenderer* finishScoreText(World& w, float x) {
  GameObject* o = w.find("FinishScoreText");
  if (!o) {
    o = &w.createObject("FinishScoreText");
    o->transform().setPosition({x, 0, 0});
    auto* t = o->addComponent<TextRenderer>();
    t->size = 0.9f;
    t->bold = true;
    t->outline = 2;
    t->sortingLayer = "Foreground";
  }
  return o->getComponent<TextRenderer>();
}

}  // namespace

// ---- body contacts --------------------------------------------------------------------------

void PlayerController::TriggerEnter2D(Collider2D& other) {
  if (isDead) return;
  GameManager& gm = GameManager::Instance();
  GameObject& o = other.gameObject();
  if (other.compareTag(Tags::Enemy)) {
    if (auto* e = o.getComponent<EnemyControllerBase>()) EnemyContact(*e);
  } else if (other.compareTag(Tags::Diamond)) {
    addScore(Score::Diamond);
    if (DiamondClip) {
      // A one-shot source where the listener is, so it sounds at full level.
      Vec3 at = transform().position();
      if (Camera* cam = Camera::main()) at = cam->transform().position();
      GameObject& s = world().createObject("One shot audio");
      s.transform().setPosition(at);
      auto* src = s.addComponent<AudioSource>();
      src->clip = DiamondClip.get();
      src->play();
      world().destroy(s, DiamondClip.length());
    }
    world().destroy(o);
  } else if (other.compareTag(Tags::Mushroom)) {
    addScore(Score::Mushroom);
    world().destroy(o);
    IncreaseLife();
  } else if (other.compareTag(Tags::Shield)) {
    addScore(Score::Star);
    world().destroy(o);
    StartProtectedByStar(0);
  } else if (other.compareTag(Tags::Coin)) {
    events().sound(SoundId::Coin);
    events().addCoins(1);
    addScore(Score::Coin);
    ++gm.coinCollect;
    world().destroy(o);
  } else if (other.compareTag(Tags::Trap)) {
    collidesWithTrap = true;
  } else if (other.compareTag(Tags::Checkpoint)) {
    CheckpointContact(other);
  } else if (other.compareTag(Tags::BonusEnter)) {
    collidesWithBonusEnter = true;
    bonusEnterXPos = centreX(other);
    showButtonDown(true);
  } else if (other.compareTag(Tags::BonusExit)) {
    collidesWithBonusExit = true;
    bonusEnterXPos = centreX(other);
    showButtonDown(true);
  } else if (other.compareTag(Tags::BonusCloudsExit)) {
    ExitBonusBase(gm.bonusCloudsSpawn.x, gm.bonusCloudsSpawn.y);
  } else if (other.compareTag(Tags::BonusBaloon)) {
    BaloonRide(o);
  } else if (other.compareTag(Tags::FinishFlag)) {
    if (!levelFinished) FinishFlagContact(other);
  }
}

void PlayerController::TriggerExit2D(Collider2D& other) {
  if (other.compareTag(Tags::Trap)) {
    collidesWithTrap = false;
  } else if (other.compareTag(Tags::BonusEnter)) {
    collidesWithBonusEnter = false;
    showButtonDown(false);
  } else if (other.compareTag(Tags::BonusExit)) {
    collidesWithBonusExit = false;
    showButtonDown(false);
  }
}

// Both objects stand on their feet, so their origins never come close when one lands on the other.
// The test therefore measures from the player's feet to the top middle of the other's box: closer than
// half of the two widths means the player is coming down on it, not touching its side. A fast fall can
// carry the feet past a low enemy's top and onto the ground within one physics step, so the feet where
// the step began count as well.
bool PlayerController::isOverOtherObject(const GameObject& other) const {
  const BoxCollider2D* mine = coll.get();
  const BoxCollider2D* theirs = other.getComponent<BoxCollider2D>();
  if (!mine || !theirs) return false;
  const Rect a = mine->bounds();
  const Rect b = theirs->bounds();
  const float reach = mine->size().x / 2 + theirs->size().x / 2;
  auto near = [&](Vec2 feet) { return std::hypot(feet.x - (b.x + b.w / 2), feet.y - (b.y + b.h)) < reach; };
  const Vec2 feet{a.x + a.w / 2, a.y};
  if (near(feet)) return true;
  return near(feet - stepMotion());
}

bool PlayerController::cameDown() const { return isFalling() || stepMotion().y < 0; }

Vec2 PlayerController::stepMotion() const {
  const Rigidbody2D* r = rigid.get();
  if (!r) return {};
  return r->interpolatedPosition(1) - r->interpolatedPosition(0);
}

void PlayerController::UpdateScoreTextAlpha(float value) {
  if (GameObject* o = ScoreText.get())
    if (auto* t = o->getComponent<TextRenderer>()) t->color = {1, 1, 1, value};
}

// ---- enemies --------------------------------------------------------------------------------

void PlayerController::EnemyContact(EnemyControllerBase& e) {
  if (isProtectedByStar) {
    if (e.isDead()) return;
    if (e.decreaseLifeWhenCollidedWithPlayer) {
      if (e.DestroyImmediatelyAfterDie)
        e.DisableEnemy();
      else
        e.DecreaseLife();
    }
    if (e.isKillableWhenPlayerProtectedByStar) {
      if (e.isBoss)
        e.DecreaseLife();
      else
        e.DieFlipVertical();
    }
    return;
  }
  if (e.isDead() || e.GetProtected()) return;
  // A kicked shell flies away from the player.
  const bool kickLeft = transform().position().x >= e.transform().position().x;
  if (cameDown() && isOverOtherObject(e.gameObject())) {
    if (e.canSlide && e.isPaused()) {
      e.Slide(kickLeft);
      JumpEnemy();
    } else if (e.canSlide && e.GetSliding()) {
      e.StopMovement();
      e.ResumeMovementInvoke();
      JumpEnemy();
    } else {
      if (e.GetProtected()) return;
      if (e.isKillable && e.isKillableByStomp) {
        JumpEnemy();
        e.DecreaseLife();
      } else {
        if (e.decreaseLifeWhenCollidedWithPlayer) e.DecreaseLife();
        DecreaseLife();
      }
    }
    return;
  }
  if (e.canSlide && e.isPaused()) {
    events().sound(SoundId::EnemyStomp);
    e.Slide(kickLeft);
    return;
  }
  if (isProtected) return;
  if (e.decreaseLifeWhenCollidedWithPlayer) {
    if (e.DestroyImmediatelyAfterDie)
      e.DisableEnemy();
    else
      e.DecreaseLife();
  }
  DecreaseLife();
}

// ---- checkpoint -----------------------------------------------------------------------------

void PlayerController::CheckpointContact(Collider2D& checkpoint) {
  GameManager& gm = GameManager::Instance();
  const Vec3 at = checkpoint.transform().position();
  gm.checkpointPosition = {at.x, at.y};
  gm.checkpointReached = true;
  gm.checkpointMaxMapBounds = gm.mapBoundsMax;
  gm.checkpointMapBoundsMin = gm.mapBoundsMin;
  gm.checkpointExitedBonus = exitedBonus;
  gm.checkpointIsSwimming = isSwimming;
  gm.checkpointMovementVelocity = moveVelocity;
  gm.checkpointScore = gm.score;
  events().checkpoint();  // the scenery and the music keep their own snapshot
  // Each checkpoint fires once.
  checkpoint.setEnabled(false);
  Prefs::store().setInt(StaticStrings::PrefsCoins, gm.coins);
  Prefs::store().flush();
}

// ---- balloon to the clouds ------------------------------------------------------------------

void PlayerController::BaloonRide(GameObject& balloon) {
  Flip(false);
  SetJumpFrame();
  setVelocity({0, 0});
  walkActivated = false;
  isEnteringBonus = true;
  if (Rigidbody2D* r = rigid.get()) r->setBodyType(BodyType::Kinematic);
  const Vec3 b = balloon.transform().position();
  const Vec2 hang = lifes == 1 ? Vec2{-0.9f, -2.48f} : Vec2{-1.16f, -2.8f};
  transform().setPosition({b.x + hang.x, b.y + hang.y, 0});
  events().sound(SoundId::Balloon);
  TweenParams up = linear();
  up.onComplete = "MoveToClouds";
  world().tweens().moveY(gameObject(), 14, 2, up);
  // The balloon keeps its distance above the player as both rise.
  const float playerY = transform().position().y;
  world().tweens().moveY(balloon, b.y - playerY + 14, 2, linear());
}

// ---- finish flag ----------------------------------------------------------------------------

void PlayerController::FinishFlagContact(Collider2D& flag) {
  GameManager& gm = GameManager::Instance();
  events().muteMusic(true);
  events().sound(SoundId::FlagDown);
  const float playerY = transform().position().y;
  const float poleX = centreX(flag);
  const float h = playerY - flag.transform().position().y + 7;
  const int bonus = Score::flagPoints(h);
  gm.score += bonus;

  if (TextRenderer* t = finishScoreText(world(), poleX)) {
    GameObject& text = t->gameObject();
    ScoreText = Ref<GameObject>(&text);
    t->text = std::to_string(bonus);
    t->color = Color::white();
    const Vec3 p = text.transform().position();
    text.transform().setPosition({p.x, playerY + 3, 0});
    world().tweens().moveY(text, playerY + 7, 1, linear());
    TweenParams fade = linear();
    fade.delay = 1;
    fade.onUpdate = [self = Ref<PlayerController>(this)](float v) {
      if (PlayerController* pc = self.get()) pc->UpdateScoreTextAlpha(v);
    };
    world().tweens().value(text, 1, 0, 0.3f, fade);
  }
  flagObject = Ref<GameObject>(world().find("WavingFlag"));
  LevelFinish(poleX);
}

}  // namespace hq
