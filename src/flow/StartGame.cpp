#include "flow/StartGame.h"

#include <cmath>
#include <memory>
#include <vector>

#include "flow/BasePopup.h"
#include "flow/Dialogs.h"
#include "flow/LevelSelect.h"
#include "flow/OptionsPanel.h"
#include "platform/app/App.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"
#include "registry/GameManager.h"
#include "services/Ads.h"
#include "services/Context.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

using S = StaticStrings;

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

UiRect* rectOf(const Ref<GameObject>& o) { return o ? o->getComponent<UiRect>() : nullptr; }

// Buttons of a layer take keys only while it is the one in front.
void setInteractable(GameObject* o, bool on) {
  if (!o) return;
  auto* g = o->getComponent<CanvasGroup>();
  if (!g) g = o->addComponent<CanvasGroup>();
  g->interactable = on;
}

// The ad messages (no connection, no video, a skipped video) as the menu's own yes/no popup with one button.
class PopupAdNotices : public AdNotices {
 public:
  void show(const std::string& title, const std::string& message, const std::string& button) override {
    if (ConfirmPopup* p = ConfirmPopup::Init())
      p->ShowConfirmBox(title, message, {}, {}, button, "", {});  // an empty label reads "Yes"
  }
};

int worlds() {
  return (S::LevelsCount + LevelSelectWorldView::kLevelsPerWorld - 1) / LevelSelectWorldView::kLevelsPerWorld;
}

}  // namespace

void StartGame::awake() {
  GameManager& gm = GameManager::Instance();
  Time::setTimeScale(1);
  show(DialogGUI, true);
  // The first menu of a process starts the services; later menus (back from a level) find them running.
  if (!Context::IsInit && Context::Configured()) Context::Init();
  AdServices& ads = AdServices::Instance();
  ads.attach(world(), "MenuScene");
  ads.setNotices(std::make_shared<PopupAdNotices>());
  PrimaryAds::Instance().ShowBanner();
  if (progress::readInt(S::PrefsPlayerSoundEnabled, 0, 0, 1) > 0) {
    if (UiImage* s = SoundButton.get()) s->sprite = soundSprites[1];
    Audio::get().setMasterVolume(0);
  }
  gm.coins = progress::readInt(S::PrefsCoins, 0, 0, INT32_MAX);
  InitWorldsGUI();
  App::setTargetFrameRate(S::TargetFrameRate);
  if (gm.firstStart) {
    gm.firstStart = false;
    show(MenuGUI, true);
    show(LevelSelectGUI, false);
  } else {
    show(MenuGUI, true);
    show(LevelSelectGUI, true);
    show(buttonBack, true);
    show(buttonMoregame, true);
  }
  gm.loadingGUIMenu = LoadingGUI;
  show(LoadingGUI, false);
  show(CookiesGUI, false);
  gm.canSlideWorlds = true;
  step("enableCanSlideWorlds", [this] { enableCanSlideWorlds(); });
}

int StartGame::StartPage() {
  const int m = progress::maxUnlockedLevel();
  // Integer division truncating toward zero: 0 and 1 to 20 open the first world.
  return std::clamp((m - 1) / LevelSelectWorldView::kLevelsPerWorld, 0, worlds() - 1);
}

void StartGame::InitWorldsGUI() {
  if (UiRect* strip = rectOf(ButtonsGUI)) strip->anchoredPosition.x = -pageWidth * static_cast<float>(StartPage());
  for (int i = 0; i < worlds(); ++i) {
    GameObject* o = world().instantiate(levelSelectWorldView, {});
    if (!o) return;
    o->transform().setParent(&ButtonsGUI->transform(), false);
    if (auto* v = o->getComponent<LevelSelectWorldView>()) v->Init(i, pageWidth);
  }
}

int StartGame::page() const {
  const UiRect* strip = rectOf(ButtonsGUI);
  if (!strip || pageWidth <= 0) return 0;
  return std::clamp(static_cast<int>(std::lround(-strip->anchoredPosition.x / pageWidth)), 0, worlds() - 1);
}

void StartGame::NextWorld() { slide(1); }
void StartGame::PrevWorld() { slide(-1); }

