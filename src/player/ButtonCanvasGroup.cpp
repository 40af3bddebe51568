/*
 * Passes the alpha of a scene event to a CanvasGroup; an event without a number gives full
 * opacity, 1.
 */
#include "player/ButtonCanvasGroup.h"

#include "platform/ui/Canvas.h"

namespace hq {

void ButtonCanvasGroup::awake() {
  step("SetCanvasGroup", [this](const StepArg& a) { SetCanvasGroup(argFloat(a, 1.f)); });
  if (!canvasGroup) canvasGroup = Ref<CanvasGroup>(getComponent<CanvasGroup>());
}

void ButtonCanvasGroup::SetCanvasGroup(float alpha) {
  if (CanvasGroup* g = canvasGroup.get()) g->alpha = alpha;
}

}  // namespace hq
