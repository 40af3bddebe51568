#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hq {

/// Which part of the output a canvas covers.
enum class CanvasArea {
  CameraViewport,  ///< the letterboxed game picture (default)
  Window,          ///< the whole output, bars included
};

/// Root of a screen-space UI tree drawn over the world. Its children are laid out in reference units
/// (x right, y up, origin bottom-left) and scaled so the reference resolution fits the covered area.
class Canvas : public Component {
 public:
  /// Registers the canvas.
  Canvas();
  /// Unregisters it.
  ~Canvas() override;
  /// Every canvas that exists, in creation order (any world, active or not).
  static const std::vector<Canvas*>& all();

  Vec2 referenceResolution{1280, 720};  ///< design size in reference units
  float matchWidthOrHeight = 0.5f;      ///< 0 scales by width, 1 by height, between blends the two
  /// Scales so the whole reference resolution fits the area, whatever its shape; the spare room goes to the
  /// anchors. A blend would crop the sides of a 4:3 screen or the top of a 21:9 one. False: the blend.
  bool fitInside = true;
  int sortOrder = 0;  ///< canvases with a higher order draw later (on top)
  CanvasArea area = CanvasArea::CameraViewport;

  /// Sets the output pixels the canvas covers (the UI system does this every frame).
  void setScreenArea(const Rect& px) { screen_ = px; }
  /// Output pixels covered.
  const Rect& screenArea() const { return screen_; }
  /// Output pixels per reference unit.
  float scaleFactor() const;
  /// Size of the canvas in reference units.
  Vec2 size() const;
  /// A canvas point (reference units, y up) in output pixels (y down), and back.
  Vec2 canvasToScreen(Vec2 p) const;
  Vec2 screenToCanvas(Vec2 px) const;

 private:
  Rect screen_{0, 0, 1280, 720};
};

/// Fades and gates a UI subtree: alphas multiply down the hierarchy, interactable and blocksRaycasts combine.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;           ///< multiplies the alpha of everything below
  bool interactable = true;    ///< false: buttons and pointer handlers below ignore input
  bool blocksRaycasts = true;  ///< false: pointers pass through everything below
};

/// Layout of a UI element inside its parent's rectangle (anchors, pivot, position and size delta, in
/// reference units). The transform's local position adds to anchoredPosition and its local scale scales the
/// element and its children about the pivot, so position and scale tweens work on UI.
class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};  ///< 0..1 of the parent rect, from its bottom-left
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};       ///< 0..1 of this rect
  Vec2 anchoredPosition{0, 0};  ///< pivot offset from the anchor reference point
  Vec2 sizeDelta{100, 100};     ///< size beyond the anchors' span (the size when both anchors meet)

  /// Lays out the rect inside a parent rect, before any scale (same units, y up).
  Rect layoutIn(const Rect& parent) const;
  /// Anchors stretched over the whole parent with no margin.
  void stretch();

  /// The canvas above this element, or null.
  Canvas* canvas() const;
  /// Final rectangle in output pixels (y down), or an empty rect when there is no canvas above.
  Rect screenRect() const;
  /// An output pixel position in this rect's own units, origin at the pivot, y up.
  Vec2 screenToLocal(Vec2 px) const;
};

/// Output-pixel rectangle of any object under a canvas (objects without a UiRect fill their parent).
Rect uiScreenRect(const GameObject& o);

}  // namespace hq
