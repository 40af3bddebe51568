#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class LineRenderer;

/// A spoke of the wheel: a line from one circling platform to the centre, drawn behind the platforms.
class PlatformQuadLine : public Behaviour {
 public:
  /// The circling platform at the spoke's outer end.
  Ref<GameObject> platform;
  /// The wheel's centre.
  Ref<GameObject> parent;
  /// The line drawn, looked up on start when not set.
  Ref<LineRenderer> line;

  void start() override;
  void update() override;

 private:
  void follow();
};

}  // namespace hq
