// The level-bonus roulette and the store's free-coin offer.
#include "scenes/FreeCoinsLayout.h"

#include <array>
#include <string>

#include "flow/FreeCoins.h"
#include "flow/GameMenusController.h"
#include "flow/MenuPanels.h"
#include "scenes/UiKit.h"

namespace hq {
namespace {

// The kit is this file's vocabulary.
using namespace uikit;

// Six frames pass twice under the 12 to 17 pointer steps, so every frame can win.
constexpr std::array<int, 6> kPrizes{10, 20, 50, 30, 100, 40};
// Frames 92 wide and 104 apart leave 12 between neighbours, and all six span 5 * 104 + 92 = 612
// units.
constexpr float kFrameGap = 104, kFrameSize = 92, kRowY = 24, kArrowY = 92;
// Wide and tall enough that the six frames, the buttons and the caption all lie on the paper, off the rim.
constexpr Vec2 kBoxSize{900, 520};
// Height of the buttons' lower edge above the box's bottom. They reach from 118 to 214, while the
// frames start at 260 + 24 - 46 = 238. The caption below the double button takes 88 to 118.
constexpr float kButtonY = 118;
constexpr int kOfferCoins = 50;

}  // namespace

// Builds the roulette and hands its parts to the controller on the veil, which is switched off
// only after everything is in place.
void buildBonusPanel(World& w, Transform& root, GameMenusController& menus) {
  GameObject* veil = nullptr;
  GameObject& box = uikit::dialog(w, root, "BonusGUI", kBoxSize, &veil);
  MenuPanels::add("BonusGUI", *veil);
  GameObject& title = element(w, box.transform(), "Title", kTop, {0, -28}, {720, 64});
  text(w, title.transform(), "LEVEL BONUS", 48, kGold);
  GameObject& row = element(w, box.transform(), "Frames", kCentre, {0, kRowY}, {720, 220});
  // The highlight sits under the frames, the pointer over them.
  GameObject& active = element(w, row.transform(), "Active", kCentre, {0, 0}, {kFrameSize + 16, kFrameSize + 16});
  image(active, "ui/roulette/active", kGold).raycastTarget = false;
  auto* p = veil->addComponent<PanelFreeCoinController>();
  p->spriteActive = Ref<GameObject>(&active);
  // Each pass adds one element to imageFrameCoin, textCoinBonus and amountCoin. The three lists
  // must stay in step, since index i means the same frame in all of them.
  for (size_t i = 0; i < kPrizes.size(); ++i) {
    // Centres the row around x = 0: the middle index is 2.5, so frame 0 lands at -260 and frame 5
    // at 260.
    const float x = (static_cast<float>(i) - static_cast<float>(kPrizes.size() - 1) / 2) * kFrameGap;
    GameObject& frame =
        element(w, row.transform(), "Frame" + std::to_string(i), kCentre, {x, 0}, {kFrameSize, kFrameSize});
    p->imageFrameCoin.emplace_back(&image(frame, "ui/roulette/frame", Color::hex(0xc9a24a)));
    p->imageFrameCoin.back()->raycastTarget = false;
    GameObject& coin = element(w, frame.transform(), "Coin", kCentre, {0, 10}, {48, 48});
    image(coin, "ui/hud/coin", kGold).raycastTarget = false;
    GameObject& label = element(w, frame.transform(), "Prize", kBottom, {0, 4}, {kFrameSize, 34});
    p->textCoinBonus.emplace_back(&text(w, label.transform(), "", 28, Color::white()));
    p->amountCoin.push_back(kPrizes[i]);
  }
  GameObject& arrow = element(w, row.transform(), "Arrow", kCentre, {0, kArrowY}, {56, 48});
  image(arrow, "ui/roulette/arrow", Color::hex(0xff6b4a)).raycastTarget = false;
  p->arrow = Ref<GameObject>(&arrow);
  // No click handler is given here or for the two close buttons; the controller receives their
  // handles instead.
  p->buttonDouble =
      Ref<UiButton>(&button(w, box.transform(), "Double", "video", kBottom, {-110, kButtonY}, {128, 96}, "x3", {}));
  GameObject& tag = element(w, p->buttonDouble->transform(), "Caption", kBottom, {0, -30}, {200, 30});
  text(w, tag.transform(), "x3 for a video", 22, kInk).outlineWidth = 0;
  p->buttonClose =
      Ref<UiButton>(&button(w, box.transform(), "Close", "yes", kBottom, {110, kButtonY}, {128, 96}, "OK", {}));
  // Lies exactly on Close, with the same size and face, so the player sees an OK button in one
  // place whichever of the two is shown.
  p->buttonCloseAfterDouble = Ref<UiButton>(
      &button(w, box.transform(), "CloseAfterDouble", "yes", kBottom, {110, kButtonY}, {128, 96}, "OK", {}));
  menus.BonusGUI = Ref<GameObject>(veil);
  veil->setActive(false);
}

// Adds the offer's component to a slot the caller already made, and positions everything relative
// to that slot.
void buildFreeCoinOffer(World& w, GameObject& slot) {
  auto* offer = slot.addComponent<PanelFreeCoin>();
  offer->coin = kOfferCoins;
  GameObject& head = element(w, slot.transform(), "Title", kTop, {0, -20}, {480, 36});
  text(w, head.transform(), "FREE COINS", 32, kInk).outlineWidth = 0;
  GameObject& amount = element(w, slot.transform(), "Amount", {0, 0.5f}, {150, -16}, {160, 50});
  // Reaches from -54 to -10 relative to the amount, so it ends 10 units before the left-aligned
  // number.
  GameObject& icon = element(w, amount.transform(), "Icon", {0, 0.5f}, {-54, 0}, {44, 44});
  image(icon, "ui/hud/coin", kGold).raycastTarget = false;
  offer->textCoin = Ref<UiText>(&text(w, amount.transform(), "", 36, Color::white(), TextAlign::Left));
  offer->buttonCoin =
      Ref<UiButton>(&button(w, slot.transform(), "FreeCoin", "video", {1, 0.5f}, {-110, -16}, {128, 96}, "FREE", {}));
  // Shares its right edge and its middle height with the button, so the countdown stands where the
  // button does and the two would overlap if shown together.
  GameObject& wait = element(w, slot.transform(), "Countdown", {1, 0.5f}, {-110, -16}, {180, 60});
  offer->textCountdown = Ref<UiText>(&text(w, wait.transform(), "", 40, kGold));
}

}  // namespace hq
