#pragma once
#include "platform/core/GameObject.h"

namespace hq {

/// A platform that drops shortly after the player lands on it and comes back once, 3 s after it left
/// the level.
class Platform_Gravity : public Behaviour {
 public:
  /// Watching for the fall out of the level.
  bool isActive = false;
  /// Where it rests; taken at the first landing.
  Vec3 startPos{};

  void awake() override;
  void onEnable() override;
  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;
  /// Lets gravity take it.
  void setDynamicBody();
  /// Puts it back where it rested, held still.
  void setKinematicBody();
};

}  // namespace hq
