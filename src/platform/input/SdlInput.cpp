/*
 * Translates SDL events into Input's keys, pad state, pointers and scroll steps. handle() switches
 * on the event type and returns true for events it took, false for those it leaves alone. Pads and
 * fingers are remembered by SDL's ids, because later events name just the id. A pad event updates
 * its entry and publishGamepad() then sends the merged state of all pads, while keys and pointers
 * are passed on one by one. Losing focus clears what is held and lifts every pressed pointer, so
 * that later events start from a clear state.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/app/App.h"
#include "platform/app/Log.h"
#include "platform/input/PadBindings.h"

namespace hq {
namespace {

using Mask = KeyBindings::ActionMask;

// The pad table names buttons in SDL's order, so a button's number is its PadButton.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
// SDL may have more buttons than the table. handle() still records those, and publishGamepad()
// masks them out.
static_assert(kPadButtonCount <= SDL_CONTROLLER_BUTTON_MAX);

// An entry may have a null handle: button and axis events create one for an id that
// openController() has not opened. Its input counts, but there is nothing to close.
struct Pad {
  uint32_t buttons = 0;  // bit per SDL button
  float x = 0, y = 0;    // left stick, -1..1, y grows downwards
  SDL_GameController* handle = nullptr;
};

// The slot gives the finger its pointer id, 1 + slot, as 0 is the mouse. The position is the last
// one seen, in pixels, so a lost focus can lift the finger where it was.
struct Finger {
  int slot = 0;
  float x = 0, y = 0;
};

}  // namespace

// The ranges rely on letters, digits and F1 to F12 being consecutive both in SDL and in Key:
// SDLK_c is SDLK_a + 2 and so becomes Key::A + 2. Keycodes follow the keyboard layout, not the
// place of the key.
Key keyFromSdlKeycode(int32_t keycode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - SDLK_0));
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
  switch (keycode) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftCtrl;
    case SDLK_RCTRL:
      return Key::RightCtrl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return Key::Unknown;
  }
}

struct SdlInput::State {
  std::map<SDL_JoystickID, Pad> pads;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers;
  float deadZone = 0.35f;
  int windowW = 0, windowH = 0;
  // Zero means no touch space is set, and fingers are scaled by the window instead.
  int touchW = 0, touchH = 0;
  bool mouseDown = false;
  float mouseX = 0, mouseY = 0;

  // Buttons go to Input as they are, so a changed pad table applies to buttons already held.
  void publishGamepad() const {
    Mask m = 0;
    uint32_t buttons = 0;
    // Pads are merged, so a button or direction let go on one pad stays held while another still
    // holds it.
    for (const auto& [id, pad] : pads) {
      // With 15 buttons the mask is 0x7FFF, which keeps bits 0 to 14.
      buttons |= pad.buttons & ((1u << kPadButtonCount) - 1);
      // The stick must pass the dead zone, not just reach it. At 0.35, x = -0.5 with y = 0.1 gives
      // Left alone, and a diagonal can give two directions.
      if (pad.x < -deadZone) m |= KeyBindings::bit(Action::Left);
      if (pad.x > deadZone) m |= KeyBindings::bit(Action::Right);
      if (pad.y < -deadZone) m |= KeyBindings::bit(Action::Up);
      if (pad.y > deadZone) m |= KeyBindings::bit(Action::Down);
    }
    // Actions that are off are sent as well; that is how a direction is released when the stick
    // returns to the centre.
    for (Action a : kAllActions) Input::setGamepad(a, (m & KeyBindings::bit(a)) != 0);
    Input::setPadButtons(buttons);
  }

  // The lowest number not in use: with slots 0 and 2 taken it gives 1. The search ends because the
  // fingers are finite in number.
  int freeSlot() const {
    for (int slot = 0;; ++slot) {
      bool used = false;
      for (const auto& [key, f] : fingers) used = used || f.slot == slot;
      if (!used) return slot;
    }
  }

  // SDL gives touch positions as fractions of the window. The touch space comes first, then the
  // size of the event's own window, then the last size we were told. In a 1280 by 720 space, (0.5,
  // 0.25) becomes (640, 180).
  std::pair<float, float> fingerPixels(const SDL_TouchFingerEvent& t) const {
    int w = windowW, h = windowH;
    if (touchW > 0 && touchH > 0) {
      w = touchW;
      h = touchH;
    } else if (SDL_Window* win = SDL_GetWindowFromID(t.windowID))
      SDL_GetWindowSize(win, &w, &h);
    return {t.x * static_cast<float>(w), t.y * static_cast<float>(h)};
  }

  void openController(int deviceIndex) {
    // A device index is just a place in the current list and shifts as pads come and go; the
    // instance id stays with the pad, so the map uses that.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // count() comes before pads[id], which would otherwise create an entry. SDL counts opens, so
    // opening a pad twice would take two closes to release it.
    if (id >= 0 && pads.count(id) && pads[id].handle) return;  // already ours
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
      Log::warning(std::string("Controller could not be opened: ") + SDL_GetError());
      return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    // Only the handle is set, so input already recorded under this id is kept.
    pads[instance].handle = gc;
    const char* name = SDL_GameControllerName(gc);
    Log::info(std::string("Controller connected: ") + (name ? name : "unnamed"));
  }

  void closeController(SDL_JoystickID id) {
    auto it = pads.find(id);
    if (it == pads.end()) return;
    // Read before the erase, which invalidates the iterator.
    const bool ours = it->second.handle != nullptr;
    if (ours) {
      SDL_GameControllerClose(it->second.handle);
      Log::info("Controller disconnected");
    }
    pads.erase(it);
    // Has to follow the erase: only then does the merged state drop what the missing pad was
    // holding.
    publishGamepad();
    // A pad pulled out mid-level leaves the player without hands: stop the game as a lost focus does.
    if (ours) App::requestPause();
  }

  // Focus loss: nothing may stay held, and the UI must see every pointer lifted.
  void releaseEverything() {
    // The handle is kept, or the controller could no longer be closed. A button kept down through
    // the loss counts again only after a new press event.
    for (auto& [id, pad] : pads) pad = Pad{0, 0, 0, pad.handle};
    // The real release may still arrive later; handle() drops it because mouseDown is already
    // false.
    if (mouseDown) Input::pushPointer({PointerInput::Kind::Up, 0, mouseX, mouseY}, false);
    mouseDown = false;
    for (const auto& [key, f] : fingers) Input::pushPointer({PointerInput::Kind::Up, 1 + f.slot, f.x, f.y}, true);
    fingers.clear();
    Input::releaseAll();
  }
};

SdlInput::SdlInput() : s_(std::make_unique<State>()) {}

SdlInput::~SdlInput() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;  // SDL_Quit already freed them
  for (auto& [id, pad] : s_->pads)
    if (pad.handle) SDL_GameControllerClose(pad.handle);
}

bool SdlInput::handle(const void* sdlEvent) { return sdlEvent && handle(*static_cast<const SDL_Event*>(sdlEvent)); }

bool SdlInput::handle(const SDL_Event& e) {
  State& s = *s_;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Key repeats are taken but not passed on, so a held key gives one press.
      if (e.key.repeat) return true;
      const Key k = keyFromSdlKeycode(e.key.keysym.sym);
      if (k == Key::Unknown) return false;
      if (e.type == SDL_KEYDOWN)
        Input::keyDown(k);
      else
        Input::keyUp(k);
      return true;
    }

    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Also keeps the shift below within the 32 bits of the button mask.
      if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return false;
      Pad& pad = s.pads[e.cbutton.which];
      const uint32_t b = 1u << e.cbutton.button;
      pad.buttons = e.type == SDL_CONTROLLERBUTTONDOWN ? (pad.buttons | b) : (pad.buttons & ~b);
      // The shoulders page through menus like the wheel; they drive no held action.
      if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER)
        Input::scroll(1);
      if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)
        Input::scroll(-1);
      s.publishGamepad();
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The axis runs from -32768 to 32767, so full left divides to slightly below -1 and needs
      // the clamp.
      const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        s.pads[e.caxis.which].x = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        s.pads[e.caxis.which].y = v;
      else
        return false;
      s.publishGamepad();
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here which is a device index, but in the removal event below it is an instance id.
      s.openController(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      s.closeController(e.cdevice.which);
      return true;

    case SDL_MOUSEWHEEL: {
      const float steps = static_cast<float>(e.wheel.y);
      // A flipped wheel reports its steps with the sign reversed, so it is turned back: y = -1
      // scrolls by 1.
      Input::scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL mirrors every touch as a mouse click; the finger events already carry it.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Drops a second press and a release without a press, so Down and Up stay paired.
      if (down == s.mouseDown) return true;
      s.mouseDown = down;
      s.mouseX = static_cast<float>(e.button.x);
      s.mouseY = static_cast<float>(e.button.y);
      Input::pushPointer({down ? PointerInput::Kind::Down : PointerInput::Kind::Up, 0, s.mouseX, s.mouseY}, false);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      s.mouseX = static_cast<float>(e.motion.x);
      s.mouseY = static_cast<float>(e.motion.y);
      // Moves are sent with no button down too.
      Input::pushPointer({PointerInput::Kind::Move, 0, s.mouseX, s.mouseY}, false);
      return true;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL makes up from mouse clicks would double the mouse pointer.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      // Finger ids are told apart only within one touch device, so the key holds both.
      const auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
      const auto [x, y] = s.fingerPixels(e.tfinger);
      auto it = s.fingers.find(key);
      if (e.type == SDL_FINGERDOWN) {
        // The slot is chosen before the new finger enters the map, so it does not count itself. A
        // repeated press of a known finger keeps its slot.
        if (it == s.fingers.end()) it = s.fingers.emplace(key, Finger{s.freeSlot(), x, y}).first;
        it->second.x = x;
        it->second.y = y;
        Input::pushPointer({PointerInput::Kind::Down, 1 + it->second.slot, x, y}, true);
        return true;
      }
      if (it == s.fingers.end()) return false;  // its press came before we were listening
      const int id = 1 + it->second.slot;
      if (e.type == SDL_FINGERMOTION) {
        it->second.x = x;
        it->second.y = y;
        Input::pushPointer({PointerInput::Kind::Move, id, x, y}, true);
      } else {
        // Frees the slot, so the next finger down may reuse this id. The id was copied beforehand
        // because the iterator is gone after this.
        s.fingers.erase(it);
        Input::pushPointer({PointerInput::Kind::Up, id, x, y}, true);
      }
      return true;
    }

    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        s.releaseEverything();
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        s.windowW = e.window.data1;
        s.windowH = e.window.data2;
        return true;
      }
      return false;

    default:
      return false;
  }
}

void SdlInput::setWindowSize(int width, int height) {
  s_->windowW = width;
  s_->windowH = height;
}

void SdlInput::setTouchSpace(int width, int height) {
  s_->touchW = width;
  s_->touchH = height;
}

void SdlInput::setDeadZone(float fraction) {
  // Stick values end at 1 and must exceed the dead zone, so a dead zone of 1 would switch the
  // stick off.
  s_->deadZone = std::clamp(fraction, 0.f, 0.99f);
  // A stick held still sends no event. Going from 0.5 to 0.3 with the stick at 0.4 must press the
  // direction now.
  s_->publishGamepad();
}

float SdlInput::deadZone() const { return s_->deadZone; }

int SdlInput::openControllers() const {
  int n = 0;
  // Entries made by events alone have no handle and are not counted.
  for (const auto& [id, pad] : s_->pads) n += pad.handle != nullptr;
  return n;
}

int SdlInput::activeFingers() const { return static_cast<int>(s_->fingers.size()); }

}  // namespace hq
