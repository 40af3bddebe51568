/*
 * Runs the small windows over the scenes: toasts, the rate and privacy dialogs, the layer that
 * carries dialogs between scenes, and the store panel. The dialogs' click methods hide their gui
 * object, and the rate dialog keeps its answer in Prefs. Web pages go through OpenUrlOrToast, so a
 * failure comes back as a toast. The store panel freezes time when enabled, follows the balance
 * through GameDelegate, and on closing decides whether play goes on.
 */
#include "flow/Dialogs.h"

#include "flow/GameDelegate.h"
#include "flow/GameMenusController.h"
#include "flow/GameMusicManager.h"
#include "flow/MenuPanels.h"
#include "platform/app/App.h"
#include "platform/app/Log.h"
#include "platform/app/UrlService.h"
#include "platform/core/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "registry/GameManager.h"
#include "services/Ads.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

using S = StaticStrings;

void setText(const Ref<UiText>& t, const std::string& s) {
  if (UiText* x = t.get()) x->text = s;
}
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

// ---- toast ------------------------------------------------------------------------------------

void ToastController::SetText(const std::string& txt) { setText(text, txt); }
void ToastController::Destroy() { world().destroy(gameObject()); }
void ToastController::start() { startSequence(Expire(), "Expire"); }

// The wait is on the real clock, because a panel may hold the time scale at 0 while the toast is
// up.
Sequence ToastController::Expire() {
  co_await waitRealtime(seconds);
  Destroy();
}

// Hands back the controller so the caller can still change seconds before the countdown starts.
// The result is null without a world, without the prefab, or when the prefab has no
// ToastController.
ToastController* ShowToast(const std::string& text) {
  World* w = World::current();
  if (!w) return nullptr;
  GameObject* o = w->instantiate("Popup/Toast", {});
  if (!o) return nullptr;
  // Like the dialog layer, a toast outlives the scene that raised it.
  w->dontDestroyOnLoad(*o);
  auto* t = o->getComponent<ToastController>();
  if (t) t->SetText(text);
  MenuPanels::add("Toast", *o);
  return t;
}

std::string StorePageUrl() { return "market://details?id=" + std::string(App::kIdentifier); }

void OpenUrlOrToast(const std::string& url) {
  switch (UrlService::open(url)) {
    case UrlService::Result::Opened:
      return;
    case UrlService::Result::NoHandler:
      ShowToast("No app here opens the store page");
      return;
    case UrlService::Result::Refused:
    case UrlService::Result::Failed:
      ShowToast("Could not open the page");
      return;
  }
}

// ---- rate dialog -------------------------------------------------------------------------------

void RateGUIController::awake() {
  setText(text, S::RateDialogText);
  if (UiButton* b = buttonRate.get()) b->interactable = false;
}

// Stars count from 1 but images from 0: a choice of 3 turns images 0, 1 and 2 white and 3 and 4
// black. A choice of 0 locks the rate button again.
void RateGUIController::RateStar(int star) {
  currentStar = star;
  if (UiButton* b = buttonRate.get()) b->interactable = star > 0;
  for (size_t i = 0; i < imageStars.size(); ++i)
    if (UiImage* img = imageStars[i].get()) img->color = static_cast<int>(i) < star ? Color::white() : Color::black();
}

// The done flag is stored before the page is opened, so the dialog counts as answered even if the
// page fails to open.
void RateGUIController::OpenStore() {
  Prefs::store().setInt(S::PrefsRateWasDone, 1);
  Prefs::store().flush();
  OpenUrlOrToast(StorePageUrl());
  show(gui, false);
}

void RateGUIController::LaterShow() { show(gui, false); }

void RateGUIController::NeverShow() {
  show(gui, false);
  Prefs::store().setInt(S::PrefsRateWasDone, 1);
  Prefs::store().flush();
}

// ---- privacy dialog ----------------------------------------------------------------------------

void CookiesGUIController::awake() {
  setText(TitleText, S::cookiesDialogTitle);
  setText(messageText, S::cookiesDialogMessage);
  setText(okButton, S::cookiesOkButton);
  setText(readmoreButton, S::cookiesReadMoreButton);
}

void CookiesGUIController::OpenBrowserAndReadMore() {
  OpenUrlOrToast(S::cookiesPolicyUrl);
  show(gui, false);
}

void CookiesGUIController::CloseDialog() { show(gui, false); }

// ---- the dialog layer --------------------------------------------------------------------------

Ref<DialogGUIController>& DialogGUIController::current() {
  static Ref<DialogGUIController> c;
  return c;
}

DialogGUIController* DialogGUIController::instance() { return current().get(); }

void DialogGUIController::awake() {
  if (current() && current().get() != this) {
    world().destroy(gameObject());
    return;
  }
  current() = Ref<DialogGUIController>(this);
  world().dontDestroyOnLoad(gameObject());
}

// A duplicate removed by awake also ends up here; the check keeps it from clearing the reference
// to the layer that stays.
void DialogGUIController::onDestroy() {
  if (current().get() == this) current().reset();
}

// ---- store panel -------------------------------------------------------------------------------

void PanelShopController::awake() {
  if (UiButton* b = buttonClose.get()) b->onClick([this] { OnClickClose(); });
  // Holds a Ref and not a bare this: GameDelegate calls a copy of its list, so the handler can
  // still run after the panel is gone.
  listener_ = GameDelegate::addCoinChange([ref = Ref<PanelShopController>(this)](int v) {
    if (PanelShopController* p = ref.get()) p->OnCoinChange(v);
  });
}

void PanelShopController::onDestroy() { GameDelegate::removeCoinChange(listener_); }

void PanelShopController::OnCoinChange(int value) {
  setText(textCoin, std::string(1, 'x').append(std::to_string(value)));
}

void PanelShopController::onEnable() {
  Time::setTimeScale(0);
  OnCoinChange(GameManager::Instance().coins);
  PrimaryAds::Instance().ShowBanner();
}

void PanelShopController::OnClickClose() {
  // The menus controller is null when the store was opened outside a level. Then there is no HUD
  // to bring back, and only time and the plain banner are restored.
  GameMenusController* menus = GameManager::Instance().gameMenusController.get();
  if (menus)
    if (GameMusicManager* m = GameManager::Instance().MusicManager.get()) m->MuteMusic(false);
  // Over a boost offer or the revive panel the game stays frozen with that panel in charge.
  const bool overPanel =
      menus && (shown(menus->BoostingGUI) || shown(menus->BoostingIngameGUI) || shown(menus->PanelRevive));
  if (!overPanel) {
    Time::setTimeScale(1);
    if (menus) {
      // Back in play: the menus no longer hold the game, so leaving the window pauses it again.
      menus->GUIActive = false;
      menus->ShowControlsGUI();
      PrimaryAds::Instance().ShowBannerIngame();
    } else {
      PrimaryAds::Instance().ShowBanner();
    }
  }
  gameObject().setActive(false);
}

}  // namespace hq
