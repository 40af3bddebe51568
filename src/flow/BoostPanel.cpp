/*
 * Runs the boost offers, both before and during a level. A panel stops time, resets its offers and
 * reveals the first one due; using an offer, by coins or video, ends in CallbackVideo, which
 * starts the next offer's reveal and applies this boost. Since time stands still meanwhile, the
 * reveal runs on real time. StartGame closes the panel and sets play going.
 */
#include "flow/BoostPanel.h"

#include "flow/BasePopup.h"
#include "flow/GameDelegate.h"
#include "flow/GameMenusController.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "services/Ads.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

constexpr float kRevealSeconds = 1.f;  // real time
// The use button pops in from this scale when it is revealed.
constexpr float kRevealPopScale = 0.6f;
constexpr float kRevealPopSeconds = 0.15f;

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
GameMenusController* menus() { return GameManager::Instance().gameMenusController.get(); }
void showBanner() { PrimaryAds::Instance().ShowBanner(); }
void showBannerIngame() { PrimaryAds::Instance().ShowBannerIngame(); }

}  // namespace

// ---- one offer ------------------------------------------------------------------------------

void FrameItemBoost::onDisable() {
  // A reveal still waiting would otherwise bring the button up after the offer has left the
  // screen.
  stopSequence("Reveal");
  show(buttonUse, false);
}

void FrameItemBoost::Reset() {
  stopSequence("Reveal");
  showFlag = false;
  show(panelCheck, false);
  show(buttonUse, false);
  if (UiImage* img = imageItem.get()) img->sprite = spriteNormal;
}

void FrameItemBoost::ShowButtonUse() { startSequence(RevealLater(), "Reveal"); }

Sequence FrameItemBoost::RevealLater() {
  // Must be a real-time wait: the panels set the time scale to 0, where a scaled one would not
  // end.
  co_await waitRealtime(kRevealSeconds);
  showFlag = true;
  GameObject* b = buttonUse.get();
  if (!b) co_return;
  b->setActive(true);
  // The full scale is read before shrinking, as it is the tween's target: a button at scale 1
  // jumps to 0.6 and grows back to 1 in 0.15 seconds.
  const Vec3 s = b->transform().localScale();
  b->transform().setLocalScale(s * kRevealPopScale);
  TweenParams p;
  p.realtime = true;
  world().tweens().scale(*b, s, kRevealPopSeconds, p);
}

void FrameItemBoost::OnClickUse() {
  // The video may finish after this offer is gone, so the callback holds a Ref and does nothing
  // when it reads null.
  const Ref<FrameItemBoost> ref(this);
  if (!UsingCoin) {
    Context::PlayVideoAd("boost_item", [ref] {
      if (FrameItemBoost* f = ref.get()) f->CallbackVideo();
    });
    return;
  }
  GameManager& gm = GameManager::Instance();
  // Exactly the price is enough: 300 coins buy the boost and leave 0, while 299 bring up the
  // popup.
  if (gm.coins < kBoostPrice) {
    // Nothing is spent; the player is told why and may go for more.
    if (GameMenusController* m = menus()) m->ShowNotEnoughCoin();
    if (ConfirmPopup* popup = ConfirmPopup::Init())
      popup->ShowPopup(
          "NOT ENOUGH", "Do you want to get more?",
          [] {
            if (GameMenusController* m = menus()) m->ShowStoreGUI();
          },
          {}, "Go Shop", "No", {}, false, true);
    return;
  }
  const int balance = gm.coins - kBoostPrice;
  // The new balance goes to the running game, then to the saved settings, and is flushed before
  // the boost is given.
  GameEvents::Instance().setCoins(balance);
  Prefs::store().setInt(StaticStrings::PrefsCoins, balance);
  Prefs::store().flush();
  GameDelegate::onCoinChange(balance);
  CallbackVideo();
}

void FrameItemBoost::CallbackVideo() {
  if (FrameItemBoost* next = nextItem.get()) next->ShowButtonUse();
  ActiveItem();
}

void FrameItemBoost::ActiveItem() {
  SetActivedState();
  PlayerController* pc = GameManager::Instance().playerController.get();
  if (!pc) return;
  // Mushroom and bullet have the same effect, one more life; which of the two it amounts to
  // depends on the power the player already has.
  if (typeBoost == TypeBoost::STAR)
    pc->StartProtectedByStar(0);
  else
    pc->IncreaseLife();
}

void FrameItemBoost::SetActivedState() {
  // Stops a pending reveal, or it would show the use button again over the used look.
  stopSequence("Reveal");
  show(panelCheck, true);
  show(buttonUse, false);
  showFlag = false;
  if (UiImage* img = imageItem.get()) img->sprite = spriteActive;
}

// The check mark itself is the record of use, so Reset makes the offer unused by hiding it.
bool FrameItemBoost::used() const { return panelCheck && panelCheck->activeSelf(); }

// ---- before the level ------------------------------------------------------------------------

void PanelBoost2Controller::onEnable() {
  Time::setTimeScale(0);
  for (const Ref<FrameItemBoost>& i : items)
    if (FrameItemBoost* f = i.get()) f->Reset();
  // Only the first offer is started here; another appears when the one linking to it through
  // nextItem is used.
  if (!items.empty() && items[0]) items[0]->ShowButtonUse();
}

void PanelBoost2Controller::StartGame() {
  gameObject().setActive(false);
  // The shared start: time runs, the in-game banner, the HUD, the level timer and the music.
  if (GameMenusController* m = menus()) m->OnPreLevelStart();
}

// ---- during the level ------------------------------------------------------------------------

void PanelBoostIngame::onEnable() {
  showBanner();
  Time::setTimeScale(0);
  for (const Ref<FrameItemBoost>& i : items)
    if (FrameItemBoost* f = i.get()) f->Reset();
  if (items.size() < 2 || !items[0] || !items[1]) return;
  const PlayerController* pc = GameManager::Instance().playerController.get();
  // Without a player the power counts as 1, so the first offer is revealed.
  const int power = pc ? pc->GetLifesCount() : 1;
  if (power == 1) {
    items[0]->ShowButtonUse();
    return;
  }
  // SetActivedState changes only the look and gives no life. At power 2 the first offer shows as
  // used and the second is revealed; at 3 both show as used.
  items[0]->SetActivedState();
  if (power == 2)
    items[1]->ShowButtonUse();
  else
    items[1]->SetActivedState();
}

void PanelBoostIngame::StartGame() {
  gameObject().setActive(false);
  showBannerIngame();
  Time::setTimeScale(1);
  if (GameMenusController* m = menus()) m->ShowControlsGUI();
}

}  // namespace hq
