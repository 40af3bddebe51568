// The get-ready screen as a level opens, and the store panel both scenes share.
#include "scenes/GetReadyLayout.h"

#include "flow/Dialogs.h"
#include "flow/GetReady.h"
#include "flow/MenuPanels.h"
#include "scenes/FreeCoinsLayout.h"
#include "scenes/UiKit.h"

namespace hq {
namespace {

// The kit is this file's vocabulary.
using namespace uikit;

constexpr Color kNight = Color::hex(0x1b1b2f);
// Wider than any canvas, so the bars reach both edges whatever the window's shape.
constexpr Vec2 kBar{4000, 140};
constexpr float kStripe = 8;

UiRect& bar(World& w, Transform& parent, const char* name, Vec2 anchor, float stripeY) {
  GameObject& b = element(w, parent, name, anchor, {0, 0}, kBar);
  image(b, "", Color{kNight.r, kNight.g, kNight.b, 0.92f}).raycastTarget = false;
  GameObject& stripe = element(w, b.transform(), "Stripe", {0.5f, stripeY}, {0, 0}, {kBar.x, kStripe});
  image(stripe, "", kGold).raycastTarget = false;
  return *b.getComponent<UiRect>();
}

}  // namespace

AnimateStartGame& buildGetReady(World& w, Transform& root) {
  GameObject& screen = uikit::fill(w, root, "GetReadyGUI");
  // A light veil: the level shows through, frozen, while the text goes by.
  image(screen, "", Color{0, 0, 0, 0.35f});
  MenuPanels::add("GetReadyGUI", screen);
  UiRect& top = bar(w, screen.transform(), "Top", kTop, 0);
  UiRect& bottom = bar(w, screen.transform(), "Bottom", kBottom, 1);
  GameObject& box = element(w, screen.transform(), "Text", kCentre, {0, 0}, {900, 240});
  UiText& t = text(w, box.transform(), "", 84, kGold);
  t.outlineWidth = 4;
  t.shadowOffset = {6, -6};
  auto* a = screen.addComponent<AnimateStartGame>();
  a->top = Ref<UiRect>(&top);
  a->bottom = Ref<UiRect>(&bottom);
  a->GUI = Ref<UiRect>(box.getComponent<UiRect>());
  a->text = Ref<UiText>(&t);
  return *a;
}

GameObject& buildStorePanel(World& w, Transform& root, const char* name) {
  GameObject* veil = nullptr;
  GameObject& box = uikit::dialog(w, root, name, {640, 420}, &veil);
  MenuPanels::add(name, *veil);
  auto* shop = veil->addComponent<PanelShopController>();
  GameObject& title = element(w, box.transform(), "Title", kTop, {0, -30}, {600, 70});
  text(w, title.transform(), "STORE", 52, kGold);
  GameObject& coins = element(w, box.transform(), "Coins", kTop, {30, -110}, {220, 50});
  GameObject& icon = element(w, coins.transform(), "Icon", {0, 0.5f}, {-56, 0}, {44, 44});
  image(icon, "ui/hud/coin", kGold);
  shop->textCoin = Ref<UiText>(&text(w, coins.transform(), "x0", 38, Color::white(), TextAlign::Left));
  // The free-coin offer takes this place.
  GameObject& offer = element(w, box.transform(), "FreeCoinsGUI", kCentre, {0, -50}, {520, 150});
  image(offer, "ui/panel/inset", Color::hex(0xe8d49a)).raycastTarget = false;
  buildFreeCoinOffer(w, offer);
  shop->buttonClose = Ref<UiButton>(&button(w, box.transform(), "Close", "close", {1, 1}, {20, 20}, {72, 72}, "X", {}));
  veil->setActive(false);
  return *veil;
}

}  // namespace hq
