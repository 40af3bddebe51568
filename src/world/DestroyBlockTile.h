#pragma once
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace hq {

/// One flying piece of a shattered brick; it removes itself once it has fallen out of the level.
class DestroyBlockTile : public Behaviour {
 public:
  /// Starts the piece: its look, its velocity and its spin (degrees per second).
  void begin(Vec2 vel, float angVel, const Sprite& spr);
  void update() override;
};

}  // namespace hq
