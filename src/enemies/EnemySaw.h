#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// A saw blade that never stops spinning.
class EnemySaw : public Behaviour {
 public:
  /// Degrees per frame.
  float rotateAngle = 1.f;

  void start() override;
  void update() override;
};

/// The saw kind's own motion: it spins about its middle.
void addSawMotion(GameObject& saw);

}  // namespace hq
