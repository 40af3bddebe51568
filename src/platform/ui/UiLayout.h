#pragma once
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace hq {

/// A scale-and-offset map from an element's own units to canvas units.
struct UiAffine {
  /// Scale then offset per axis.
  float sx = 1, sy = 1, tx = 0, ty = 0;
  /// Maps a point.
  Vec2 apply(Vec2 p) const { return {sx * p.x + tx, sy * p.y + ty}; }
  /// Maps a point back.
  Vec2 invert(Vec2 p) const { return {sx != 0 ? (p.x - tx) / sx : 0.f, sy != 0 ? (p.y - ty) / sy : 0.f}; }
  /// This map after `b` (b first).
  UiAffine then(const UiAffine& b) const { return {sx * b.sx, sy * b.sy, sx * b.tx + tx, sy * b.ty + ty}; }
};

/// Where one element is: its rect in its own units and the map to canvas units.
struct UiFrame {
  /// The canvas above, null when there is none.
  Canvas* canvas = nullptr;
  /// The rect in its own units (y up).
  Rect local;
  Vec2 pivot;  ///< pivot point in local units
  UiAffine toCanvas;

  /// The rect in output pixels (y down).
  Rect screenRect() const;
  /// An output pixel position in local units relative to the pivot.
  Vec2 screenToLocal(Vec2 px) const;
};

/// The frame of a canvas's own object.
UiFrame canvasFrame(Canvas& c);
/// The frame of `child` inside a parent's frame.
UiFrame childFrame(const UiFrame& parent, const GameObject& child);
/// The frame of any object, found by walking up to its canvas; false when there is none.
bool uiFrameOf(const GameObject& o, UiFrame& out);

}  // namespace hq
