/*
 * Keeps which of the A and B buttons is chosen and whether they are held, and drives the player
 * from that. Choosing A shoots at once if Clicked is already set, while B waits for update() to
 * jump. The choice outlives cancelClicked(), so a later setClicked() shows the same button as
 * pressed.
 */
#include "player/ABButtonsController.h"

#include "platform/ui/UiGraphic.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

PlayerController* player() { return GameManager::Instance().playerController.get(); }

}  // namespace

void ABButtonsController::awake() {
  // The name must match the one A_ButtonCancel() passes to invoke().
  step("A_ButtonCancelInvoke", [this] { A_ButtonCancelInvoke(); });
  if (!A_Image)
    if (GameObject* a = A_Button.get()) A_Image = Ref<UiImage>(a->getComponent<UiImage>());
  if (!B_Image)
    if (GameObject* b = B_Button.get()) B_Image = Ref<UiImage>(b->getComponent<UiImage>());
  for (UiImage* i : {A_Image.get(), B_Image.get()})
    if (i) i->color = Color{1, 1, 1, StaticStrings::UI_Alpha};
}

void ABButtonsController::update() {
  if (Clicked && B_Clicked && B_FirstClick) {
    if (PlayerController* pc = player()) pc->Jump();
    // One jump for each setBClicked(), however long B is held. It is cleared even without a
    // player, so no jump is saved up.
    B_FirstClick = false;
  }
}

void ABButtonsController::showLook(bool a, bool pressed) {
  UiImage* img = a ? A_Image.get() : B_Image.get();
  if (!img) return;
  const std::vector<Sprite>& looks = a ? A_Sprites : B_Sprites;
  const size_t i = pressed ? 1 : 0;
  if (i < looks.size() && looks[i].valid()) {
    img->sprite = looks[i];
  } else if (!img->sprite.valid()) {
    // Without art the flat button darkens while held.
    const float v = pressed ? 0.6f : 1.f;
    img->color = Color{v, v, v, img->color.a};
  }
}

void ABButtonsController::setClicked() {
  Clicked = true;
  if (A_Clicked)
    showLook(true, true);
  else if (B_Clicked)
    showLook(false, true);
}

void ABButtonsController::setAClicked() {
  A_FirstClick = true;
  A_Clicked = true;
  B_Clicked = false;
  PlayerController* pc = player();
  if (pc) pc->cancelCanIncreaseJump();
  if (Clicked && pc) pc->Shot();
}

void ABButtonsController::setBClicked() {
  B_FirstClick = true;
  A_Clicked = false;
  B_Clicked = true;
  // Sliding from A to B while held releases A's look.
  if (Clicked) {
    showLook(true, false);
    showLook(false, true);
  }
}

void ABButtonsController::cancelClicked() {
  Clicked = false;
  showLook(true, false);
  showLook(false, false);
  if (PlayerController* pc = player()) {
    pc->cancelCanIncreaseJump();
    pc->canShotNow = true;
  }
}

void ABButtonsController::A_ButtonCancel() { invoke("A_ButtonCancelInvoke", kRunCancelDelay); }

void ABButtonsController::A_ButtonCancelInvoke() {
  // If A is held again when the delay ends, the fast run goes on.
  if (Clicked && A_Clicked) return;
  if (PlayerController* pc = player()) pc->CancelRunFast();
}

}  // namespace hq
