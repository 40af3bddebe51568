// The options page (volumes, window, touch controls, forgiving jumps) and the controls page (keys).
#include "scenes/OptionsLayout.h"

#include <string>

#include "flow/ControlsPanel.h"
#include "flow/MenuPanels.h"
#include "flow/OptionsPanel.h"
#include "scenes/UiKit.h"
#include "settings/KeyOptions.h"

namespace hq {
namespace {

// The kit is this file's vocabulary.
using namespace uikit;

// Options rows, from the top of the box.
constexpr float kRowTop = -124, kRowStep = 60, kRowHeight = 54;
// Controls rows are closer: nine actions.
constexpr float kKeyRowTop = -128, kKeyRowStep = 40, kKeyRowHeight = 36;

// A button whose face shows a text the page changes.
UiButton& valueButton(World& w, Transform& parent, std::string name, Vec2 pos, Vec2 size, const std::string& value,
                      Ref<UiText>* label, std::function<void()> onClick) {
  // The face text is made separately from the button, which allows a size of its own and a
  // reference for the page to write to. A null label leaves the text fixed.
  UiButton& b = button(w, parent, std::move(name), "", kTop, pos, size, "", std::move(onClick));
  UiText& t = text(w, b.transform(), value, 26);
  if (label) *label = Ref<UiText>(&t);
  return b;
}

void rowLabel(World& w, Transform& box, const std::string& caption, float y) {
  GameObject& l = element(w, box, "Label", kTop, {-150, y}, {360, kRowHeight});
  UiText& t = text(w, l.transform(), caption, 28, kInk, TextAlign::Left);
  // Dark ink text on the panels goes without an outline, here and in the other rows.
  t.outlineWidth = 0;
}

// Offsets run downwards from the top of the box: row 0 is at -124 and row 5 at -424. A row 6 would
// land at -484, on top of the CONTROLS and BACK buttons at -490.
float rowY(int i) { return kRowTop - kRowStep * static_cast<float>(i); }

void volumeRow(World& w, Transform& box, int row, const char* name, const char* caption, Ref<UiText>& value,
               OptionsPanel* p, void (OptionsPanel::*step)(int)) {
  const float y = rowY(row);
  rowLabel(w, box, caption, y);
  // One helper serves both volumes: the method pointer says which one to step, and the two buttons
  // call it with -1 and 1.
  button(w, box, std::string(name) + "Down", "", kTop, {120, y}, {64, kRowHeight}, "-", [p, step] { (p->*step)(-1); });
  GameObject& v = element(w, box, std::string(name) + "Value", kTop, {220, y}, {120, kRowHeight});
  // The "100%" is only a first text; the page writes the real value through the reference stored
  // below.
  UiText& t = text(w, v.transform(), "100%", 28, kInk);
  t.outlineWidth = 0;
  value = Ref<UiText>(&t);
  button(w, box, std::string(name) + "Up", "", kTop, {316, y}, {64, kRowHeight}, "+", [p, step] { (p->*step)(1); });
}

void toggleRow(World& w, Transform& box, int row, const char* name, const char* caption, Ref<UiText>& value,
               std::function<void()> onClick) {
  const float y = rowY(row);
  rowLabel(w, box, caption, y);
  // The button spans x 84 to 348, about the width that the minus, value and plus of a volume row
  // take together (88 to 348), so the right column lines up. Its text starts empty for the page to
  // fill.
  valueButton(w, box, name, {216, y}, {264, kRowHeight}, "", &value, std::move(onClick));
}

OptionsPanel* optionsPage(World& w, Transform& parent) {
  GameObject* veil = nullptr;
  GameObject& box = uikit::dialog(w, parent, "OptionsGUI", {960, 660}, &veil);
  // The component sits on the veil, not the box, so switching off its object hides the whole page.
  auto* p = veil->addComponent<OptionsPanel>();
  MenuPanels::add("OptionsGUI", *veil);
  GameObject& title = element(w, box.transform(), "Title", kTop, {0, -24}, {700, 70});
  text(w, title.transform(), "OPTIONS", 52, kGold);
  Transform& b = box.transform();
  // The row numbers are given by hand and must stay distinct, since two equal ones would draw over
  // each other.
  volumeRow(w, b, 0, "Music", "MUSIC VOLUME", p->musicValue, p, &OptionsPanel::StepMusic);
  volumeRow(w, b, 1, "Effects", "EFFECTS VOLUME", p->effectsValue, p, &OptionsPanel::StepEffects);
  toggleRow(w, b, 2, "FullScreen", "FULL SCREEN", p->fullScreenValue, [p] { p->ToggleFullScreen(); });
  toggleRow(w, b, 3, "Vsync", "VSYNC", p->vsyncValue, [p] { p->ToggleVsync(); });
  toggleRow(w, b, 4, "TouchControls", "TOUCH CONTROLS", p->touchValue, [p] { p->CycleTouchControls(); });
  toggleRow(w, b, 5, "ForgivingJumps", "FORGIVING JUMPS", p->forgivingValue, [p] { p->ToggleForgivingJumps(); });
  valueButton(w, b, "OpenControls", {-140, -490}, {240, 56}, "CONTROLS", nullptr, [p] { p->OpenControls(); });
  valueButton(w, b, "OptionsBack", {140, -490}, {240, 56}, "BACK", nullptr, [p] { p->Back(); });
  return p;
}

ControlsPanel* controlsPage(World& w, Transform& parent) {
  GameObject* veil = nullptr;
  GameObject& box = uikit::dialog(w, parent, "ControlsGUI", {1100, 680}, &veil);
  auto* p = veil->addComponent<ControlsPanel>();
  MenuPanels::add("ControlsGUI", *veil);
  GameObject& title = element(w, box.transform(), "Title", kTop, {0, -20}, {760, 64});
  text(w, title.transform(), "CONTROLS", 48, kGold);
  Transform& b = box.transform();
  // The two x values are the centres of the key and pad columns below, so a column and its heading
  // have to move together.
  const std::pair<const char*, float> heads[2] = {{"KEYBOARD", 70}, {"GAMEPAD", 320}};
  for (const auto& [caption, x] : heads) {
    GameObject& h = element(w, b, "Heading", kTop, {x, kKeyRowTop + 26}, {240, 24});
    text(w, h.transform(), caption, 20, kInk).outlineWidth = 0;
  }
  for (Action a : kAllActions) {
    // The row and the label slot come from the action's own value, not from its place in the loop,
    // so keyLabels and padLabels can be indexed by action. Each value must therefore stay inside
    // those arrays.
    const auto i = static_cast<size_t>(a);
    // With nine actions the last row is at -128 - 8 * 40 = -448. A tenth would land at -488, on
    // the message line at -484, so the lower part of the page would have to move.
    const float y = kKeyRowTop - kKeyRowStep * static_cast<float>(i);
    GameObject& l = element(w, b, "Label", kTop, {-250, y}, {280, kKeyRowHeight});
    text(w, l.transform(), KeyOptions::label(a), 26, kInk, TextAlign::Left).outlineWidth = 0;
    // The action's label is part of the object name, which keeps the buttons of different rows
    // apart. The handler captures the action by value, because the loop variable is gone by the
    // time of a press.
    valueButton(w, b, "Key" + KeyOptions::label(a), {70, y}, {300, kKeyRowHeight}, "", &p->keyLabels[i],
                [p, a] { p->Choose(a); });
    valueButton(w, b, "Pad" + KeyOptions::label(a), {320, y}, {160, kKeyRowHeight}, "", &p->padLabels[i],
                [p, a] { p->ChoosePad(a); });
  }
  GameObject& msg = element(w, b, "Message", kTop, {0, -484}, {780, 32});
  // Empty until the page has something to tell the player; the line keeps its place, so nothing
  // shifts when text appears.
  UiText& m = text(w, msg.transform(), "", 24, Color::hex(0xb03020));
  m.outlineWidth = 0;
  p->message = Ref<UiText>(&m);
  UiButton& reset = button(w, b, "ResetKeys", "", kTop, {-170, -524}, {300, 48}, "", [p] { p->ResetToDefaults(); });
  text(w, reset.transform(), "RESET TO DEFAULTS", 24);
  UiButton& back = button(w, b, "ControlsBack", "", kTop, {170, -524}, {240, 48}, "", [p] { p->Back(); });
  text(w, back.transform(), "BACK", 26);
  return p;
}

}  // namespace

SettingsPages buildSettingsPages(World& w, Transform& parent) {
  SettingsPages pages;
  pages.options = optionsPage(w, parent);
  pages.controls = controlsPage(w, parent);
  // The options page gets a direct link to the controls page, so both must exist before this line.
  pages.options->controls = Ref<ControlsPanel>(pages.controls);
  // Both pages start hidden. They stay registered by name with MenuPanels, under the names the
  // title's buttons ask for.
  pages.options->gameObject().setActive(false);
  pages.controls->gameObject().setActive(false);
  return pages;
}

}  // namespace hq
