// The panels that keep a run going: revive and the boosts before and during a level.
#include "scenes/EconomyLayout.h"

#include <string>

#include "content/art/GameArt.h"
#include "flow/BoostPanel.h"
#include "flow/GameMenusController.h"
#include "flow/RevivePanel.h"
#include "scenes/UiKit.h"

namespace hq {
namespace {

using uikit::button;
using uikit::element;
using uikit::image;
using uikit::text;

constexpr Color kGold = Color::hex(0xffd54a);
constexpr Color kFocus = Color::hex(0xff7a1a);  // stands out on the cream panels and the sky
constexpr Vec2 kTop{0.5f, 1.f}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.f};
constexpr Vec2 kCard{220, 300};

// A bright frame around the button the keys or the gamepad would press.
class FocusFrame : public Behaviour {
 public:
  Ref<UiButton> owner;
  Ref<GameObject> frame;
  void update() override {
    if (UiButton* b = owner.get())
      if (GameObject* f = frame.get(); f && f->activeSelf() != b->focused()) f->setActive(b->focused());
  }
};

constexpr float kFrameGap = 8, kFrameBar = 6;

void addFocusFrame(World& w, UiButton& b, Vec2 size) {
  GameObject& frame = uikit::fill(w, b.transform(), "Focus");
  const float wide = size.x + 2 * (kFrameGap + kFrameBar), tall = size.y + 2 * kFrameGap;
  const struct {
    Vec2 anchor, pos, size;
  } bars[] = {{{0.5f, 1}, {0, kFrameGap + kFrameBar}, {wide, kFrameBar}},
              {{0.5f, 0}, {0, -kFrameGap - kFrameBar}, {wide, kFrameBar}},
              {{0, 0.5f}, {-kFrameGap - kFrameBar, 0}, {kFrameBar, tall}},
              {{1, 0.5f}, {kFrameGap + kFrameBar, 0}, {kFrameBar, tall}}};
  for (const auto& bar : bars) image(element(w, frame.transform(), "Bar", bar.anchor, bar.pos, bar.size), "", kFocus);
  auto* f = b.gameObject().addComponent<FocusFrame>();
  f->owner = Ref<UiButton>(&b);
  f->frame = Ref<GameObject>(&frame);
  frame.setActive(false);
}

UiButton& panelButton(World& w, Transform& parent, const std::string& name, const char* icon, Vec2 anchor, Vec2 pos,
                      Vec2 size, const std::string& caption, std::function<void()> onClick) {
  UiButton& b = button(w, parent, name, icon, anchor, pos, size, caption, std::move(onClick));
  addFocusFrame(w, b, size);
  return b;
}

struct Offer {
  const char* name;
  const char* sprite;
  TypeBoost type;
  bool coins;
};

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
  const Ref<FrameItemBoost> ref(f);
  auto use = [ref] {
    if (FrameItemBoost* i = ref.get()) i->OnClickUse();
  };
  UiButton& b = panelButton(w, card.transform(), "buttonUse", o.coins ? "yes" : "video", kBottom, {0, 18}, {128, 96},
                            o.coins ? "BUY" : "AD", use);
  f->buttonUse = Ref<GameObject>(&b.gameObject());
  return *f;
}

template <class Panel>
Panel& boostPanel(World& w, Transform& root, const char* name, const char* title, Vec2 size, GameObject** veil,
                  Transform** boxOut) {
  GameObject& box = uikit::dialog(w, root, name, size, veil);
  *boxOut = &box.transform();
  GameObject& head = element(w, box.transform(), "Title", kTop, {0, -48}, {size.x - 120, 60});
  text(w, head.transform(), title, 40, kGold);
  return *(*veil)->addComponent<Panel>();
}

void buildPreLevelBoosts(World& w, Transform& root, GameMenusController& m) {
  GameObject* veil = nullptr;
  Transform* boxT = nullptr;
  auto& p =
      boostPanel<PanelBoost2Controller>(w, root, "BoostingGUI", "POWER UP BEFORE YOU GO", {900, 600}, &veil, &boxT);
  Transform& box = *boxT;
  GameObject& row = element(w, box, "Items", kCentre, {0, 22}, {760, 300});
  // Each use reveals the next: mushroom, then the fire bullet, then the star.
  const Offer offers[] = {{"Mushroom", "ui/boost/mushroom", TypeBoost::MUSHROOM, false},
                          {"Bullet", "ui/boost/bullet", TypeBoost::BULLET, true},
                          {"Star", "ui/boost/star", TypeBoost::STAR, true}};
  for (int i = 0; i < 3; ++i)
    p.items.emplace_back(&offerCard(w, row.transform(), offers[i], static_cast<float>(i - 1) * 250.f));
  p.items[0]->nextItem = p.items[1];
  p.items[1]->nextItem = p.items[2];
  const Ref<PanelBoost2Controller> ref(&p);
  p.buttonStart =
      Ref<UiButton>(&panelButton(w, box, "buttonStart", "play", kBottom, {0, 52}, {144, 112}, "PLAY", [ref] {
        if (PanelBoost2Controller* x = ref.get()) x->StartGame();
      }));
  m.BoostingGUI = Ref<GameObject>(veil);
  veil->setActive(false);
}

