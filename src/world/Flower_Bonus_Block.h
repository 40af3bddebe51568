#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// The fire flower from a bonus block: grows out of it and stays until collected.
class Flower_Bonus_Block : public Behaviour {
 public:
  /// How far it grows out of the block.
  static constexpr float kRise = 2.f;

  void awake() override;
  /// Fully grown: it can be picked up now (while growing it would be taken from under the block).
  void Activate();
};

}  // namespace hq
