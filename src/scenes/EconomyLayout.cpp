// The panels that keep a run going: revive and the boosts before and during a level.
#include "scenes/EconomyLayout.h"

#include <string>

#include "content/art/GameArt.h"
#include "flow/BoostPanel.h"
#include "flow/GameMenusController.h"
#include "flow/MenuPanels.h"
#include "flow/RevivePanel.h"
#include "registry/GameManager.h"
#include "scenes/UiKit.h"

namespace hq {
namespace {

// The kit is this file's vocabulary.
using namespace uikit;

// Card size, which the offsets in offerCard rely on. Measured from the top of its 300 units, the
// picture takes 16 to 128, the price tag 134 to 168 and the button 186 to 282, so these three
// don't overlap.
constexpr Vec2 kCard{220, 300};

// What differs between two cards. The coins flag picks the whole look of the deal: a coin price
// with a BUY button when set, a WATCH tag with an AD button when not.
struct Offer {
  const char* name;
  const char* sprite;
  TypeBoost type;
  bool coins;
};

// Builds one card, centred x units from the middle of the row, and returns the component that sits
// on it. Linking a card to its follow-up is left to the caller, because the next card doesn't
// exist yet at this point.
FrameItemBoost& offerCard(World& w, Transform& row, const Offer& o, float x) {
  GameObject& card = element(w, row, o.name, kCentre, {x, 0}, kCard);
  image(card, "ui/panel/inset", Color::hex(0x2b2b44, 0.5f));
  auto* f = card.addComponent<FrameItemBoost>();
  f->typeBoost = o.type;
  f->UsingCoin = o.coins;
  f->spriteNormal = content::sprite(o.sprite);
  f->spriteActive = f->spriteNormal;
  GameObject& pic = element(w, card.transform(), "imageItem", kTop, {0, -16}, {112, 112});
  f->imageItem = Ref<UiImage>(&image(pic, o.sprite, kGold));
  // The price shows before the offer opens, so the player knows what is coming.
  GameObject& tag = element(w, card.transform(), "Price", kTop, {0, -134}, {200, 34});
  // The coin covers -60 to -28 and the amount -20 to 60, so the pair is centred on the tag. The
  // figure comes from kBoostPrice, so the label follows a change of the price.
  if (o.coins) {
    GameObject& coin = element(w, tag.transform(), "Coin", kCentre, {-44, 0}, {32, 32});
    image(coin, "ui/hud/coin", kGold);
    GameObject& price = element(w, tag.transform(), "Amount", kCentre, {20, 0}, {80, 34});
    text(w, price.transform(), std::to_string(kBoostPrice), 28);
  } else {
    text(w, tag.transform(), "WATCH", 26, kGold);
  }
  GameObject& check = element(w, card.transform(), "panelCheck", kTop, {60, -12}, {64, 64});
  image(check, "ui/star/lit", kGold);
  f->panelCheck = Ref<GameObject>(&check);
  // The click handler keeps a weak handle instead of the raw pointer: a click that arrives after
  // the card is gone finds null and does nothing. The panels below wire their buttons the same
  // way.
  const Ref<FrameItemBoost> ref(f);
  auto use = [ref] {
    if (FrameItemBoost* i = ref.get()) i->OnClickUse();
  };
  UiButton& b = button(w, card.transform(), "buttonUse", o.coins ? "yes" : "video", kBottom, {0, 18}, {128, 96},
                       o.coins ? "BUY" : "AD", use);
  f->buttonUse = Ref<GameObject>(&b.gameObject());
  return *f;
}

// The frame both boost panels share: a dialog with a title 120 units narrower than its box. The
// component goes on the veil, not on the box, and is returned; the veil and the box's transform
// come back through the two out-parameters, so the caller can add content and hide the whole
// dialog.
template <class Panel>
Panel& boostPanel(World& w, Transform& root, const char* name, const char* title, Vec2 size, GameObject** veil,
                  Transform** boxOut) {
  GameObject& box = uikit::dialog(w, root, name, size, veil);
  *boxOut = &box.transform();
  GameObject& head = element(w, box.transform(), "Title", kTop, {0, -48}, {size.x - 120, 60});
  text(w, head.transform(), title, 40, kGold);
  return *(*veil)->addComponent<Panel>();
}

void buildInGameBoosts(World& w, Transform& root, GameMenusController& m) {
  GameObject* veil = nullptr;
  Transform* boxT = nullptr;
  auto& p = boostPanel<PanelBoostIngame>(w, root, "BoostingIngameGUI", "GET YOUR POWER BACK", {700, 640}, &veil, &boxT);
  Transform& box = *boxT;
  GameObject& row = element(w, box, "Items", kCentre, {0, 60}, {520, 300});
  const Offer offers[] = {{"Mushroom", "ui/boost/mushroom", TypeBoost::MUSHROOM, false},
                          {"Bullet", "ui/boost/bullet", TypeBoost::BULLET, false}};
  // Gives x = -125 and +125. With cards 220 wide, the pair spans -235 to 235 and fits the 520-unit
  // row.
  for (int i = 0; i < 2; ++i)
    p.items.emplace_back(&offerCard(w, row.transform(), offers[i], static_cast<float>(i) * 250.f - 125.f));
  // Both cards must be in the list before they are linked. The second gets no follow-up, so the
  // chain ends there.
  p.items[0]->nextItem = p.items[1];
  const Ref<PanelBoostIngame> ref(&p);
  p.buttonStart = Ref<UiButton>(&button(w, box, "buttonStart", "resume", kBottom, {0, 100}, {112, 112}, "GO", [ref] {
    if (PanelBoostIngame* x = ref.get()) x->StartGame();
  }));
  m.BoostingIngameGUI = Ref<GameObject>(veil);
  MenuPanels::add("BoostingIngameGUI", *veil);
  veil->setActive(false);
}

// Builds the revive dialog and leaves it hidden. Unlike the boost panels it isn't added to
// MenuPanels here; the controller's PanelRevive handle is what this function leaves behind for
// reaching it.
void buildRevive(World& w, Transform& root, GameMenusController& m) {
  GameObject* veil = nullptr;
  GameObject& box = uikit::dialog(w, root, "PanelRevive", {620, 500}, &veil);
  auto* p = veil->addComponent<PanelRevive>();
  GameObject& head = element(w, box.transform(), "Title", kTop, {0, -48}, {520, 64});
  text(w, head.transform(), "CONTINUE?", 52, kGold);
  GameObject& left = element(w, box.transform(), "textNumberReviveLeft", kTop, {0, -108}, {520, 40});
  p->textNumberReviveLeft = Ref<UiText>(&text(w, left.transform(), "(2/2)", 30));
  GameObject& count = element(w, box.transform(), "textCountdown", kCentre, {0, 30}, {200, 110});
  p->textCountdown = Ref<UiText>(&text(w, count.transform(), "10", 96, Color::white()));
  const Ref<PanelRevive> ref(p);
  // Turns a PanelRevive method into a click handler. The inner lambda copies both the weak handle
  // and the method pointer, so it stays valid after this function has returned, and it does
  // nothing once the panel is gone.
  auto call = [ref](void (PanelRevive::*fn)()) {
    return [ref, fn] {
      if (PanelRevive* x = ref.get()) (x->*fn)();
    };
  };
  UiButton& free = button(w, box.transform(), "buttonFree", "play", kBottom, {-70, 80}, {144, 112}, "FREE",
                          call(&PanelRevive::OnClickFree));
  // Hangs above the button: its top edge is 40 over the button's top and it is 34 high, which
  // leaves a gap of 6.
  GameObject& freeLabel = element(w, free.transform(), "Label", kTop, {0, 40}, {200, 34});
  text(w, freeLabel.transform(), "FREE", 26, kGold);
  // Takes the same place as the free button. Both are centred at x = -70 and at height 136 (80 +
  // 112 / 2 and 88 + 96 / 2), so they would cover each other if shown together; the panel gets a
  // handle to each.
  UiButton& ad = button(w, box.transform(), "buttonAd", "video", kBottom, {-70, 88}, {128, 96}, "AD",
                        call(&PanelRevive::OnClickAd));
  GameObject& adLabel = element(w, ad.transform(), "Label", kTop, {0, 40}, {200, 34});
  text(w, adLabel.transform(), "WATCH", 26, kGold);
  UiButton& close = button(w, box.transform(), "buttonClose", "close", kBottom, {110, 96}, {80, 80}, "X",
                           call(&PanelRevive::OnClickClose));
  p->buttonFree = Ref<GameObject>(&free.gameObject());
  p->buttonAd = Ref<GameObject>(&ad.gameObject());
  p->buttonClose = Ref<GameObject>(&close.gameObject());
  m.PanelRevive = Ref<GameObject>(veil);
  veil->setActive(false);
}

}  // namespace

// Returns the veil still active, so the caller decides when it shows; buildGameMenus hides it at
// once. The title is fixed while building, so CurrentLevel must already hold the level about to be
// played.
GameObject* buildPreLevelBoosts(World& w, Transform& root, GameMenusController& m) {
  GameObject* veil = nullptr;
  Transform* boxT = nullptr;
  const int level = GameManager::Instance().CurrentLevel;
  // A world has 20 levels, and both numbers count from 1: level 20 gives 1-20, level 21 gives 2-1
  // and level 45 gives 3-5.
  const std::string name = "WORLD " + std::to_string((level - 1) / 20 + 1) + "-" + std::to_string((level - 1) % 20 + 1);
  auto& p = boostPanel<PanelBoost2Controller>(w, root, "BoostingGUI", name.c_str(), {900, 640}, &veil, &boxT);
  Transform& box = *boxT;
  GameObject& hint = element(w, box, "Hint", kTop, {0, -104}, {760, 34});
  text(w, hint.transform(), "POWER UP BEFORE YOU GO", 26, Color::white());
  GameObject& row = element(w, box, "Items", kCentre, {0, 40}, {760, 300});
  // Each use reveals the next: mushroom, then the fire bullet, then the star.
  const Offer offers[] = {{"Mushroom", "ui/boost/mushroom", TypeBoost::MUSHROOM, false},
                          {"Bullet", "ui/boost/bullet", TypeBoost::BULLET, true},
                          {"Star", "ui/boost/star", TypeBoost::STAR, true}};
  // Gives x = -250, 0 and 250; the three cards span 720 of the row's 760 units.
  for (int i = 0; i < 3; ++i)
    p.items.emplace_back(&offerCard(w, row.transform(), offers[i], static_cast<float>(i - 1) * 250.f));
  p.items[0]->nextItem = p.items[1];
  p.items[1]->nextItem = p.items[2];
  const Ref<PanelBoost2Controller> ref(&p);
  UiButton& play = button(w, box, "Play", "play", kBottom, {0, 112}, {136, 104}, "PLAY", [ref] {
    if (PanelBoost2Controller* x = ref.get()) x->StartGame();
  });
  p.buttonStart = Ref<UiButton>(&play);
  m.BoostingGUI = Ref<GameObject>(veil);
  MenuPanels::add("BoostingGUI", *veil);
  return veil;
}

// Needs the controller's MainGUI handle to be set already, because the boost button is placed
// inside the HUD.
void buildEconomyPanels(World& w, Transform& root, GameMenusController& m) {
  buildInGameBoosts(w, root, m);
  buildRevive(w, root, m);
  // Shown by play after a hit while the level's boost offers last.
  Transform& hud = m.MainGUI->transform();
  // Stands left of the pause button, whose left edge is 96 from the screen's right side; this one
  // ends at 112, leaving a gap of 16.
  UiButton& boost =
      button(w, hud, "buttonBoost", "boost", {1, 1}, {-112, -16}, {80, 80}, "B", [ref = Ref<GameMenusController>(&m)] {
        if (GameMenusController* x = ref.get()) x->ShowBoostinIngame();
      });
  m.buttonBoost = Ref<GameObject>(&boost.gameObject());
  boost.gameObject().setActive(false);
}

}  // namespace hq