void buildInGameBoosts(World& w, Transform& root, GameMenusController& m) {
  GameObject* veil = nullptr;
  Transform* boxT = nullptr;
  auto& p = boostPanel<PanelBoostIngame>(w, root, "BoostingIngameGUI", "GET YOUR POWER BACK", {700, 580}, &veil, &boxT);
  Transform& box = *boxT;
  GameObject& row = element(w, box, "Items", kCentre, {0, 20}, {520, 300});
  const Offer offers[] = {{"Mushroom", "ui/boost/mushroom", TypeBoost::MUSHROOM, false},
                          {"Bullet", "ui/boost/bullet", TypeBoost::BULLET, false}};
  for (int i = 0; i < 2; ++i)
    p.items.emplace_back(&offerCard(w, row.transform(), offers[i], static_cast<float>(i) * 250.f - 125.f));
  p.items[0]->nextItem = p.items[1];
  const Ref<PanelBoostIngame> ref(&p);
  p.buttonStart =
      Ref<UiButton>(&panelButton(w, box, "buttonStart", "resume", kBottom, {0, 52}, {112, 112}, "GO", [ref] {
        if (PanelBoostIngame* x = ref.get()) x->StartGame();
      }));
  m.BoostingIngameGUI = Ref<GameObject>(veil);
  veil->setActive(false);
}

void buildRevive(World& w, Transform& root, GameMenusController& m) {
  GameObject* veil = nullptr;
  GameObject& box = uikit::dialog(w, root, "PanelRevive", {620, 460}, &veil);
  auto* p = veil->addComponent<PanelRevive>();
  GameObject& head = element(w, box.transform(), "Title", kTop, {0, -48}, {520, 64});
  text(w, head.transform(), "CONTINUE?", 52, kGold);
  GameObject& left = element(w, box.transform(), "textNumberReviveLeft", kTop, {0, -108}, {520, 40});
  p->textNumberReviveLeft = Ref<UiText>(&text(w, left.transform(), "(2/2)", 30));
  GameObject& count = element(w, box.transform(), "textCountdown", kCentre, {0, 30}, {200, 110});
  p->textCountdown = Ref<UiText>(&text(w, count.transform(), "10", 96, Color::white()));
  const Ref<PanelRevive> ref(p);
  auto call = [ref](void (PanelRevive::*fn)()) {
    return [ref, fn] {
      if (PanelRevive* x = ref.get()) (x->*fn)();
    };
  };
  UiButton& free = panelButton(w, box.transform(), "buttonFree", "play", kBottom, {-70, 56}, {144, 112}, "FREE",
                               call(&PanelRevive::OnClickFree));
  GameObject& freeLabel = element(w, free.transform(), "Label", kTop, {0, 40}, {200, 34});
  text(w, freeLabel.transform(), "FREE", 26, kGold);
  UiButton& ad = panelButton(w, box.transform(), "buttonAd", "video", kBottom, {-70, 64}, {128, 96}, "AD",
                             call(&PanelRevive::OnClickAd));
  GameObject& adLabel = element(w, ad.transform(), "Label", kTop, {0, 40}, {200, 34});
  text(w, adLabel.transform(), "WATCH", 26, kGold);
  UiButton& close = panelButton(w, box.transform(), "buttonClose", "close", kBottom, {110, 72}, {80, 80}, "X",
                                call(&PanelRevive::OnClickClose));
  p->buttonFree = Ref<GameObject>(&free.gameObject());
  p->buttonAd = Ref<GameObject>(&ad.gameObject());
  p->buttonClose = Ref<GameObject>(&close.gameObject());
  m.PanelRevive = Ref<GameObject>(veil);
  veil->setActive(false);
}

}  // namespace

void buildEconomyPanels(World& w, Transform& root, GameMenusController& m) {
  buildPreLevelBoosts(w, root, m);
  buildInGameBoosts(w, root, m);
  buildRevive(w, root, m);
  // Shown by play after a hit while the level's boost offers last.
  Transform& hud = m.MainGUI->transform();
  UiButton& boost = panelButton(w, hud, "buttonBoost", "boost", {1, 1}, {-112, -16}, {80, 80}, "B",
                                [ref = Ref<GameMenusController>(&m)] {
                                  if (GameMenusController* x = ref.get()) x->ShowBoostinIngame();
                                });
  m.buttonBoost = Ref<GameObject>(&boost.gameObject());
  boost.gameObject().setActive(false);
}

}  // namespace hq
