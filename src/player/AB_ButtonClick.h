#pragma once
#include "platform/core/GameObject.h"
#include "platform/ui/Pointer.h"

namespace hq {

class ABButtonsController;
class CanvasGroup;

/// One on-screen action button: passes presses, slides onto it and releases to the pair's controller
/// and dims itself while touched.
class AB_ButtonClick : public Behaviour, public PointerHandler {
 public:
  /// Transparency group of a button while a finger is on it.
  static constexpr float kTouchedAlpha = 0.5f;

  bool AButton = false;                   ///< true on the A (fire) button, false on B (jump)
  Ref<GameObject> AB_ButtonMain;          ///< the object carrying the pair's controller
  Ref<ABButtonsController> ABController;  ///< found on AB_ButtonMain
  Ref<CanvasGroup> canvasGroup;           ///< this button's transparency group

  /// Finds the pair's controller and its own group.
  void awake() override;
  /// A finger (or the mouse) went down on the button.
  void onPointerDown(const PointerEvent& e) override;
  /// A held finger arrived on the button (landing on it or sliding over from elsewhere).
  void onPointerEnter(const PointerEvent& e) override;
  /// The finger that pressed this button is up.
  void onPointerUp(const PointerEvent& e) override;
  /// The finger left the button or was lifted over it: full opacity again.
  void onPointerExit(const PointerEvent& e) override;

 private:
  void arrived();
  void setAlpha(float a);
};

}  // namespace hq
