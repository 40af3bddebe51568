/*
 * Pays out free coins in two places: the roulette at a level's end and the video offer in the
 * store. Both pay through addCoins, which updates the stored balance, the one in GameManager and
 * the HUD together. The roulette is a sequence on real time, since its panel freezes the game, and
 * it reveals its buttons step by step. The store offer compares the time of the last reward with
 * the clock every frame and shows either the button or a countdown.
 */
#include "flow/FreeCoins.h"

#include <algorithm>
#include <cmath>

#include "flow/BasePopup.h"
#include "flow/GameDelegate.h"
#include "flow/GameMenusController.h"
#include "platform/app/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "services/Context.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

using S = StaticStrings;

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
void show(const Ref<UiButton>& b, bool on) {
  if (UiButton* x = b.get()) x->gameObject().setActive(on);
}
void setText(const Ref<UiText>& t, const std::string& s) {
  if (UiText* x = t.get()) x->text = s;
}
UiRect* rectOf(GameObject* o) { return o ? o->getComponent<UiRect>() : nullptr; }

// A button that appears while nothing usable has the keys takes them, so Enter works without a click.
void offerFocus(World& w, const Ref<UiButton>& b) {
  UiSystem* ui = w.system<UiSystem>();
  UiButton* f = ui ? ui->focused() : nullptr;
  // A visible button that already has the focus keeps it, so a player who has moved to a choice is
  // not pulled away when another button appears.
  if (ui && b && (!f || !f->gameObject().activeInHierarchy())) ui->setFocus(b.get());
}

// Adds to the stored balance (not the one in memory, which a level in play may have moved), keeps both
// and the HUD in step.
int addCoins(int amount) {
  GameManager& gm = GameManager::Instance();
  const int balance = GameManager::CoinSum(Prefs::store().getInt(S::PrefsCoins, 0), amount);
  gm.coins = balance;
  Prefs::store().setInt(S::PrefsCoins, balance);
  Prefs::store().flush();
  if (GameMenusController* m = gm.gameMenusController.get()) m->UpdateCoinsText(balance, true);
  return balance;
}

}  // namespace

// ---- the level-bonus roulette -----------------------------------------------------------------

void PanelFreeCoinController::awake() {
  // Stops at the shorter list, so a layout with more labels than prizes, or the reverse, is never
  // read past its end.
  for (size_t i = 0; i < textCoinBonus.size() && i < amountCoin.size(); ++i)
    setText(textCoinBonus[i], std::to_string(amountCoin[i]));
  const Ref<PanelFreeCoinController> self(this);
  if (UiButton* b = buttonDouble.get())
    b->onClick([self] {
      if (auto* p = self.get()) p->OnClickDouble();
    });
  for (const Ref<UiButton>* c : {&buttonClose, &buttonCloseAfterDouble})
    if (UiButton* b = c->get())
      b->onClick([self] {
        if (auto* p = self.get()) p->OnClickClose();
      });
  if (UiRect* r = rectOf(arrow.get())) pos = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
  // The buttons start hidden because Roulette reveals them in order; a close button shown early
  // would let the player leave before the prize is paid.
  for (const Ref<UiButton>* b : {&buttonDouble, &buttonClose, &buttonCloseAfterDouble}) show(*b, false);
  show(spriteActive, false);
}

void PanelFreeCoinController::onEnable() {
  Time::setTimeScale(0);
  // One roulette per level: the panel is built with the level and shown at its end.
  if (started_) return;
  started_ = true;
  startSequence(Roulette(), "Roulette");
}

// Gives time back however the panel was hidden, and stores the balance held in memory, which pay
// has already brought in line with the stored one.
void PanelFreeCoinController::onDisable() {
  Time::setTimeScale(1);
  Prefs::store().setInt(S::PrefsCoins, GameManager::Instance().coins);
  Prefs::store().flush();
}

void PanelFreeCoinController::setPointerX(float x) {
  pos.x = x;
  if (UiRect* r = rectOf(arrow.get())) r->anchoredPosition.x = x;
}

Sequence PanelFreeCoinController::Roulette() {
  const int n = static_cast<int>(std::min(imageFrameCoin.size(), amountCoin.size()));
  if (n == 0) co_return;
  // The number of steps, not the winning frame, is drawn at random. The winner follows from it and
  // from the number of frames.
  temp = Random::rangeInt(static_cast<int>(rangeRandom.x), static_cast<int>(rangeRandom.y));
  for (int i = 0; i < temp; ++i) {
    if (UiImage* f = imageFrameCoin[static_cast<size_t>(i % n)].get())
      if (UiRect* r = rectOf(&f->gameObject())) setPointerX(r->anchoredPosition.x);
    co_await waitRealtime(kStepSeconds);
    GameEvents::Instance().sound(SoundId::Click);
  }
  // The last step shown was temp - 1, so with 14 steps over 5 frames the pointer rests on 13 % 5 =
  // 3, the fourth frame.
  stopped_ = (temp - 1) % n;
  if (GameObject* sa = spriteActive.get()) {
    if (UiImage* f = imageFrameCoin[static_cast<size_t>(stopped_)].get())
      if (UiRect* from = rectOf(&f->gameObject()); from && rectOf(sa))
        rectOf(sa)->anchoredPosition = from->anchoredPosition;
    sa->setActive(true);
  }
  coinBonus = amountCoin[static_cast<size_t>(stopped_)];
  co_await waitRealtime(kDoubleDelaySeconds);
  show(buttonDouble, true);
  offerFocus(world(), buttonDouble);
  co_await waitRealtime(kCloseDelaySeconds);
  // The way out appears in the same step that pays, so the panel never closes unpaid.
  show(buttonClose, true);
  offerFocus(world(), buttonClose);
  pay(coinBonus);
}

