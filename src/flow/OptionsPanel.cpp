/*
 * Opens settings pages over the panel that asked for them, and lets the player change the stored
 * options on one such page. A page lists itself on awake; the visible one can then be looked up
 * and handed the keys, which move the focus, press the focused button or close the page. The
 * volume and touch handlers store a choice before applying it, because ApplyAll reads it back from
 * the settings. Labels are likewise drawn from the stored values, so a handler that changes one
 * ends with Refresh.
 */
#include "flow/OptionsPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "flow/ControlsPanel.h"
#include "flow/MenuPanels.h"
#include "platform/app/Log.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"
#include "player/TouchControlsSwitch.h"
#include "settings/Options.h"
#include "settings/Prefs.h"

namespace hq {
namespace {

// Holds weak entries in awake order. The purge on each call is what lets Current() dereference
// them unchecked.
std::vector<Ref<SettingsPage>>& pages() {
  static std::vector<Ref<SettingsPage>> list;
  // Pages of an unloaded scene read as null.
  std::erase_if(list, [](const Ref<SettingsPage>& p) { return !p; });
  return list;
}

void setText(const Ref<UiText>& t, const std::string& s) {
  if (UiText* x = t.get()) x->text = s;
}

const char* onOff(bool on) { return on ? "ON" : "OFF"; }

// Rounds instead of truncating, so a product such as 69.99999 still reads 70%.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

// Ten steps of a tenth: rounding keeps the stored value on the steps however floats add up.
float stepped(float v, int steps) {
  // Snaps to the nearest tenth before stepping: 0.34 with one step up gives 3 + 1 = 4 tenths, so
  // 0.4. At 1.0 a further step gives 1.1, which the clamp brings back to 1.
  const float tenths = std::round(v / OptionsPanel::kVolumeStep) + static_cast<float>(steps);
  return std::clamp(tenths * OptionsPanel::kVolumeStep, 0.f, 1.f);
}

}  // namespace

// ---- the page -------------------------------------------------------------------------------

SettingsPage* SettingsPage::Current() {
  for (const Ref<SettingsPage>& p : pages())
    if (p->gameObject().activeInHierarchy()) return p.get();
  return nullptr;
}

void SettingsPage::OpenPage(const std::string& name, GameObject* from) {
  if (GameObject* p = MenuPanels::find(name))
    if (auto* page = p->getComponent<SettingsPage>()) page->Open(from);
}

void SettingsPage::awake() { pages().emplace_back(this); }

void SettingsPage::Open(GameObject* from) {
  from_ = Ref<GameObject>(from);
  UiSystem* ui = world().system<UiSystem>();
  // Taken before the panel is hidden and before focusFirstButton moves the focus, or Back would
  // have lost the button to return to.
  opener_ = Ref<UiButton>(ui ? ui->focused() : nullptr);
  if (from) from->setActive(false);
  gameObject().setActive(true);
  Refresh();
  focusFirstButton();
}

void SettingsPage::Back() {
  gameObject().setActive(false);
  GameObject* from = from_.get();
  from_.reset();
  // A page opened without a source only hides. The reference was cleared above, so a second Back
  // ends here too.
  if (!from) return;
  from->setActive(true);
  // Back from a page opened by another page: that one is in charge again.
  if (auto* page = from->getComponent<SettingsPage>()) page->Refresh();
  UiSystem* ui = world().system<UiSystem>();
  UiButton* opener = opener_.get();
  opener_.reset();
  // The opener may have been destroyed or stopped taking input meanwhile. A settings page then
  // falls back to its first button; for another kind of panel the focus is left as it is.
  if (ui && opener && opener->acceptsInput())
    ui->setFocus(opener);
  else if (auto* page = from->getComponent<SettingsPage>())
    page->focusFirstButton();
}

void SettingsPage::focusFirstButton() {
  if (UiSystem* ui = world().system<UiSystem>()) ui->focusFirstIn(transform());
}

void SettingsPage::HandleKeys() {
  if (Input::pressed(Action::Back)) {
    Back();
    // Stop here: Back has already returned the focus to the menu beneath, so a Confirm in the same
    // frame would press the opener and could open the page again.
    return;
  }
  UiSystem* ui = world().system<UiSystem>();
  if (!ui) return;
  if (Input::pressed(Action::Left)) ui->moveFocus(NavDirection::Left);
  if (Input::pressed(Action::Right)) ui->moveFocus(NavDirection::Right);
  if (Input::pressed(Action::Up)) ui->moveFocus(NavDirection::Up);
  if (Input::pressed(Action::Down)) ui->moveFocus(NavDirection::Down);
  if (Input::pressed(Action::Confirm) || Input::pressed(Action::Jump)) ui->activateFocused();
}

// ---- options ----------------------------------------------------------------------------------

void OptionsPanel::StepMusic(int steps) {
  Options::SetMusicVolume(stepped(Options::MusicVolume(), steps));
  ApplyAll();
  Refresh();
}

void OptionsPanel::StepEffects(int steps) {
  Options::SetEffectsVolume(stepped(Options::EffectsVolume(), steps));
  ApplyAll();
  Refresh();
}

void OptionsPanel::ToggleFullScreen() {
  const bool on = !Options::FullScreen();
  // Without a window the choice waits for the next start; a window that refuses keeps its state.
  if (auto& sw = Options::fullScreenSwitch(); sw && !sw(on)) return;
  Options::SetFullScreen(on);
  Refresh();
}

void OptionsPanel::ToggleVsync() {
  const bool on = !Options::Vsync();
  // Stored before the switch is tried, so a refusal does not lose the choice. Full screen does the
  // reverse and stores only after the window has agreed.
  Options::SetVsync(on);
  // The software renderer cannot switch: the choice then waits for the next start.
  if (auto& sw = Options::vsyncSwitch(); sw && !sw(on)) Log::info("Vsync choice kept for the next start");
  Refresh();
}

void OptionsPanel::CycleTouchControls() {
  switch (TouchControlsSwitch::storedMode()) {
    case TouchControlsMode::Auto:
      Options::SetTouchControls(true);
      break;
    case TouchControlsMode::On:
      Options::SetTouchControls(false);
      break;
    case TouchControlsMode::Off:
      // The setter used above takes on or off; the third state is written as text under the
      // switch's own key and flushed here.
      Prefs::store().setString(TouchControlsSwitch::kSettingKey, "auto");
      Prefs::store().flush();
      break;
  }
  ApplyAll();
  Refresh();
}

void OptionsPanel::ToggleForgivingJumps() {
  Options::SetForgivingJumps(!Options::ForgivingJumps());
  Refresh();
}

void OptionsPanel::OpenControls() {
  if (ControlsPanel* c = controls.get()) c->Open(&gameObject());
}

void OptionsPanel::HandleKeys() {
  // Compares the label with the stored value on each call, so the labels are rewritten only when
  // they differ.
  if (UiText* t = fullScreenValue.get(); t && t->text != onOff(Options::FullScreen())) Refresh();
  SettingsPage::HandleKeys();
}

void OptionsPanel::Refresh() {
  setText(musicValue, percent(Options::MusicVolume()));
  setText(effectsValue, percent(Options::EffectsVolume()));
  setText(fullScreenValue, onOff(Options::FullScreen()));
  setText(vsyncValue, onOff(Options::Vsync()));
  const TouchControlsMode touch = TouchControlsSwitch::storedMode();
  setText(touchValue, touch == TouchControlsMode::Auto ? "AUTO" : onOff(touch == TouchControlsMode::On));
  setText(forgivingValue, onOff(Options::ForgivingJumps()));
}

void OptionsPanel::ApplyAll() {
  Audio::get().setMusicLevel(Options::MusicVolume());
  Audio::get().setEffectsLevel(Options::EffectsVolume());
  // The sound levels are set even when no world is running. Each switch keeps its own copy of the
  // mode, so every one found in the world must be updated.
  if (World* w = World::current())
    for (TouchControlsSwitch* sw : w->findObjectsOfType<TouchControlsSwitch>())
      sw->mode = TouchControlsSwitch::storedMode();
}

}  // namespace hq
