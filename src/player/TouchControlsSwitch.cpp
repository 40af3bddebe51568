/*
 * Decides whether the on-screen controls are active from a build-wide switch, the stored mode and
 * any touch or press seen so far. The mode is read once on waking, while the decision is taken
 * again on every update and press.
 */
#include "player/TouchControlsSwitch.h"

#include "platform/input/Input.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {

TouchControlsMode TouchControlsSwitch::storedMode() {
  KeyValueStore& store = Prefs::store();
  if (auto v = store.get(kSettingKey)) {
    // A number acts as a flag: 0 gives Off, and any other value, such as 2 or -1, gives On.
    if (const int* i = std::get_if<int>(&*v)) return *i != 0 ? TouchControlsMode::On : TouchControlsMode::Off;
    if (const std::string* s = std::get_if<std::string>(&*v)) {
      if (*s == "on") return TouchControlsMode::On;
      if (*s == "off") return TouchControlsMode::Off;
    }
  }
  return TouchControlsMode::Auto;
}

void TouchControlsSwitch::awake() {
  mode = storedMode();
  apply();
}

void TouchControlsSwitch::update() { apply(); }

void TouchControlsSwitch::onPointerDown(const PointerEvent&) {
  pointerSeen_ = true;
  apply();
}

bool TouchControlsSwitch::wanted() const {
  if (!StaticStrings::EnableOnScreenControls) return false;
  switch (mode) {
    case TouchControlsMode::On:
      return true;
    case TouchControlsMode::Off:
      return false;
    case TouchControlsMode::Auto:
      return pointerSeen_ || Input::anyTouchSeen();
  }
  return false;
}

void TouchControlsSwitch::apply() {
  GameObject* c = controls.get();
  if (!c) return;
  const bool show = wanted();
  // This runs every frame, so the object is only touched when its state differs.
  if (c->activeSelf() != show) c->setActive(show);
}

}  // namespace hq
