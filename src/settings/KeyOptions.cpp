/*
 * Turns the player's key and pad bindings into stored text and back, and applies single rebinds
 * under the rule that Pause, Back and Confirm each keep an input. Load starts from the defaults
 * and replaces an action only where the store has an entry, while Save writes an entry for every
 * action. Rebind and RebindPad edit a copy and assign it to the caller's table only once the
 * result passes. They do not touch the store, so a change lasts only after Save or SavePad.
 */
#include "settings/KeyOptions.h"

#include <cctype>

#include "platform/app/Log.h"
#include "settings/Prefs.h"

namespace hq {
namespace {

std::string upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Escape is both Back and Pause from the start; every other key drives one action.
bool mayShare(Action a, Action b) {
  return (a == Action::Pause && b == Action::Back) || (a == Action::Back && b == Action::Pause);
}

// A pad has few buttons: one may both play and steer the menus, which never listen at the same time.
bool padMayShare(Action a, Action b) {
  // Pause is in neither group, so it shares only with Back. Two play actions, or Confirm with
  // Back, may not share a button either.
  auto plays = [](Action x) { return x == Action::Jump || x == Action::Fire; };
  auto steers = [](Action x) { return x == Action::Confirm || x == Action::Back; };
  return mayShare(a, b) || (plays(a) && steers(b)) || (steers(a) && plays(b));
}

bool covered(const KeyBindings& b) {
  // Other actions may be left without a key; only those named by mustKeepAKey count.
  for (Action a : kAllActions)
    if (KeyOptions::mustKeepAKey(a) && b.keysFor(a).empty()) return false;
  return true;
}

}  // namespace

std::string KeyOptions::storeKey(Action a) { return "KEYS_" + upper(actionName(a)); }

std::string KeyOptions::format(const std::vector<Key>& keys) {
  std::string out;
  for (Key k : keys) {
    if (!out.empty()) out += ",";
    out += keyName(k);
  }
  return out;
}

std::optional<std::vector<Key>> KeyOptions::parse(std::string_view text) {
  std::vector<Key> keys;
  // Answered before the loop, which would otherwise look up an empty key name.
  if (text.empty()) return keys;
  size_t from = 0;
  while (true) {
    const size_t comma = text.find(',', from);
    // For "space,up" the first pass takes "space" up to the comma at 5 and moves on to 6; the
    // second finds no comma, takes "up" and returns both. Spaces are not trimmed, so they are part
    // of the name.
    const std::string_view name = text.substr(from, comma == std::string_view::npos ? text.npos : comma - from);
    const std::optional<Key> k = keyFromName(name);
    if (!k) return std::nullopt;
    keys.push_back(*k);
    if (comma == std::string_view::npos) return keys;
    from = comma + 1;
  }
}

KeyBindings KeyOptions::Load() {
  KeyValueStore& store = Prefs::store();
  KeyBindings b = KeyBindings::defaults();
  for (Action a : kAllActions) {
    const std::string key = storeKey(a);
    const std::optional<StoreValue> v = store.get(key);
    // An absent entry keeps the action's defaults, whereas a stored empty text goes on and leaves
    // it with no keys.
    if (!v) continue;
    // Null when the entry holds a number, which is then refused like a bad name.
    const std::string* text = std::get_if<std::string>(&*v);
    const auto keys = text ? parse(*text) : std::nullopt;
    if (!keys) {
      Log::warning("Stored " + key + " is not a list of keys; using the default keys");
      return KeyBindings::defaults();
    }
    // Cleared first, or the stored keys would be added to the default ones.
    b.clearAction(a);
    for (Key k : *keys) b.bind(k, a);
  }
  if (!covered(b)) {
    Log::warning("Stored keys leave pause, back or confirm without a key; using the default keys");
    return KeyBindings::defaults();
  }
  return b;
}

void KeyOptions::Save(const KeyBindings& b) {
  KeyValueStore& store = Prefs::store();
  for (Action a : kAllActions) store.setString(storeKey(a), format(b.keysFor(a)));
  store.flush();
}

PadBindings KeyOptions::LoadPad() {
  // Hands PadBindings::load text whatever type was stored: numbers are spelled out rather than
  // hidden as absent, so its own rules judge them.
  return PadBindings::load([](const std::string& key) -> std::optional<std::string> {
    const auto v = Prefs::store().get(key);
    if (!v) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*v)) return *text;
    if (const auto* i = std::get_if<int>(&*v)) return std::to_string(*i);
    return std::to_string(std::get<float>(*v));
  });
}

void KeyOptions::SavePad(const PadBindings& b) {
  KeyValueStore& store = Prefs::store();
  // The lambda holds the store by reference and only sets values; one flush follows for the whole
  // table.
  b.save([&store](const std::string& key, const std::string& value) { store.setString(key, value); });
  store.flush();
}

std::optional<std::string> KeyOptions::RebindPad(PadBindings& b, Action a, PadButton btn) {
  if (btn == PadButton::Count) return std::string("THE GAME CANNOT USE THAT BUTTON");
  PadBindings next = b;
  next.clearAction(a);
  // Moving Fire to a button that serves Jump and Confirm takes it from Jump but leaves Confirm,
  // since playing and steering may share.
  for (Action other : kAllActions)
    if (other != a && !padMayShare(a, other)) next.unbind(btn, other);
  next.bind(btn, a);
  // Checked after the bind, so that `a` counts with its new button and only actions robbed of
  // their last one cause a refusal.
  for (Action other : kAllActions)
    if (mustKeepAKey(other) && next.buttonsFor(other).empty())
      return label(btn) + " IS THE LAST BUTTON FOR " + label(other);
  b = next;
  return std::nullopt;
}

std::string KeyOptions::label(PadButton b) {
  switch (b) {
    case PadButton::LeftStick:
      return "L-STICK";
    case PadButton::RightStick:
      return "R-STICK";
    case PadButton::LeftShoulder:
      return "LB";
    case PadButton::RightShoulder:
      return "RB";
    case PadButton::DpadUp:
      return "D-UP";
    case PadButton::DpadDown:
      return "D-DOWN";
    case PadButton::DpadLeft:
      return "D-LEFT";
    case PadButton::DpadRight:
      return "D-RIGHT";
    default:
      return upper(padButtonName(b));
  }
}

bool KeyOptions::mustKeepAKey(Action a) { return a == Action::Pause || a == Action::Back || a == Action::Confirm; }

std::optional<std::string> KeyOptions::Rebind(KeyBindings& b, Action a, Key k) {
  // The window switches full screen on F11 before the game sees the key.
  if (k == Key::F11) return std::string("F11 SWITCHES FULL SCREEN");
  if (k == Key::Unknown || k == Key::Count) return std::string("THE GAME CANNOT USE THAT KEY");
  // Work on a copy, so a refusal below leaves the caller's table as it was.
  KeyBindings next = b;
  next.clearAction(a);
  for (Action other : kAllActions)
    if (other != a && !mayShare(a, other)) next.unbind(k, other);
  next.bind(k, a);
  // If Confirm's only key is given to Jump, Confirm ends up empty here and the rebind is refused
  // with a sentence naming both.
  for (Action other : kAllActions)
    if (mustKeepAKey(other) && next.keysFor(other).empty()) return label(k) + " IS THE LAST KEY FOR " + label(other);
  b = next;
  return std::nullopt;
}

std::string KeyOptions::label(Key k) { return upper(keyName(k)); }
std::string KeyOptions::label(Action a) { return upper(actionName(a)); }

}  // namespace hq