void StartGame::slide(int pages) {
  GameManager& gm = GameManager::Instance();
  const int target = page() + pages;
  if (!gm.canSlideWorlds || target < 0 || target >= worlds()) return;
  UiRect* strip = rectOf(ButtonsGUI);
  if (!strip) return;
  gm.canSlideWorlds = false;
  const float x0 = strip->anchoredPosition.x;
  TweenParams p;
  p.ease = Ease::EaseInOutExpo;
  p.onUpdate = [ref = Ref<StartGame>(this)](float v) {
    if (StartGame* s = ref.get()) s->ApplySlide(v);
  };
  p.onComplete = "enableCanSlideWorlds";
  p.messageTarget = Ref<GameObject>(&gameObject());
  world().tweens().value(gameObject(), x0, x0 - pageWidth * static_cast<float>(pages), kSlideSeconds, p);
}

void StartGame::ApplySlide(float position) {
  if (UiRect* strip = rectOf(ButtonsGUI)) strip->anchoredPosition.x = position;
}

void StartGame::enableCanSlideWorlds() { GameManager::Instance().canSlideWorlds = true; }

// ---- the title buttons ------------------------------------------------------------------------

void StartGame::MuteSounds() {
  KeyValueStore& store = Prefs::store();
  if (store.getInt(S::PrefsPlayerSoundEnabled, 0) != 0) {
    Audio::get().setMasterVolume(1);
    if (UiImage* s = SoundButton.get()) s->sprite = soundSprites[0];
    store.setInt(S::PrefsPlayerSoundEnabled, 0);
  } else {
    Audio::get().setMasterVolume(0);
    if (UiImage* s = SoundButton.get()) s->sprite = soundSprites[1];
    store.setInt(S::PrefsPlayerSoundEnabled, 1);
  }
  store.flush();
}

void StartGame::ShowLevelSelectGUI() {
  PrimaryAds::Instance().ShowBanner();
  show(LevelSelectGUI, true);
  show(buttonBack, true);
  show(buttonMoregame, true);
}

void StartGame::ShowMainMenuGUI() {
  show(LevelSelectGUI, false);
  show(buttonBack, false);
  show(buttonMoregame, false);
}

void StartGame::ShowShop() { show(panelShop, true); }

void StartGame::RateButton() { OpenUrlOrToast(StorePageUrl()); }

void StartGame::Quit() {
  if (ConfirmPopup* p = ConfirmPopup::Init())
    p->ShowPopupYesNoWithClose("NOTICE", "DO YOU WANT TO QUIT THIS GAME?", [this] { callbackYes(); }, {}, "Yes", "No",
                               {});
}

void StartGame::callbackYes() {
  // With ShowAdQuit on and an interstitial ready, the ad ("quit_game") plays first and quits when it ends;
  // every other case quits at once.
  Log::info("Quit from the menu");
  AdController::Instance().QuitWithAd([] { App::requestQuit(); });
}

// ---- keys and gamepad -------------------------------------------------------------------------

GameObject* StartGame::focusLayer() const {
  if (BasePopup* p = BasePopup::CurrentPopup(); p && p->gameObject().activeInHierarchy()) return &p->gameObject();
  if (shown(panelShop)) return panelShop.get();
  if (shown(panelPromotion)) return panelPromotion.get();
  if (shown(LevelSelectGUI)) return LevelSelectGUI.get();
  return MenuGUI.get();
}

void StartGame::gateLayers(GameObject* layer) {
  setInteractable(MenuGUI.get(), layer == MenuGUI.get());
  setInteractable(LevelSelectGUI.get(), layer == LevelSelectGUI.get());
  setInteractable(panelShop.get(), layer == panelShop.get());
  setInteractable(panelPromotion.get(), layer == panelPromotion.get());
  // Only the page in view takes keys, so the arrows never wander onto a page off screen.
  const int current = page();
  if (GameObject* strip = ButtonsGUI.get())
    for (Transform* t : strip->transform().children())
      if (auto* v = t->gameObject().getComponent<LevelSelectWorldView>())
        setInteractable(&t->gameObject(), v->index == current);
}

