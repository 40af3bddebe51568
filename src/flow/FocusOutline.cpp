/*
 * Keeps a frame around the focused button by placing it anew each frame, after the updates have
 * moved things. It hides the frame when no button can take input, converts the button's screen
 * rectangle to canvas units, and pulses the edges for a while after the focus moves.
 */
#include "flow/FocusOutline.h"

#include <cmath>
#include <numbers>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"

namespace hq {

void FocusOutline::lateUpdate() {
  GameObject* f = frame.get();
  if (!f) return;
  UiSystem* ui = world().system<UiSystem>();
  UiButton* b = ui ? ui->focused() : nullptr;
  const bool visible = b && b->gameObject().activeInHierarchy() && b->acceptsInput();
  if (f->activeSelf() != visible) f->setActive(visible);
  if (!visible) return;
  auto* rect = f->getComponent<UiRect>();
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return;
  const Rect px = uiScreenRect(b->gameObject());
  // Screen rects run y down, canvas units y up.
  const Vec2 lo = canvas->screenToCanvas({px.x, px.y + px.h});
  const Vec2 hi = canvas->screenToCanvas({px.x + px.w, px.y});
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->anchoredPosition = {lo.x - kMargin, lo.y - kMargin};
  // The margin counts twice because it lies on both sides: a button from x 100 to 300 gets a frame
  // at 94, 212 wide.
  rect->sizeDelta = {hi.x - lo.x + 2 * kMargin, hi.y - lo.y + 2 * kMargin};
  const double now = Time::realtime();
  if (pulsing_ != b) {
    pulsing_ = b;
    pulseStart_ = now;
  }
  // The pulse starts at full strength and so rests there without a jump.
  const float phase = static_cast<float>(now - pulseStart_) * kPulseHz * 2 * std::numbers::pi_v<float>;
  // Swings between 0.6 and 1. At 1.5 Hz, 4 seconds make six whole waves, so it also ends at 1.
  const float pulse = now - pulseStart_ < kPulseSeconds ? 0.8f + 0.2f * std::cos(phase) : 1.f;
  for (const auto& bar : bars)
    if (UiImage* img = bar.get()) img->color.a = pulse;
}

}  // namespace hq
