/*
 * Runs the revive offer: a countdown that leads to the game-over or timeout screen unless the
 * player revives first. Init prepares the labels, buttons and clock and has to run for each offer,
 * since update() counts only while isCountdown is set. Both revive buttons stop the clock before
 * anything else; Revive() then hides the panel, adds to the count in GameManager that the next
 * Init reads, and brings back the player, music and menus.
 */
#include "flow/RevivePanel.h"

#include <algorithm>
#include <string>

#include "flow/GameMenusController.h"
#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/UiGraphic.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "services/Ads.h"
#include "settings/DataManager.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
void show(const Ref<UiText>& t, bool on) {
  if (UiText* x = t.get()) x->gameObject().setActive(on);
}
GameMenusController* menus() { return GameManager::Instance().gameMenusController.get(); }

}  // namespace

void PanelRevive::Init(bool timedOut) {
  isTimeOut = timedOut;
  isCountdown = true;
  show(textCountdown, true);
  const int limit = DataManager::NumberRevive();
  const int used = GameManager::Instance().numberRevive;
  // With a limit of 3 and one revive used the label reads (2/3), and the ad button replaces the
  // free one.
  if (UiText* t = textNumberReviveLeft.get())
    t->text =
        std::string(1, '(').append(std::to_string(limit - used)).append("/").append(std::to_string(limit)).append(")");
  show(buttonFree, used == 0);
  show(buttonAd, used != 0);
  timeOut = kCountdownSeconds;
  showCountdown();
}

void PanelRevive::update() {
  if (!isCountdown) return;
  // Real time: the world may be slowed or frozen behind the panel.
  if (timeOut > 0) timeOut -= Time::unscaledDeltaTime();
  showCountdown();
  if (timeOut <= 0) OnClickClose();
}

void PanelRevive::showCountdown() {
  // Truncates, so 9.98 shows 9 and the last second shows 0. A long frame can take 0.5 down to
  // -1.5, which the max shows as 0.
  if (UiText* t = textCountdown.get()) t->text = std::to_string(std::max(0, static_cast<int>(timeOut)));
}

void PanelRevive::stopCountdown() {
  isCountdown = false;
  show(textCountdown, false);
}

void PanelRevive::OnClickClose() {
  isCountdown = false;
  gameObject().setActive(false);
  GameMenusController* m = menus();
  if (!m) return;
  if (isTimeOut)
    m->TimeoutShow();
  else
    m->GameOverShow();
}

void PanelRevive::OnClickFree() {
  stopCountdown();
  Revive();
}

void PanelRevive::OnClickAd() {
  // Stopped before the video starts, or the clock could run out behind it and close the panel.
  stopCountdown();
  // A video that fails or is left early leaves the panel open, without the countdown, for another try.
  Context::PlayVideoAd("revive", [ref = Ref<PanelRevive>(this)] {
    // The video may end after the panel was closed or destroyed; no revive is counted then.
    if (PanelRevive* p = ref.get(); p && p->gameObject().activeSelf()) p->Revive();
  });
}

void PanelRevive::Revive() {
  Log::info("Revive");
  gameObject().setActive(false);
  GameManager& gm = GameManager::Instance();
  gm.numberRevive += 1;
  if (PlayerController* pc = gm.playerController.get()) pc->Revive();
  GameEvents::Instance().muteMusic(false);
  if (GameMenusController* m = menus()) {
    show(m->MainGUI, true);
    if (!StaticStrings::EnableOnScreenControls) show(m->ControlsGUI, false);
  }
}

}  // namespace hq
