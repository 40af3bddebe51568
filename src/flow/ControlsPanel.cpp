/*
 * Lets the player rebind keys and pad buttons. Choose or ChoosePad puts the panel in a waiting
 * state for one action, HandleKeys then watches for input, and take or takePad tries the change,
 * applies and saves it, or shows why it was refused. At most one of the two waits is set, since
 * starting either clears the other.
 */
#include "flow/ControlsPanel.h"

#include "platform/app/Log.h"
#include "platform/ui/UiGraphic.h"
#include "settings/KeyOptions.h"

namespace hq {
namespace {

std::string keysText(Action a) {
  std::string out;
  for (Key k : Input::bindings().keysFor(a)) out += (out.empty() ? "" : ", ") + KeyOptions::label(k);
  return out.empty() ? "NONE" : out;
}

std::string padText(Action a) {
  std::string out;
  for (PadButton b : Input::padBindings().buttonsFor(a)) out += (out.empty() ? "" : ", ") + KeyOptions::label(b);
  return out.empty() ? "NONE" : out;
}

}  // namespace

void ControlsPanel::Choose(Action a) {
  waitingPad_.reset();
  waiting_ = a;
  Refresh();
  say("PRESS A KEY FOR " + KeyOptions::label(a) + " (ESCAPE CANCELS)");
}

void ControlsPanel::ChoosePad(Action a) {
  waiting_.reset();
  waitingPad_ = a;
  // Buttons already down, such as the one that picked this row, must not count as the answer.
  padHeldBefore_ = Input::padButtonsHeld();
  Refresh();
  say("PRESS A PAD BUTTON FOR " + KeyOptions::label(a) + " (ESCAPE CANCELS)");
}

void ControlsPanel::ResetToDefaults() {
  waiting_.reset();
  waitingPad_.reset();
  Input::setBindings(KeyBindings::defaults());
  KeyOptions::Save(Input::bindings());
  Input::setPadBindings(PadBindings::defaults());
  KeyOptions::SavePad(Input::padBindings());
  Refresh();
  say("DEFAULT KEYS BACK");
}

void ControlsPanel::cancel() {
  waiting_.reset();
  waitingPad_.reset();
  Refresh();
  say("");
}

void ControlsPanel::handlePadWait() {
  if (Input::keyPressed(Key::Escape)) {
    cancel();
    return;
  }
  const uint32_t held = Input::padButtonsHeld();
  // Bit i stands for pad button i. With 0001 held before and 0101 now, only 0100 is fresh. Storing
  // the mask each time lets a released button count when pressed again.
  const uint32_t fresh = held & ~padHeldBefore_;
  padHeldBefore_ = held;
  for (int i = 0; i < kPadButtonCount; ++i)
    if (fresh & (1u << i)) {
      takePad(static_cast<PadButton>(i));
      return;
    }
}

// While a wait is on, the page's own key handling is skipped, so the pressed key does not also
// work the menu.
void ControlsPanel::HandleKeys() {
  if (waitingPad_) {
    handlePadWait();
    return;
  }
  if (!waiting_) {
    SettingsPage::HandleKeys();
    return;
  }
  // Escape cancels (the pad's B too); any other key is the new one.
  if (Input::keyPressed(Key::Escape)) {
    waiting_.reset();
    Refresh();
    say("");
    return;
  }
  for (int i = 1; i < kKeyCount; ++i)
    if (Input::keyPressed(static_cast<Key>(i))) {
      take(static_cast<Key>(i));
      return;
    }
  // Comes after the key loop, so a key bound to Back has already been taken as the new key; this
  // catches Back from another device.
  if (Input::pressed(Action::Back)) {
    waiting_.reset();
    Refresh();
    say("");
  }
}

void ControlsPanel::take(Key k) {
  const Action a = *waiting_;
  // Cleared before Refresh, or the row would keep showing "..." instead of its keys.
  waiting_.reset();
  // The change is tried on a copy, so a refusal leaves the live bindings as they were.
  KeyBindings b = Input::bindings();
  if (std::optional<std::string> refused = KeyOptions::Rebind(b, a, k)) {
    Refresh();
    say(*refused);
    return;
  }
  Input::setBindings(b);
  KeyOptions::Save(b);
  Log::info(std::string("Key ") + keyName(k) + " now " + actionName(a));
  Refresh();
  say(KeyOptions::label(a) + ": " + KeyOptions::label(k));
}

void ControlsPanel::takePad(PadButton btn) {
  const Action a = *waitingPad_;
  waitingPad_.reset();
  PadBindings b = Input::padBindings();
  if (std::optional<std::string> refused = KeyOptions::RebindPad(b, a, btn)) {
    Refresh();
    say(*refused);
    return;
  }
  Input::setPadBindings(b);
  KeyOptions::SavePad(b);
  Log::info(std::string("Pad button ") + padButtonName(btn) + " now " + actionName(a));
  Refresh();
  say(KeyOptions::label(a) + ": " + KeyOptions::label(btn));
}

void ControlsPanel::Refresh() {
  for (Action a : kAllActions) {
    // The action's value is the label's index, so both label arrays need a slot for each action.
    const auto i = static_cast<size_t>(a);
    // An empty wait equals no action, so without one every row shows its bindings.
    if (UiText* t = keyLabels[i].get()) t->text = waiting_ == a ? "..." : keysText(a);
    if (UiText* t = padLabels[i].get()) t->text = waitingPad_ == a ? "..." : padText(a);
  }
}

void ControlsPanel::say(const std::string& text) {
  if (UiText* t = message.get()) t->text = text;
}

}  // namespace hq