void PanelFreeCoinController::pay(int amount) { addCoins(amount); }

void PanelFreeCoinController::OnClickDouble() {
  // The panel may be gone by the time the video ends, so the callback looks it up through a Ref
  // and does nothing if it was destroyed.
  Context::PlayVideoAd("double_coin", [self = Ref<PanelFreeCoinController>(this)] {
    if (auto* p = self.get()) p->OnDoubleCoin();
  });
}

void PanelFreeCoinController::OnDoubleCoin() {
  // Both earlier buttons go before the payment, so the video cannot be claimed twice from here,
  // and the third button becomes the way out.
  show(buttonDouble, false);
  show(buttonClose, false);
  show(buttonCloseAfterDouble, true);
  offerFocus(world(), buttonCloseAfterDouble);
  coinBonus *= kVideoFactor;
  if (stopped_ >= 0 && static_cast<size_t>(stopped_) < textCoinBonus.size())
    setText(textCoinBonus[static_cast<size_t>(stopped_)], std::to_string(coinBonus));
  // The prize was paid once already; the label reads three times it, the balance gets twice the label more.
  pay(2 * coinBonus);
}

void PanelFreeCoinController::OnClickClose() {
  if (GameMenusController* m = GameManager::Instance().gameMenusController.get()) {
    m->CloseBonus();
    return;
  }
  gameObject().setActive(false);
}

// ---- the store's free-coin offer ----------------------------------------------------------------

void PanelFreeCoin::awake() {
  setText(textCoin, std::string(1, 'x').append(std::to_string(coin)));
  if (UiButton* b = buttonCoin.get())
    b->onClick([self = Ref<PanelFreeCoin>(this)] {
      if (auto* p = self.get()) p->OnClickBuyCoin();
    });
}

// Expects zero or more seconds and fewer than ten minutes, because the leading 0 is fixed. 65
// gives minute 1 and second 5, and the extra 0 after the colon makes it 01:05.
std::string PanelFreeCoin::Countdown(int seconds) {
  const int m = seconds / kSecondsPerMinute, s = seconds % kSecondsPerMinute;
  // Built by appending: "lit" + std::string trips g++ 12's -Wrestrict false alarm at -O3.
  std::string out(1, '0');
  out += std::to_string(m);
  out += s < 10 ? ":0" : ":";
  out += std::to_string(s);
  return out;
}

void PanelFreeCoin::update() {
  const double left = Context::timeLastFreeCoin + kWaitSeconds - Time::realtime();
  const int r = static_cast<int>(left);  // toward zero: 00:00 shows for about two seconds
  timeOut = r;
  // The cast drops the fraction, so -0.4 still counts as 0 and waits; the button returns once a
  // full second has passed beyond the wait.
  if (r < 0) {
    timeOut = 0;
    show(buttonCoin, true);
    if (UiText* t = textCountdown.get()) t->gameObject().setActive(false);
    return;
  }
  show(buttonCoin, false);
  if (UiText* t = textCountdown.get()) t->gameObject().setActive(true);
  minute = r / kSecondsPerMinute;
  second = r % kSecondsPerMinute;
  setText(textCountdown, Countdown(r));
}

void PanelFreeCoin::OnClickBuyCoin() {
  Context::PlayVideoAd("free_coin", [self = Ref<PanelFreeCoin>(this)] {
    if (auto* p = self.get()) p->OnVideoCompleted();
  });
}

void PanelFreeCoin::OnVideoCompleted() {
  // The wait restarts from the finished video, not from the click, so a video that was broken off
  // costs the player no waiting time.
  Context::timeLastFreeCoin = static_cast<float>(Time::realtime());
  const int balance = addCoins(coin);
  // addCoins reaches the HUD only when a menus controller exists. This call tells the listening
  // panels in scenes without one too.
  GameDelegate::onCoinChange(balance);
  if (ConfirmPopup* p = ConfirmPopup::Init())
    p->ShowConfirmBox("Congratulations", "You got " + std::to_string(coin) + " coins", {}, {}, "Great", "", {});
}

}  // namespace hq
