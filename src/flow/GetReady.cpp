#include "flow/GetReady.h"

#include <algorithm>
#include <string>

#include "flow/GameMenusController.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "registry/GameManager.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

// The bars close in over the first quarter second and open again over the last.
constexpr float kBarSeconds = 0.25f;
// The text sweeps in from the right, rests in the middle, then leaves to the left.
constexpr float kTextInSeconds = 0.3f;
constexpr float kTextOutSeconds = 0.3f;
constexpr float kSweep = 1400;  // reference units: past the edge of the widest canvas
constexpr float kLongestStep = 1.f / 30;

float phase(float t, float from, float length) { return std::clamp((t - from) / length, 0.f, 1.f); }

}  // namespace

void AnimateStartGame::awake() {
  step("Begin", [this] { Begin(); });
  step("hide", [this] { hide(); });
  if (UiText* t = text.get())
    t->text = std::string(StaticStrings::getReadyText) + " " + std::to_string(GameManager::Instance().CurrentLevel);
  pose(0);
  invoke("Begin", kBeginDelaySeconds);
}

// Hidden before its time (play started at once, as scripted runs do): it never comes back to freeze play.
void AnimateStartGame::onDisable() {
  cancelInvoke();
  start = false;
}

void AnimateStartGame::Begin() {
  if (!gameObject().activeInHierarchy()) return;
  Time::setTimeScale(0);
  if (GameObject* l = loadingCanvas.get()) l->setActive(false);
  start = true;
  elapsed_ = 0;
}

void AnimateStartGame::update() {
  if (!start) return;
  // A slow frame (the first ones draw the art) moves it on by one frame's worth, so it is never skipped.
  elapsed_ += std::min(Time::unscaledDeltaTime(), kLongestStep);
  pose(elapsed_);
  if (elapsed_ >= kAnimateSeconds) hide();
}

void AnimateStartGame::pose(float t) {
  const float closing = evaluateEase(Ease::EaseOutCubic, phase(t, 0, kBarSeconds));
  const float opening = evaluateEase(Ease::EaseInCubic, phase(t, kAnimateSeconds - kBarSeconds, kBarSeconds));
  const float bars = closing - opening;  // 0: off screen, 1: in place
  if (UiRect* r = top.get()) r->anchoredPosition.y = (1 - bars) * r->sizeDelta.y;
  if (UiRect* r = bottom.get()) r->anchoredPosition.y = -(1 - bars) * r->sizeDelta.y;
  const float in = evaluateEase(Ease::EaseOutBack, phase(t, kBarSeconds / 2, kTextInSeconds));
  const float out = evaluateEase(Ease::EaseInCubic, phase(t, kAnimateSeconds - kTextOutSeconds, kTextOutSeconds));
  if (UiRect* r = GUI.get()) r->anchoredPosition.x = (1 - in) * kSweep - out * kSweep;
}

void AnimateStartGame::hide() {
  start = false;
  gameObject().setActive(false);
  Time::setTimeScale(1);
  // The boosts freeze play again until their start button.
  if (GameMenusController* m = GameManager::Instance().gameMenusController.get())
    if (GameObject* b = m->BoostingGUI.get()) b->setActive(true);
}

}  // namespace hq
