#pragma once
#include "platform/core/Math.h"

namespace hq {

/// One pointer event as seen by a handler.
struct PointerEvent {
  int pointerId = -1;    ///< -1 for the mouse, the finger id for touches
  Vec2 position;         ///< output pixels, y down
  Vec2 localPosition;    ///< inside the receiver's rect: reference units from its pivot, y up
  Vec2 delta;            ///< movement since the pointer's previous event, reference units, y up
  bool pressed = false;  ///< the pointer is down
};

/// Implemented by components that react to pointers over their UI element (or a child of it).
class PointerHandler {
 public:
  /// Handlers are deleted through their components.
  virtual ~PointerHandler() = default;
  /// A pointer went down on this element.
  virtual void onPointerDown(const PointerEvent&) {}
  /// Sent to the element that got the press, wherever the pointer is released.
  virtual void onPointerUp(const PointerEvent&) {}
  /// Sent to the element that got the press while the pointer moves down.
  virtual void onPointerDrag(const PointerEvent&) {}
  /// A pointer moved onto this element (or a finger landed on it).
  virtual void onPointerEnter(const PointerEvent&) {}
  /// A pointer left this element (or a finger lifted).
  virtual void onPointerExit(const PointerEvent&) {}
  /// Press and release both on this element.
  virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace hq
