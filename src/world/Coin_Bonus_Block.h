#pragma once
#include <string>

#include "platform/core/GameObject.h"

namespace hq {

/// The coin a bonus block pops: it counts the moment it appears, jumps up, drops back and goes.
class Coin_Bonus_Block : public Behaviour {
 public:
  /// Pooled sparkle left where the coin vanishes (empty: none).
  std::string sparkle = "coin sparkle";

  void awake() override;
  /// Removes the coin at the end of its flight.
  void Destroy();
};

}  // namespace hq
