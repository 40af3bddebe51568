#include "player/AB_ButtonClick.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "player/ABButtonsController.h"

namespace hq {

void AB_ButtonClick::awake() {
  if (GameObject* main = AB_ButtonMain.get())
    ABController = Ref<ABButtonsController>(main->getComponent<ABButtonsController>());
  if (!canvasGroup) canvasGroup = Ref<CanvasGroup>(getComponent<CanvasGroup>());
}

void AB_ButtonClick::setAlpha(float a) {
  if (CanvasGroup* g = canvasGroup.get()) g->alpha = a;
}

void AB_ButtonClick::arrived() {
  setAlpha(kTouchedAlpha);
  ABButtonsController* c = ABController.get();
  if (!c) return;
  if (AButton) {
    c->setAClicked();
  } else {
    c->A_ButtonCancel();
    c->setBClicked();
  }
}

void AB_ButtonClick::onPointerDown(const PointerEvent& e) {
  // A finger lands with an enter first, which marks this button as the one touched last; the mouse
  // was already over it, so it gets the same arrival here.
  if (e.pointerId == UiSystem::kMouse) arrived();
  ABButtonsController* c = ABController.get();
  if (c) c->setClicked();
  setAlpha(kTouchedAlpha);
  if (!c) return;
  if (AButton)
    c->setAClicked();
  else
    c->setBClicked();
}

void AB_ButtonClick::onPointerEnter(const PointerEvent& e) {
  // A mouse merely hovering is not a touch.
  if (!e.pressed) return;
  arrived();
}

void AB_ButtonClick::onPointerUp(const PointerEvent&) {
  ABButtonsController* c = ABController.get();
  if (c) c->cancelClicked();
  setAlpha(1.f);
  if (c && AButton) c->A_ButtonCancel();
}

void AB_ButtonClick::onPointerExit(const PointerEvent&) { setAlpha(1.f); }

}  // namespace hq
