#pragma once
#include "enemies/EnemyControllerBase.h"

namespace hq {

/// A bird: flies back and forth over a fixed stretch to the left of where it starts, turned by its
/// controller's Flip; the controller's walk moves it. The vertical bird patrols up and down instead,
/// over the same length above its start, moved by this behaviour.
class EnemyBird : public Behaviour {
 public:
  /// Length of the patrol, units.
  int changeDirectionAfterDistance = 5;
  /// Where the patrol begins (its right end).
  float initX = 0;
  /// Patrols up and down instead of across.
  bool vertical = false;
  /// Where the vertical patrol begins (its bottom end).
  float initY = 0;
  /// Speed of the vertical patrol, units per second.
  float verticalSpeed = 2.5f;
  Ref<EnemyControllerBase> baseScript;

  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  void flyVertically(EnemyControllerBase& base);
};

/// The bird kind's own motion.
void addBirdMotion(GameObject& bird);
/// The vertical bird kind's own motion.
void addVerticalBirdMotion(GameObject& bird);

}  // namespace hq
