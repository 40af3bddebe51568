#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class CanvasGroup;

/// Lets a UI event wired in the scene change a button group's transparency, by the step
/// "SetCanvasGroup" with the alpha.
class ButtonCanvasGroup : public Behaviour {
 public:
  Ref<CanvasGroup> canvasGroup;  ///< the group it drives (its own object's when not set)

  /// Registers the step and finds the group.
  void awake() override;
  /// Sets the group's alpha.
  void SetCanvasGroup(float alpha);
};

}  // namespace hq
