/*
 * Keeps the popups on one static stack shared by every popup class. Enabling a popup hides the one
 * on top and pushes the new one; closing pops it and enables the next survivor, which pushes
 * itself again. ConfirmPopup adds one reusable window: callers get it from Init, which makes it
 * active, and then fill it with one of the Show methods.
 */
#include "flow/BasePopup.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"

namespace hq {
namespace {

void setLabel(const Ref<UiText>& t, const std::string& s) {
  if (UiText* x = t.get()) x->text = s;
}
void showButton(const Ref<UiButton>& b, bool on) {
  if (UiButton* x = b.get()) x->gameObject().setActive(on);
}

}  // namespace

std::vector<Ref<BasePopup>>& BasePopup::stack() {
  static std::vector<Ref<BasePopup>> s;
  return s;
}

// Null has two meanings here: the stack is empty, or its top entry's popup is gone. Entries
// further down are not tried.
BasePopup* BasePopup::CurrentPopup() {
  auto& s = stack();
  return s.empty() ? nullptr : s.back().get();
}

std::vector<BasePopup*> BasePopup::Stack() {
  std::vector<BasePopup*> out;
  for (const auto& r : stack())
    if (BasePopup* p = r.get()) out.push_back(p);
  return out;
}

void BasePopup::awake() {
  if (UiButton* c = buttonClose.get()) c->onClick([this] { OnClickClose(); });
}

// A popup stands on the stack once: with A, B open, enabling A hides B and leaves B, A. Covering
// goes through Hide, so the covered popup's close action runs too; one already inactive is left
// alone, so its action is not repeated.
void BasePopup::onEnable() {
  auto& s = stack();
  if (BasePopup* cur = CurrentPopup(); cur && cur != this && cur->gameObject().activeSelf()) cur->Hide();
  std::erase_if(s, [this](const Ref<BasePopup>& r) { return r.get() == this; });
  s.emplace_back(this);
}

void BasePopup::Hide() {
  // The action may show another popup: take it first so it runs once.
  if (Action close = callBackClose) close();
  gameObject().setActive(false);
}

void BasePopup::Show() { gameObject().setActive(true); }

void BasePopup::CloseCurrentPopup() {
  auto& s = stack();
  // Entries of an unloaded scene read as null and are skipped.
  while (!s.empty() && !s.back()) s.pop_back();
  if (s.empty()) return;
  BasePopup* cur = s.back().get();
  // Popped before Hide, so that a close action already sees the stack without this popup.
  s.pop_back();
  cur->Hide();
  while (!s.empty()) {
    BasePopup* next = s.back().get();
    // Taken off first because Show leads to onEnable, which pushes it back. From A, B, C, closing
    // C pops B too, and B returns on top of A.
    s.pop_back();
    if (next) {
      next->Show();
      return;
    }
  }
}

// The action is copied before closing and run last. It may therefore refill this same popup, which
// replaces callBackYes, without destroying the function being run. The close action, if set, comes
// before it.
void BasePopup::OnClickYes() {
  Action yes = callBackYes;
  CloseCurrentPopup();
  if (yes) yes();
}

void BasePopup::OnClickNo() {
  Action no = callBackNo;
  CloseCurrentPopup();
  if (no) no();
}

void BasePopup::OnClickClose() { CloseCurrentPopup(); }

// ---- the message popup ----------------------------------------------------------------------

Ref<ConfirmPopup>& ConfirmPopup::instance() {
  static Ref<ConfirmPopup> i;
  return i;
}

void ConfirmPopup::awake() {
  BasePopup::awake();
  if (UiButton* y = buttonYes.get()) y->onClick([this] { OnClickYes(); });
  if (UiButton* n = buttonNo.get()) n->onClick([this] { OnClickNo(); });
  if (!instance()) instance() = Ref<ConfirmPopup>(this);
}

void ConfirmPopup::onDestroy() {
  // Only the registered instance clears the slot; a second copy going away must not unregister the
  // first.
  if (instance().get() == this) instance().reset();
}

// Returns null when there is no world, no template or no ConfirmPopup on it, so callers must check
// before showing.
ConfirmPopup* ConfirmPopup::Init() {
  if (ConfirmPopup* p = instance().get(); p && !p->gameObject().isDestroyed()) {
    p->gameObject().setActive(true);
    return p;
  }
  World* w = World::current();
  GameObject* o = w ? w->instantiate(CONFIRM_POPUP_PATH, {}) : nullptr;
  ConfirmPopup* p = o ? o->getComponent<ConfirmPopup>() : nullptr;
  if (!p) {
    Log::error(std::string("cannot make the popup ") + CONFIRM_POPUP_PATH);
    return nullptr;
  }
  instance() = Ref<ConfirmPopup>(p);
  o->setActive(true);
  return p;
}

// The instance is reused, so every button, callback and label is set on each call; an empty action
// clears the one left from the previous message.
void ConfirmPopup::ShowPopup(const std::string& title, const std::string& message, Action yes, Action no,
                             const std::string& stringYes, const std::string& stringNo, Action close, bool isShowClose,
                             bool isShowNo) {
  showButton(buttonYes, true);
  showButton(buttonNo, isShowNo);
  showButton(buttonClose, isShowClose);
  callBackYes = std::move(yes);
  callBackNo = std::move(no);
  callBackClose = std::move(close);
  setLabel(textTitle, title);
  setLabel(textMessage, message);
  setLabel(textYes, stringYes.empty() ? "Yes" : stringYes);
  setLabel(textNo, stringNo.empty() ? "No" : stringNo);
}

void ConfirmPopup::ShowPopupYesNoWithClose(const std::string& title, const std::string& message, Action yes, Action no,
                                           const std::string& stringYes, const std::string& stringNo, Action close) {
  ShowPopup(title, message, std::move(yes), std::move(no), stringYes, stringNo, std::move(close), true, true);
}

// The No button is hidden here, so `no` is stored but has no visible button to run it.
void ConfirmPopup::ShowPopupConfirmWithClose(const std::string& title, const std::string& message, Action yes,
                                             Action no, const std::string& stringYes, const std::string& stringNo,
                                             Action close) {
  ShowPopup(title, message, std::move(yes), std::move(no), stringYes, stringNo, std::move(close), true, false);
}

void ConfirmPopup::ShowConfirmBox(const std::string& title, const std::string& message, Action yes, Action no,
                                  const std::string& stringYes, const std::string& stringNo, Action close) {
  ShowPopup(title, message, std::move(yes), std::move(no), stringYes, stringNo, std::move(close), false, false);
}

}  // namespace hq
