// What the player's body touches: enemies, pickups, traps, checkpoints, pipes, the balloon, the clouds exit
// and the finish flag. Every contact is recognised by the other object's tag.
#include <cmath>
#include <string>

#include "enemies/EnemyControllerBase.h"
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
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

constexpr const PlayerTuning& kT = kPlayerTuning;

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
    t->size = kT.bonusTextSize;
    t->bold = true;
    t->outline = kT.bonusTextOutline;
    t->sortingLayer = "Foreground";
  }
  return o->getComponent<TextRenderer>();
}

}  // namespace

// ---- body contacts --------------------------------------------------------------------------

// One handler per tag: what touching an object with that tag does to the player.
struct PlayerController::Contacts {
  using Handler = void (*)(PlayerController&, Collider2D&);
  struct Rule {
    const char* tag;
    Handler handle;
  };

  static void enemy(PlayerController& pc, Collider2D& other) {
    if (auto* e = other.gameObject().getComponent<EnemyControllerBase>()) pc.EnemyContact(*e);
  }
  static void diamond(PlayerController& pc, Collider2D& other) {
    addScore(Score::Diamond);
    if (pc.DiamondClip) {
      // A one-shot source where the listener is, so it sounds at full level.
      Vec3 at = pc.transform().position();
      if (Camera* cam = Camera::main()) at = cam->transform().position();
      GameObject& s = pc.world().createObject("One shot audio");
      s.transform().setPosition(at);
      auto* src = s.addComponent<AudioSource>();
      src->clip = pc.DiamondClip.get();
      src->play();
      pc.world().destroy(s, pc.DiamondClip.length());
    }
    pc.world().destroy(other.gameObject());
  }
  static void mushroom(PlayerController& pc, Collider2D& other) {
    addScore(Score::Mushroom);
    pc.world().destroy(other.gameObject());
    pc.IncreaseLife();
  }
  static void shield(PlayerController& pc, Collider2D& other) {
    addScore(Score::Star);
    pc.world().destroy(other.gameObject());
    pc.StartProtectedByStar(0);
  }
  static void coin(PlayerController& pc, Collider2D& other) {
    events().sound(SoundId::Coin);
    events().addCoins(1);
    addScore(Score::Coin);
    ++GameManager::Instance().coinCollect;
    pc.world().destroy(other.gameObject());
  }
  static void trapEnter(PlayerController& pc, Collider2D&) { pc.collidesWithTrap = true; }
  static void checkpoint(PlayerController& pc, Collider2D& other) { pc.CheckpointContact(other); }
  static void pipeEnter(PlayerController& pc, Collider2D& other) {
    pc.collidesWithBonusEnter = true;
    pc.bonusEnterXPos = centreX(other);
    showButtonDown(true);
  }
  static void pipeExit(PlayerController& pc, Collider2D& other) {
    pc.collidesWithBonusExit = true;
    pc.bonusEnterXPos = centreX(other);
    showButtonDown(true);
  }
  static void cloudsExit(PlayerController& pc, Collider2D&) {
    const Vec2 spawn = GameManager::Instance().bonusCloudsSpawn;
    pc.ExitBonusBase(spawn.x, spawn.y);
  }
  static void balloon(PlayerController& pc, Collider2D& other) { pc.BaloonRide(other.gameObject()); }
  static void finishFlag(PlayerController& pc, Collider2D& other) {
    if (!pc.levelFinished) pc.FinishFlagContact(other);
  }

  static void trapLeft(PlayerController& pc, Collider2D&) { pc.collidesWithTrap = false; }
  static void pipeEnterLeft(PlayerController& pc, Collider2D&) {
    pc.collidesWithBonusEnter = false;
    showButtonDown(false);
  }
  static void pipeExitLeft(PlayerController& pc, Collider2D&) {
    pc.collidesWithBonusExit = false;
    showButtonDown(false);
  }

  static const Rule started[12];
  static const Rule ended[3];

  template <size_t N>
  static void dispatch(const Rule (&rules)[N], PlayerController& pc, Collider2D& other) {
    for (const Rule& r : rules)
      if (other.compareTag(r.tag)) {
        r.handle(pc, other);
        return;
      }
  }
};

// Contacts that start. An object carries one tag, so at most one row applies; the first match wins.
const PlayerController::Contacts::Rule PlayerController::Contacts::started[12] = {
    {Tags::Enemy, &enemy},
    {Tags::Diamond, &diamond},
    {Tags::Mushroom, &mushroom},
    {Tags::Shield, &shield},
    {Tags::Coin, &coin},
    {Tags::Trap, &trapEnter},
    {Tags::Checkpoint, &checkpoint},
    {Tags::BonusEnter, &pipeEnter},
    {Tags::BonusExit, &pipeExit},
    {Tags::BonusCloudsExit, &cloudsExit},
    {Tags::BonusBaloon, &balloon},
    {Tags::FinishFlag, &finishFlag},
};

// Contacts that end: only the ones the player keeps a flag for.
const PlayerController::Contacts::Rule PlayerController::Contacts::ended[3] = {
    {Tags::Trap, &trapLeft},
    {Tags::BonusEnter, &pipeEnterLeft},
    {Tags::BonusExit, &pipeExitLeft},
};

void PlayerController::TriggerEnter2D(Collider2D& other) {
  if (isDead) return;
  Contacts::dispatch(Contacts::started, *this, other);
}

// Runs while dead too: a flag must drop when its contact ends whatever happens.
void PlayerController::TriggerExit2D(Collider2D& other) { Contacts::dispatch(Contacts::ended, *this, other); }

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
  const Vec2 hang = lifes == 1 ? kT.balloonHangSmall : kT.balloonHangBig;
  transform().setPosition({b.x + hang.x, b.y + hang.y, 0});
  events().sound(SoundId::Balloon);
  TweenParams up = linear();
  up.onComplete = "MoveToClouds";
  world().tweens().moveY(gameObject(), kT.balloonRise, kT.balloonRiseTime, up);
  // The balloon keeps its distance above the player as both rise.
  const float playerY = transform().position().y;
  world().tweens().moveY(balloon, b.y - playerY + kT.balloonRise, kT.balloonRiseTime, linear());
}

// ---- finish flag ----------------------------------------------------------------------------

void PlayerController::FinishFlagContact(Collider2D& flag) {
  GameManager& gm = GameManager::Instance();
  events().muteMusic(true);
  events().sound(SoundId::FlagDown);
  const float playerY = transform().position().y;
  const float poleX = centreX(flag);
  const float h = playerY - flag.transform().position().y + kT.flagHeightBase;
  const int bonus = Score::flagPoints(h);
  gm.score += bonus;

  if (TextRenderer* t = finishScoreText(world(), poleX)) {
    GameObject& text = t->gameObject();
    ScoreText = Ref<GameObject>(&text);
    t->text = std::to_string(bonus);
    t->color = Color::white();
    const Vec3 p = text.transform().position();
    text.transform().setPosition({p.x, playerY + kT.bonusTextStart, 0});
    world().tweens().moveY(text, playerY + kT.bonusTextRise, kT.bonusTextRiseTime, linear());
    TweenParams fade = linear();
    fade.delay = kT.bonusTextFadeDelay;
    fade.onUpdate = [self = Ref<PlayerController>(this)](float v) {
      if (PlayerController* pc = self.get()) pc->UpdateScoreTextAlpha(v);
    };
    world().tweens().value(text, 1, 0, kT.bonusTextFadeTime, fade);
  }
  flagObject = Ref<GameObject>(world().find("WavingFlag"));
  LevelFinish(poleX);
}

}  // namespace hq
