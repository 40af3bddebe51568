/*
 * Tracks which pointers hold a button and runs its click callbacks. A pointer id moves from
 * pressing_ to released_ on up, and the click takes it out again, so down, up and click must
 * arrive in that order. Every button also sits in one static list shared by all worlds.
 */
#include "platform/ui/UiButton.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace hq {
namespace {

std::vector<UiButton*>& buttons() {
  static std::vector<UiButton*> b;
  return b;
}

}  // namespace

UiButton::UiButton() { buttons().push_back(this); }
UiButton::~UiButton() { std::erase(buttons(), this); }
const std::vector<UiButton*>& UiButton::all() { return buttons(); }

bool uiInteractable(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

bool UiButton::acceptsInput() const { return interactable && isActiveAndEnabled() && uiInteractable(gameObject()); }

bool UiButton::click() {
  if (!acceptsInput()) return false;
  Ref<UiButton> self(this);
  // A callback may destroy the button or add callbacks; run a copy.
  const auto fns = clicks_;
  for (const auto& fn : fns) {
    if (!self) break;
    if (fn) fn();
  }
  return true;
}

bool UiButton::pressed() const {
  // Sliding off keeps the id in pressing_, so the pressed look returns when the pointer comes
  // back.
  for (int id : pressing_)
    if (hovering_.count(id)) return true;
  return false;
}

void UiButton::applyState() {
  UiGraphic* g = targetGraphic ? targetGraphic : getComponent<UiGraphic>();
  if (!g) return;
  if (!acceptsInput())
    g->stateTint = disabledColor;
  else if (pressed())
    g->stateTint = pressedColor;
  else if (hovered() || focused_)
    g->stateTint = highlightedColor;
  else
    g->stateTint = normalColor;
}

void UiButton::onPointerDown(const PointerEvent& e) {
  // Drops a release that ended off the button and never got its click.
  released_.erase(e.pointerId);
  if (acceptsInput()) pressing_.insert(e.pointerId);
}

void UiButton::onPointerUp(const PointerEvent& e) {
  // A press refused in onPointerDown is not in pressing_, so it cannot become a click even if the
  // button is enabled before the release.
  if (pressing_.erase(e.pointerId)) released_.insert(e.pointerId);
}

void UiButton::onPointerEnter(const PointerEvent& e) { hovering_.insert(e.pointerId); }

void UiButton::onPointerExit(const PointerEvent& e) { hovering_.erase(e.pointerId); }

void UiButton::onPointerClick(const PointerEvent& e) {
  if (released_.erase(e.pointerId)) click();
}

}  // namespace hq
