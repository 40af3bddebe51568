#pragma once
#include <functional>

#include "platform/core/GameObject.h"

namespace hq {

/// Where objects appear on screen this frame. Bodies move in 50 Hz steps while frames come at 60 Hz or
/// more, so a window draws them between their last two physics states; headless runs draw nothing and
/// keep the plain transform positions.
class DrawPositions {
 public:
  using Provider = std::function<Vec3(const GameObject&)>;
  /// Installs the provider (empty: transform positions).
  static void set(Provider p) { provider() = std::move(p); }
  /// The drawn position of an object.
  static Vec3 of(const GameObject& o) { return provider() ? provider()(o) : o.transform().position(); }

 private:
  static Provider& provider() {
    static Provider p;
    return p;
  }
};

}  // namespace hq
