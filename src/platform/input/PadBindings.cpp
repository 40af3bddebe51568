/*
 * Keeps a bit mask of actions for each pad button and converts the table to and from stored text.
 * Binding sets and clears bits, and a lookup by action scans the buttons in enum order. load()
 * starts from the defaults and replaces the buttons of each action that has a stored value, but
 * falls back to the defaults as a whole on bad text or when a menu action ends up without a
 * button. save() writes under the same keys that load() asks for.
 */
#include "platform/input/PadBindings.h"

#include <cctype>

#include "platform/app/Log.h"

namespace hq {
namespace {

// In PadButton order: padButtonName() indexes this array and padButtonFromName() casts the index
// back. A button added to the enum needs its name here, or its entry is a null pointer.
constexpr std::array<const char*, kPadButtonCount> kButtonNames = {"a",
                                                                   "b",
                                                                   "x",
                                                                   "y",
                                                                   "back",
                                                                   "guide",
                                                                   "start",
                                                                   "leftstick",
                                                                   "rightstick",
                                                                   "leftshoulder",
                                                                   "rightshoulder",
                                                                   "dpup",
                                                                   "dpdown",
                                                                   "dpleft",
                                                                   "dpright"};

int index(PadButton b) { return static_cast<int>(b); }
// Checking the upper end is enough, as the enum is unsigned. Count itself is out of range.
bool valid(PadButton b) { return index(b) < kPadButtonCount; }
bool valid(Action a) { return static_cast<int>(a) < kActionCount; }

// The casts are needed because isspace is undefined for negative char values. Text of blanks alone
// comes back empty.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

const char* padButtonName(PadButton b) { return valid(b) ? kButtonNames[index(b)] : "unknown"; }

std::optional<PadButton> padButtonFromName(std::string_view name) {
  // The match is exact, capitals included: "A" finds nothing.
  for (int i = 0; i < kPadButtonCount; ++i)
    if (name == kButtonNames[i]) return static_cast<PadButton>(i);
  return std::nullopt;
}

// Gives Pause, Back and Confirm a button each, which load() demands of any table, so falling back
// to this one meets the same rule.
PadBindings PadBindings::defaults() {
  PadBindings p;
  p.bind(PadButton::A, Action::Jump);
  p.bind(PadButton::A, Action::Confirm);
  p.bind(PadButton::B, Action::Fire);
  p.bind(PadButton::B, Action::Back);
  p.bind(PadButton::X, Action::Fire);
  p.bind(PadButton::Start, Action::Pause);
  p.bind(PadButton::DpadLeft, Action::Left);
  p.bind(PadButton::DpadRight, Action::Right);
  p.bind(PadButton::DpadUp, Action::Up);
  p.bind(PadButton::DpadDown, Action::Down);
  return p;
}

void PadBindings::bind(PadButton b, Action a) {
  if (valid(b) && valid(a)) masks_[index(b)] |= KeyBindings::bit(a);
}

void PadBindings::unbind(PadButton b, Action a) {
  // Integer promotion can turn the complement into an int; the cast brings it back to the mask's
  // type.
  if (valid(b) && valid(a)) masks_[index(b)] &= static_cast<ActionMask>(~KeyBindings::bit(a));
}

void PadBindings::clearAction(Action a) {
  if (!valid(a)) return;
  // Only this action's bit goes: clearing Jump leaves the A button confirming.
  for (auto& m : masks_) m &= static_cast<ActionMask>(~KeyBindings::bit(a));
}

bool PadBindings::isBound(PadButton b, Action a) const {
  return valid(b) && valid(a) && (masks_[index(b)] & KeyBindings::bit(a)) != 0;
}

PadBindings::ActionMask PadBindings::actionsFor(PadButton b) const { return valid(b) ? masks_[index(b)] : 0; }

std::vector<PadButton> PadBindings::buttonsFor(Action a) const {
  std::vector<PadButton> out;
  for (int i = 0; i < kPadButtonCount; ++i)
    if (isBound(static_cast<PadButton>(i), a)) out.push_back(static_cast<PadButton>(i));
  return out;
}

// The key follows actionName(), so renaming an action orphans its stored value and load() then
// keeps the default buttons.
std::string PadBindings::storeKey(Action a) {
  std::string key = "PAD_";
  for (const char* c = actionName(a); *c; ++c) key += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  return key;
}

std::string PadBindings::storedText(Action a) const {
  std::string text;
  // Enum order makes the text independent of the order of binding: X bound before B still gives
  // "b,x".
  for (PadButton b : buttonsFor(a)) {
    if (!text.empty()) text += ',';
    text += padButtonName(b);
  }
  return text;
}

std::optional<std::vector<PadButton>> PadBindings::parseButtons(std::string_view text, std::string* error) {
  std::vector<PadButton> out;
  // Blank text means no buttons and is valid. Without this test the loop below would report it as
  // an empty button name.
  if (trimmed(text).empty()) return out;
  size_t pos = 0;
  while (true) {
    const size_t comma = text.find(',', pos);
    // The last name has no comma after it, and npos as the length takes the rest. For "b, x" the
    // pieces are "b" and " x", trimmed to "x".
    const std::string_view name = trimmed(text.substr(pos, comma == std::string_view::npos ? comma : comma - pos));
    const auto b = padButtonFromName(name);
    if (!b) {
      // Doubled and trailing commas end here: "b," leaves an empty second name.
      if (error) *error = name.empty() ? "an empty button name" : "unknown button '" + std::string(name) + "'";
      return std::nullopt;
    }
    out.push_back(*b);
    if (comma == std::string_view::npos) return out;
    pos = comma + 1;
  }
}

PadBindings PadBindings::load(const Reader& read) {
  PadBindings table = defaults();
  for (Action a : kAllActions) {
    const std::string key = storeKey(a);
    const std::optional<std::string> text = read ? read(key) : std::nullopt;
    if (!text) continue;
    std::string problem;
    const auto buttons = parseButtons(*text, &problem);
    if (!buttons) {
      Log::warning("Gamepad buttons back to the defaults: " + key + " has " + problem);
      // Values already applied for earlier actions are dropped too.
      return defaults();
    }
    // Cleared first so the stored list replaces the defaults: "y" for Fire leaves Y alone, not B,
    // X and Y.
    table.clearAction(a);
    for (PadButton b : *buttons) table.bind(b, a);
  }
  // A pad-only player must still reach the menus and the pause panel.
  for (Action a : {Action::Pause, Action::Back, Action::Confirm})
    if (table.buttonsFor(a).empty()) {
      // An empty stored text can lead here: it parses as no buttons, so "" for Pause takes Start
      // away and puts nothing in its place.
      Log::warning("Gamepad buttons back to the defaults: " + storeKey(a) + " has no button");
      return defaults();
    }
  return table;
}

void PadBindings::save(const Writer& write) const {
  // Actions without buttons are written as well, since a missing key would bring their default
  // buttons back on load. The writer must hold a function; calling an empty one throws.
  for (Action a : kAllActions) write(storeKey(a), storedText(a));
}

}  // namespace hq
