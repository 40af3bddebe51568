#pragma once
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Pointer.h"

namespace hq {

class UiImage;

/// The on-screen direction pad: a finger on its left or right half walks that way, low on it crouches.
class DPadTouchController : public Behaviour, public PointerHandler {
 public:
  /// A press this far below the pad's pivot (UI units) crouches instead of walking.
  static constexpr float kSquatBelow = -80.f;

  Sprite normalSprite;       ///< the pad at rest
  Sprite leftArrow;          ///< the pad while walking left
  Sprite rightArrow;         ///< the pad while walking right
  Sprite downArrow;          ///< the crouch look (kept for the layout; the pad never shows it)
  Ref<UiImage> image;        ///< the pad's own image
  bool playerSquat = false;  ///< a crouch is held

  /// Takes its image and makes it see-through.
  void awake() override;
  /// Crouches when low on the pad, else walks towards the touched half.
  void onPointerDown(const PointerEvent& e) override;
  /// Follows the finger across the centre, unless crouching.
  void onPointerDrag(const PointerEvent& e) override;
  /// Stops walking.
  void onPointerUp(const PointerEvent& e) override;

  /// Walks right for x >= 0, left otherwise, and shows that arrow.
  void MoveWith(float x);
  /// Back to the resting look; no crouch held.
  void ResetPad();
};

}  // namespace hq
