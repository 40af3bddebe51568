/*
 * Merges keys, on-screen buttons, pad buttons and direct gamepad holds into one held state per
 * action, with press and release edges. A source call stores its raw state first, then runs
 * refresh on the actions it may affect, which recomputes the merged hold and marks an edge where
 * it changed. beginFrame has to come before a frame's source calls, because it wipes edges, wheel
 * steps and queued pointers. State is shared by the whole process without locking, so calls belong
 * on one thread.
 */
#include "platform/input/Input.h"

#include "platform/input/PadBindings.h"

namespace hq {
namespace {

constexpr std::array<const char*, kActionCount> kActionNames = {"left", "right", "down",    "up",  "jump",
                                                                "fire", "pause", "confirm", "back"};

// Indexed by Key value, so the order must follow the enum: "a" is 1, "0" is 27, "left" is 37. Keys
// put up before down, while actions put down before up.
constexpr std::array<const char*, kKeyCount> kKeyNames = {
    "unknown", "a",         "b",      "c",      "d",     "e",     "f",    "g",    "h",     "i",     "j",
    "k",       "l",         "m",      "n",      "o",     "p",     "q",    "r",    "s",     "t",     "u",
    "v",       "w",         "x",      "y",      "z",     "0",     "1",    "2",    "3",     "4",     "5",
    "6",       "7",         "8",      "9",      "left",  "right", "up",   "down", "space", "enter", "escape",
    "tab",     "backspace", "lshift", "rshift", "lctrl", "rctrl", "lalt", "ralt", "f1",    "f2",    "f3",
    "f4",      "f5",        "f6",     "f7",     "f8",    "f9",    "f10",  "f11",  "f12"};
static_assert(kKeyNames.size() == static_cast<size_t>(Key::F12) + 1, "one name per key");

int index(Key k) { return static_cast<int>(k); }
int index(Action a) { return static_cast<int>(a); }
// Rejects Unknown (0) as well as Count, so slot 0 of the key tables stays unused; for actions 0 is
// valid, being Left.
bool validKey(Key k) { return index(k) > 0 && index(k) < kKeyCount; }
bool validAction(Action a) { return index(a) >= 0 && index(a) < kActionCount; }

// Virtual and gamepad holds are stored apart from the merged held array, so one source letting go
// cannot drop an action another still holds. Keyboard and pad button holds are derived from raw
// state and bindings instead.
struct State {
  std::array<bool, kKeyCount> keyHeld{}, keyPressed{}, keyReleased{};
  std::array<bool, kActionCount> virtualHeld{}, gamepadHeld{}, held{}, pressed{}, released{};
  KeyBindings bindings = KeyBindings::defaults();
  std::vector<PointerInput> pointers;
  bool lastTouch = false;
  bool anyTouch = false;
  float wheel = 0;
  PadBindings padBindings = PadBindings::defaults();
  uint32_t padButtons = 0;
};

State& state() {
  static State s;
  return s;
}

// Returns a reference so setListener can assign through it. It lives outside State, which is why
// reset leaves it alone.
InputListener*& listener() {
  static InputListener* l = nullptr;
  return l;
}

bool keyboardHolds(const State& s, Action a) {
  for (int k = 1; k < kKeyCount; ++k)
    if (s.keyHeld[k] && s.bindings.isBound(static_cast<Key>(k), a)) return true;
  return false;
}

bool padHolds(const State& s, Action a) {
  for (int b = 0; b < kPadButtonCount; ++b)
    if ((s.padButtons & (1u << b)) && s.padBindings.isBound(static_cast<PadButton>(b), a)) return true;
  return false;
}

void tellKey(Key k, bool down) {
  if (InputListener* l = listener()) l->onKey(k, down);
}

// Merged state decides the edges, so a source joining one that already holds the action adds none.
void refresh(State& s, Action a) {
  const int i = index(a);
  const bool now = s.virtualHeld[i] || s.gamepadHeld[i] || padHolds(s, a) || keyboardHolds(s, a);
  if (now == s.held[i]) return;
  // Edges are only added here and last until beginFrame, so a tap that starts and ends within one
  // frame leaves pressed and released both true with held false.
  s.held[i] = now;
  (now ? s.pressed : s.released)[i] = true;
}

// Takes the actions of one changed key; Escape by default gives Pause (bit 6) and Back (bit 8),
// mask 320, so two refreshes instead of nine.
void refreshMask(State& s, KeyBindings::ActionMask mask) {
  for (Action a : kAllActions)
    if (mask & KeyBindings::bit(a)) refresh(s, a);
}

void refreshAll(State& s) {
  for (Action a : kAllActions) refresh(s, a);
}

}  // namespace

const char* actionName(Action a) { return validAction(a) ? kActionNames[index(a)] : "unknown"; }

std::optional<Action> actionFromName(std::string_view name) {
  for (Action a : kAllActions)
    if (name == kActionNames[index(a)]) return a;
  return std::nullopt;
}

const char* keyName(Key k) { return index(k) < kKeyCount ? kKeyNames[index(k)] : "unknown"; }

// Starts at 1, so the text "unknown" finds no key. The match is exact, including case.
std::optional<Key> keyFromName(std::string_view name) {
  for (int k = 1; k < kKeyCount; ++k)
    if (name == kKeyNames[k]) return static_cast<Key>(k);
  return std::nullopt;
}

// ---- KeyBindings ----------------------------------------------------------------------------

KeyBindings KeyBindings::defaults() {
  KeyBindings b;
  b.bind(Key::Left, Action::Left);
  b.bind(Key::Right, Action::Right);
  b.bind(Key::Down, Action::Down);
  b.bind(Key::Up, Action::Up);
  b.bind(Key::Space, Action::Jump);
  b.bind(Key::Z, Action::Fire);
  b.bind(Key::X, Action::Fire);
  b.bind(Key::Enter, Action::Confirm);
  b.bind(Key::Escape, Action::Back);
  // bind adds a bit rather than replacing the mask, so Escape keeps Back as well.
  b.bind(Key::Escape, Action::Pause);
  b.bind(Key::P, Action::Pause);
  return b;
}

void KeyBindings::bind(Key k, Action a) {
  if (validKey(k) && validAction(a)) masks_[index(k)] |= bit(a);
}

void KeyBindings::unbind(Key k, Action a) {
  // The complement is computed as an int, hence the cast back to the 16-bit mask.
  if (validKey(k) && validAction(a)) masks_[index(k)] &= static_cast<ActionMask>(~bit(a));
}

void KeyBindings::clearAction(Action a) {
  if (!validAction(a)) return;
  for (auto& m : masks_) m &= static_cast<ActionMask>(~bit(a));
}

void KeyBindings::clearKey(Key k) {
  if (validKey(k)) masks_[index(k)] = 0;
}

bool KeyBindings::isBound(Key k, Action a) const {
  return validKey(k) && validAction(a) && (masks_[index(k)] & bit(a)) != 0;
}

KeyBindings::ActionMask KeyBindings::actionsFor(Key k) const { return validKey(k) ? masks_[index(k)] : 0; }

std::vector<Key> KeyBindings::keysFor(Action a) const {
  std::vector<Key> out;
  for (int k = 1; k < kKeyCount; ++k)
    if (isBound(static_cast<Key>(k), a)) out.push_back(static_cast<Key>(k));
  return out;
}

// ---- Input ------------------------------------------------------------------------------------

void Input::beginFrame() {
  State& s = state();
  s.keyPressed.fill(false);
  s.keyReleased.fill(false);
  s.pressed.fill(false);
  s.released.fill(false);
  s.pointers.clear();
  s.wheel = 0;
  if (InputListener* l = listener()) l->onFrame();
}

void Input::scroll(float steps) { state().wheel += steps; }
float Input::scrolled() { return state().wheel; }

// Held actions vanish without release edges, and the listener hears no key releases; releaseAll
// provides both.
void Input::reset() { state() = State{}; }

void Input::releaseAll() {
  State& s = state();
  for (int k = 1; k < kKeyCount; ++k)
    if (s.keyHeld[k]) {
      s.keyHeld[k] = false;
      s.keyReleased[k] = true;
      tellKey(static_cast<Key>(k), false);
    }
  // Every source must be cleared before the refresh below, or an action still held by one of them
  // would get no release edge.
  s.virtualHeld.fill(false);
  s.gamepadHeld.fill(false);
  s.padButtons = 0;
  refreshAll(s);
}

void Input::keyDown(Key k) {
  State& s = state();
  if (!validKey(k) || s.keyHeld[index(k)]) return;
  // Set before refreshMask, which reads keyHeld to decide whether the action is held.
  s.keyHeld[index(k)] = true;
  s.keyPressed[index(k)] = true;
  refreshMask(s, s.bindings.actionsFor(k));
  tellKey(k, true);
}

void Input::keyUp(Key k) {
  State& s = state();
  if (!validKey(k) || !s.keyHeld[index(k)]) return;
  s.keyHeld[index(k)] = false;
  s.keyReleased[index(k)] = true;
  // With Z and X both down, releasing Z marks that key released, but Fire stays held through X and
  // gets no edge.
  refreshMask(s, s.bindings.actionsFor(k));
  tellKey(k, false);
}

void Input::setVirtual(Action a, bool down) {
  if (!validAction(a)) return;
  State& s = state();
  s.virtualHeld[index(a)] = down;
  refresh(s, a);
}

void Input::setGamepad(Action a, bool down) {
  if (!validAction(a)) return;
  State& s = state();
  s.gamepadHeld[index(a)] = down;
  refresh(s, a);
}

bool Input::pressed(Action a) { return validAction(a) && state().pressed[index(a)]; }
bool Input::released(Action a) { return validAction(a) && state().released[index(a)]; }
bool Input::held(Action a) { return validAction(a) && state().held[index(a)]; }

bool Input::keyPressed(Key k) { return validKey(k) && state().keyPressed[index(k)]; }
bool Input::keyReleased(Key k) { return validKey(k) && state().keyReleased[index(k)]; }
bool Input::keyHeld(Key k) { return validKey(k) && state().keyHeld[index(k)]; }

const KeyBindings& Input::bindings() { return state().bindings; }

void Input::setBindings(const KeyBindings& b) {
  State& s = state();
  // A held key can change meaning here: if Space is down and no longer bound to Jump, Jump gets a
  // release edge unless another source holds it.
  s.bindings = b;
  refreshAll(s);
}

void Input::bind(Key k, Action a) {
  State& s = state();
  s.bindings.bind(k, a);
  if (validAction(a)) refresh(s, a);
}

void Input::unbind(Key k, Action a) {
  State& s = state();
  s.bindings.unbind(k, a);
  if (validAction(a)) refresh(s, a);
}

void Input::pushPointer(const PointerInput& p, bool touch) {
  State& s = state();
  // Only the latest position of a drag matters to the UI, so runs of motion collapse.
  if (p.kind == PointerInput::Kind::Move && !s.pointers.empty() && s.pointers.back().kind == PointerInput::Kind::Move &&
      s.pointers.back().id == p.id) {
    // Down, Move to 10, Move to 20 becomes Down, Move to 20. Moves of two fingers that alternate
    // are all kept, since only the last entry is compared.
    s.pointers.back() = p;
    return;
  }
  s.pointers.push_back(p);
  // Only a press updates this, so mouse motion after a tap still reports touch.
  if (p.kind == PointerInput::Kind::Down) s.lastTouch = touch;
  if (touch) s.anyTouch = true;
}

std::vector<PointerInput> Input::takePointerEvents() {
  std::vector<PointerInput> out;
  // The swap leaves the shared queue empty, so a second call in the same frame returns nothing
  // new.
  out.swap(state().pointers);
  return out;
}

const PadBindings& Input::padBindings() { return state().padBindings; }

void Input::setPadBindings(const PadBindings& b) {
  State& s = state();
  s.padBindings = b;
  refreshAll(s);
}

void Input::setPadButtons(uint32_t held) {
  State& s = state();
  // The mask replaces the previous one whole: going from 0b11 to 0b01 lets go of button 1.
  s.padButtons = held;
  refreshAll(s);
}

uint32_t Input::padButtonsHeld() { return state().padButtons; }

// The pointer is not owned, so the listener must be removed with null before it is destroyed.
void Input::setListener(InputListener* l) { listener() = l; }

bool Input::lastPointerWasTouch() { return state().lastTouch; }
bool Input::anyTouchSeen() { return state().anyTouch; }

}  // namespace hq
