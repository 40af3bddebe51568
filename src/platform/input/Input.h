#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hq {

/// What the player or a menu wants done; every device is mapped onto these.
enum class Action : uint8_t {
  Left,     ///< walk left / menu left
  Right,    ///< walk right / menu right
  Down,     ///< crouch / menu down
  Up,       ///< menu up
  Jump,     ///< jump, held for height
  Fire,     ///< shoot and run
  Pause,    ///< open the pause menu
  Confirm,  ///< menu accept
  Back,     ///< menu back
};
/// Number of actions.
inline constexpr int kActionCount = 9;
/// Every action in declaration order, for loops.
inline constexpr std::array<Action, kActionCount> kAllActions = {Action::Left,  Action::Right,   Action::Down,
                                                                 Action::Up,    Action::Jump,    Action::Fire,
                                                                 Action::Pause, Action::Confirm, Action::Back};

/// The keyboard keys the game knows about, by their printed label; gameplay never sees SDL keycodes.
enum class Key : uint8_t {
  Unknown,  ///< a key the game does not use
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Left,
  Right,
  Up,
  Down,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count,  ///< number of keys, not a key
};
/// Number of entries in Key, Unknown included.
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// Lower-case name of an action ("jump").
const char* actionName(Action a);
/// The action with this lower-case name, if any.
std::optional<Action> actionFromName(std::string_view name);
/// Lower-case name of a key ("z", "0", "left", "space", "lshift", "f1"); "unknown" for Unknown.
const char* keyName(Key k);
/// The key with this lower-case name, if any (never Unknown or Count).
std::optional<Key> keyFromName(std::string_view name);

/// Which keys trigger which actions. A key may drive several actions and an action may have several keys.
class KeyBindings {
 public:
  /// One bit per action, bit i for the action with value i.
  using ActionMask = uint16_t;
  /// The bit of one action.
  static constexpr ActionMask bit(Action a) { return static_cast<ActionMask>(1u << static_cast<unsigned>(a)); }

  /// The game's keys: arrows walk/crouch/steer menus, Space jumps, Z and X fire, Enter confirms,
  /// Escape goes back and pauses, P pauses.
  static KeyBindings defaults();

  /// Makes `k` trigger `a` (as well as whatever it already triggers).
  void bind(Key k, Action a);
  /// Stops `k` triggering `a`.
  void unbind(Key k, Action a);
  /// Removes every key of `a`.
  void clearAction(Action a);
  /// Removes every action of `k`.
  void clearKey(Key k);
  /// Whether `k` triggers `a`.
  bool isBound(Key k, Action a) const;
  /// The actions `k` triggers.
  ActionMask actionsFor(Key k) const;
  /// The keys that trigger `a`, in Key order.
  std::vector<Key> keysFor(Action a) const;

  /// Same keys for the same actions.
  bool operator==(const KeyBindings&) const = default;

 private:
  std::array<ActionMask, kKeyCount> masks_{};
};

/// One raw pointer event in window pixel coordinates, for the UI.
struct PointerInput {
  /// What the pointer did.
  enum class Kind : uint8_t { Down, Move, Up };
  Kind kind = Kind::Move;  ///< press, motion or release
  int id = 0;              ///< 0 for the mouse, 1 + slot for each finger on the screen
  float x = 0;             ///< window pixels from the left edge
  float y = 0;             ///< window pixels from the top edge
  /// Field-wise equality.
  bool operator==(const PointerInput&) const = default;
};

class PadBindings;

/// Hears the key stream as the game sees it (a recorder): each frame's start, then its key changes.
class InputListener {
 public:
  /// A frame began (Input::beginFrame); key changes from now on belong to it.
  virtual void onFrame() = 0;
  /// A key went down or up.
  virtual void onKey(Key k, bool down) = 0;

 protected:
  ~InputListener() = default;
};

/// Process-wide input state, read by gameplay and menus. A frame is: beginFrame(), then the device
/// events of the frame (keyDown/keyUp/setVirtual/setGamepad/pushPointer), then the game reads edges.
class Input {
 public:
  // ---- the frame -----------------------------------------------------------------------
  /// Clears this frame's edges and drops pointer events nobody took last frame; held state carries over.
  static void beginFrame();
  /// Forgets everything (held keys, every source, pointers, touch history) and restores the default keys.
  static void reset();
  /// Lets go of every key, gamepad action and virtual button (release edges as needed), e.g. on focus loss.
  static void releaseAll();

  // ---- sources ---------------------------------------------------------------------------
  /// A key went down; ignored while it is already held (no repeat edges).
  static void keyDown(Key k);
  /// A key went up; ignored while it is not held.
  static void keyUp(Key k);
  /// An on-screen touch control holds or lets go of an action.
  static void setVirtual(Action a, bool down);
  /// The gamepads, taken together, hold or let go of an action.
  static void setGamepad(Action a, bool down);

  // ---- actions (keyboard, gamepad and touch merged) ----------------------------------------
  /// The action went from not held to held during this frame.
  static bool pressed(Action a);
  /// The action went from held to not held during this frame.
  static bool released(Action a);
  /// Some source holds the action now.
  static bool held(Action a);

  // ---- raw keys ----------------------------------------------------------------------------
  /// The key went down during this frame.
  static bool keyPressed(Key k);
  /// The key went up during this frame.
  static bool keyReleased(Key k);
  /// The key is down now.
  static bool keyHeld(Key k);

  // ---- bindings ------------------------------------------------------------------------------
  /// The key table in use.
  static const KeyBindings& bindings();
  /// Replaces the key table; actions whose held state changes get edges this frame.
  static void setBindings(const KeyBindings& b);
  /// Adds one key for an action.
  static void bind(Key k, Action a);
  /// Removes one key from an action.
  static void unbind(Key k, Action a);

  // ---- pointers --------------------------------------------------------------------------------
  /// Queues a pointer event; a move right after a move of the same pointer replaces it.
  static void pushPointer(const PointerInput& p, bool touch);
  /// Hands over the queued pointer events in arrival order and empties the queue.
  static std::vector<PointerInput> takePointerEvents();
  /// The most recent pointer press came from a finger rather than the mouse.
  static bool lastPointerWasTouch();
  /// A finger has touched the screen since start-up (or the last reset).
  static bool anyTouchSeen();

  // ---- paging: the mouse wheel and the gamepad's shoulder buttons ------------------------------------
  /// Steps this frame: positive back (wheel up, left shoulder), negative on (wheel down, right shoulder).
  static void scroll(float steps);
  /// Steps of this frame.
  static float scrolled();

  // ---- gamepad buttons -------------------------------------------------------------------------------
  /// The pad button table in use (PadBindings.h).
  static const PadBindings& padBindings();
  /// Replaces the pad button table; buttons held now drive their new actions at once.
  static void setPadBindings(const PadBindings& b);
  /// The pad buttons held on any gamepad, bit i for PadButton i; the table turns them into actions.
  static void setPadButtons(uint32_t held);
  /// The pad buttons held now, as given to setPadButtons.
  static uint32_t padButtonsHeld();

  // ---- recording -------------------------------------------------------------------------------------
  /// Hears frames and key changes (focus-loss releases included); null removes it. It is wiring, not
  /// input state: reset() keeps it, so it can be set before a session starts its engine.
  static void setListener(InputListener* listener);
};

}  // namespace hq
