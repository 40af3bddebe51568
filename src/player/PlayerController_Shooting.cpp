// The player's shots: one fireball per press of the fire button, free with the fire power and paid
// for with coins without it.
#include "platform/core/World.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {
constexpr const PlayerTuning& kT = kPlayerTuning;
}  // namespace

void PlayerController::Shot() {
  if (!canShotNow || isEnteringBonus || growingUp || isDead) return;
  GameManager& gm = GameManager::Instance();
  GameEvents& events = GameEvents::Instance();
  if (!canShot) {
    if (gm.coins < kShotPrice) {
      events.notEnoughCoins();
      events.sound(SoundId::HitBlock);  // the dull bump of a button that will not go
      return;
    }
    events.setCoins(gm.coins - kShotPrice);
    Prefs::store().setInt(StaticStrings::PrefsCoins, gm.coins);
  }
  events.sound(SoundId::Shot);
  canShotNow = false;
  // The muzzle sits at the right hand whichever way the player faces.
  const Vec3 p = transform().position();
  world().instantiate(BulletPrefab, {p.x + kT.muzzleOffset.x, p.y + kT.muzzleOffset.y, 0});
  if (!isSwimming) {
    CancelWalkAnimation();
    cancelInvoke("IdleAnimation");
    setRendererSprite(shotFrames, 0);
    invoke("resumeAfterShot", kT.shotFrameTime);
  }
}

void PlayerController::resumeAfterShot() {
  if (walkActivated) {
    if (feetContact == 0)
      SetJumpFrame();
    else
      ResumeWalkAnimation();
  } else if (feetContact == 0) {
    SetJumpFrame();
  } else if (!isDead) {
    IdleAnimation();
  }
}

}  // namespace hq
