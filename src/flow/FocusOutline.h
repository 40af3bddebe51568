#pragma once
#include <array>

#include "platform/core/GameObject.h"

namespace hq {

class UiImage;

/// A pulsing frame around the button that has the keyboard and gamepad focus, drawn over every panel.
/// Sits on a full-size object of its own canvas; `bars` are its four edges.
class FocusOutline : public Behaviour {
 public:
  static constexpr float kMargin = 6.f;     // canvas units outside the button
  static constexpr float kThickness = 8.f;  // of each edge
  static constexpr float kPulseHz = 1.5f;   // real time: the frame pulses in frozen menus too
  // Then it rests at full strength, so an untouched menu stops redrawing.
  static constexpr double kPulseSeconds = 4.0;
  std::array<Ref<UiImage>, 4> bars;  // top, bottom, left, right
  Ref<GameObject> frame;
  void lateUpdate() override;

 private:
  const void* pulsing_ = nullptr;  // the button the pulse started on
  double pulseStart_ = 0;
};

}  // namespace hq
