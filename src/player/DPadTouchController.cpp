/*
 * Turns presses and drags on the pad into StartWalk, Squat and CancelWalk calls on the current
 * player, and swaps the pad's picture to match. playerSquat links the handlers: a press that
 * crouches sets it, and drags are ignored until the release clears it.
 */
#include "player/DPadTouchController.h"

#include "platform/ui/UiGraphic.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

PlayerController* player() { return GameManager::Instance().playerController.get(); }

}  // namespace

void DPadTouchController::awake() {
  image = Ref<UiImage>(getComponent<UiImage>());
  if (UiImage* i = image.get()) i->color = Color{1, 1, 1, StaticStrings::UI_Alpha};
}

void DPadTouchController::onPointerDown(const PointerEvent& e) {
  const Vec2 p = e.localPosition;
  // A press at y -90 crouches and one at -70 walks; the height is tested only here, not while
  // dragging.
  if (p.y <= kSquatBelow) {
    playerSquat = true;
    if (PlayerController* pc = player()) pc->Squat();
    return;
  }
  MoveWith(p.x);
}

void DPadTouchController::onPointerDrag(const PointerEvent& e) {
  if (playerSquat) return;
  MoveWith(e.localPosition.x);
}

void DPadTouchController::onPointerUp(const PointerEvent&) {
  ResetPad();
  if (PlayerController* pc = player()) pc->CancelWalk();
}

void DPadTouchController::MoveWith(float x) {
  // Resting look first, so a missing arrow sprite does not leave the opposite arrow showing.
  ResetPad();
  UiImage* i = image.get();
  if (x >= 0) {
    if (i && rightArrow.valid()) i->sprite = rightArrow;
    if (PlayerController* pc = player()) pc->StartWalk(false);
  } else {
    if (i && leftArrow.valid()) i->sprite = leftArrow;
    if (PlayerController* pc = player()) pc->StartWalk(true);
  }
}

void DPadTouchController::ResetPad() {
  playerSquat = false;
  if (UiImage* i = image.get(); i && normalSprite.valid()) i->sprite = normalSprite;
}

}  // namespace hq