void StartGame::focusFirstButton(GameObject* layer) {
  UiSystem* ui = world().system<UiSystem>();
  if (!ui || !layer) return;
  // On a world page the player carries on from the highest open level.
  if (layer == LevelSelectGUI.get() && ButtonsGUI) {
    LevelButton* best = nullptr;
    for (Transform* t : ButtonsGUI->transform().children())
      if (auto* v = t->gameObject().getComponent<LevelSelectWorldView>(); v && v->index == page())
        for (Transform* c : t->children())
          if (auto* lb = c->gameObject().getComponent<LevelButton>();
              lb && !lb->locked && (!best || lb->lvl > best->lvl))
            best = lb;
    if (auto* b = best ? best->gameObject().getComponent<UiButton>() : nullptr; b && b->acceptsInput()) {
      ui->setFocus(b);
      return;
    }
  }
  // Depth-first: the first button that takes input gets the focus.
  std::vector<Transform*> stack{&layer->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (auto* b = t->gameObject().getComponent<UiButton>();
        b && b->acceptsInput() && t->gameObject().activeInHierarchy()) {
      ui->setFocus(b);
      return;
    }
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  ui->setFocus(nullptr);
}

void StartGame::back(GameObject* layer) {
  if (BasePopup* p = BasePopup::CurrentPopup(); p && layer == &p->gameObject()) {
    p->OnClickNo();
  } else if (layer == panelShop.get()) {
    if (auto* shop = panelShop->getComponent<PanelShopController>())
      shop->OnClickClose();
    else
      show(panelShop, false);
  } else if (layer == panelPromotion.get()) {
    show(panelPromotion, false);
  } else if (layer == LevelSelectGUI.get()) {
    ShowMainMenuGUI();
  } else {
    Quit();
  }
}

void StartGame::update() {
  // An options or controls page has the keys; closing it puts the focus back where it was.
  if (SettingsPage* page = SettingsPage::Current()) {
    page->HandleKeys();
    return;
  }
  GameObject* layer = focusLayer();
  gateLayers(layer);
  UiSystem* ui = world().system<UiSystem>();
  if (!ui) return;
  const bool onPages = layer == LevelSelectGUI.get();
  if (layer != layer_ || (onPages && page() != focusedPage_ && GameManager::Instance().canSlideWorlds)) {
    layer_ = layer;
    focusedPage_ = page();
    focusFirstButton(layer);
  }
  if (Input::pressed(Action::Back)) {
    back(layer);
    return;
  }
  // Off the edge of a page the arrows turn it.
  if (Input::pressed(Action::Left) && !ui->moveFocus(NavDirection::Left) && onPages) PrevWorld();
  if (Input::pressed(Action::Right) && !ui->moveFocus(NavDirection::Right) && onPages) NextWorld();
  // Shoulder buttons and the wheel turn pages too (wheel up = back a world).
  if (onPages && Input::scrolled() > 0) PrevWorld();
  if (onPages && Input::scrolled() < 0) NextWorld();
  if (Input::pressed(Action::Up)) ui->moveFocus(NavDirection::Up);
  if (Input::pressed(Action::Down)) ui->moveFocus(NavDirection::Down);
  if (Input::pressed(Action::Confirm) || Input::pressed(Action::Jump)) ui->activateFocused();
}

// ---- decoration --------------------------------------------------------------------------------

namespace {
// The twinkle's speed is drawn from this range; at speed 1 one swell takes kTwinkleBaseSeconds.
constexpr float kTwinkleSpeedMin = 0.1f, kTwinkleSpeedMax = 0.3f;
constexpr float kTwinkleBaseSeconds = 0.1f;
constexpr float kTwinkleSwell = 1.25f;
}  // namespace

void MenuEffect::awake() {
  if (auto* img = gameObject().getComponent<UiImage>()) img->setEnabled(false);
  step("start", [this] {
    if (auto* img = gameObject().getComponent<UiImage>()) img->setEnabled(true);
    // A slow, random-speed bob so the twinkles never move in step.
    TweenParams p;
    p.loop = LoopMode::PingPong;
    p.ease = Ease::EaseInOutQuad;
    const float speed = Random::range(kTwinkleSpeedMin, kTwinkleSpeedMax);
    world().tweens().scale(gameObject(), Vec3{kTwinkleSwell, kTwinkleSwell, 1}, kTwinkleBaseSeconds / speed, p);
  });
  invoke("start", Random::range(0.f, 1.f));
}

}  // namespace hq
