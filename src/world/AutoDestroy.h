#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// A short-lived object that goes back to the object pool when its time is up, or when it is switched
/// off before that, exactly once per use.
class AutoDestroy : public Behaviour {
 public:
  /// Seconds to live.
  float DelTime = 1;
  /// Game time at which it expires.
  double _temp_del = 0;
  /// It has been returned already.
  bool isDestroy = false;

  void onEnable() override;
  void update() override;
  void onDisable() override;
};

}  // namespace hq
