// The cross-promotion: a small icon in the title menu and a popup at the menu's start.
#include "scenes/PromotionLayout.h"

#include "flow/MenuPanels.h"
#include "flow/PromotionViews.h"
#include "flow/StartGame.h"
#include "registry/GameManager.h"
#include "scenes/UiKit.h"

namespace hq {
namespace {

// The kit is this file's vocabulary.
using namespace uikit;

// The icon waits a moment after the start so the title reads first.
constexpr float kIconDelaySeconds = 1.5f;

// A picture that is its own button.
GameObject& picture(World& w, Transform& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, UiImage*& img) {
  GameObject& o = element(w, parent, name, anchor, pos, size);
  img = &image(o, "", Color::white());
  o.addComponent<UiButton>();
  return o;
}

void buildIcon(World& w, Transform& menu, GameObject& root) {
  GameObject& box = element(w, menu, "AppPromotion", {0, 0.5f}, {30, 60}, {170, 210});
  auto* v = box.addComponent<PromotionIconView>();
  v->body = Ref<GameObject>(&box);
  UiImage* img = nullptr;
  GameObject& pic = picture(w, box.transform(), "AppIcon", kTop, {0, -10}, {120, 120}, img);
  v->button = Ref<GameObject>(&pic);
  v->icon = Ref<UiImage>(img);
  GameObject& install = element(w, pic.transform(), "Install", kBottom, {0, -34}, {200, 30});
  text(w, install.transform(), "Install", 24, kGold);
  GameObject& name = element(w, pic.transform(), "Name", kBottom, {0, -64}, {220, 30});
  v->textName = Ref<UiText>(&text(w, name.transform(), "", 22));
  v->buttonClose = Ref<UiButton>(&button(w, box.transform(), "CloseIcon", "close", {1, 1}, {0, 0}, {44, 44}, "X", {}));
  auto* load = root.addComponent<LoadAppView>();
  load->model.timeToShowAppPromotion = kIconDelaySeconds;
  load->app = Ref<GameObject>(&box);
  box.setActive(false);
}

void buildPopup(World& w, Transform& root, StartGame& sg) {
  GameObject* veil = nullptr;
  // Large enough that the framed picture and the name lie on the paper, inside the wooden rim.
  GameObject& box = uikit::dialog(w, root, "PanelPromotion", {760, 540}, &veil);
  MenuPanels::add("PanelPromotion", *veil);
  auto* v = veil->addComponent<PromotionPopupView>();
  GameObject& title = element(w, box.transform(), "Title", kTop, {0, -28}, {640, 60});
  text(w, title.transform(), "MORE GAMES", 44, kGold);
  UiImage* img = nullptr;
  GameObject& pic = picture(w, box.transform(), "Picture", kCentre, {0, 30}, {520, 250}, img);
  v->button = Ref<GameObject>(&pic);
  v->icon = Ref<UiImage>(img);
  GameObject& name = element(w, box.transform(), "Name", kBottom, {0, 92}, {520, 44});
  v->textName = Ref<UiText>(&text(w, name.transform(), "", 32, kInk));
  v->textName->outlineWidth = 0;
  v->buttonClose = Ref<UiButton>(&button(w, box.transform(), "Close", "close", {1, 1}, {20, 20}, {72, 72}, "X", {}));
  auto* atStart = root.gameObject().addComponent<PromotionAtStart>();
  atStart->panelPromotion = Ref<GameObject>(veil);
  // Read while the scene is built: the menu's own start clears it.
  atStart->firstMenuStart = GameManager::Instance().firstStart;
  veil->setActive(false);
  sg.panelPromotion = Ref<GameObject>(veil);
}

}  // namespace

void buildPromotion(World& w, Transform& root, StartGame& sg) {
  if (GameObject* menu = sg.MenuGUI.get()) buildIcon(w, menu->transform(), root.gameObject());
  buildPopup(w, root, sg);
}

}  // namespace hq
