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

}  // namespace

void ControlsPanel::Choose(Action a) {
  waiting_ = a;
  Refresh();
  say("PRESS A KEY FOR " + KeyOptions::label(a) + " (ESCAPE CANCELS)");
}

void ControlsPanel::ResetToDefaults() {
  waiting_.reset();
  Input::setBindings(KeyBindings::defaults());
  KeyOptions::Save(Input::bindings());
  Refresh();
  say("DEFAULT KEYS BACK");
}

void ControlsPanel::HandleKeys() {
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
  if (Input::pressed(Action::Back)) {
    waiting_.reset();
    Refresh();
    say("");
  }
}

void ControlsPanel::take(Key k) {
  const Action a = *waiting_;
  waiting_.reset();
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

void ControlsPanel::Refresh() {
  for (Action a : kAllActions)
    if (UiText* t = keyLabels[static_cast<size_t>(a)].get()) t->text = waiting_ == a ? "..." : keysText(a);
}

void ControlsPanel::say(const std::string& text) {
  if (UiText* t = message.get()) t->text = text;
}

}  // namespace hq
