#pragma once
#include "enemies/EnemyControllerBase.h"
#include "registry/GameEvents.h"

namespace hq {

/// An octopus: sinks slowly, and springs up towards the player whenever it is below the player and
/// has sunk far enough since its last spring. Its controller supplies waking, lives and death.
class EnemyOctopus : public Behaviour, public GameListener {
 public:
  /// Resting (sinking) picture.
  Sprite spr1;
  /// Springing picture.
  Sprite spr2;
  Ref<EnemyControllerBase> baseScript;
  Ref<Rigidbody2D> rigid;
  /// Set free: the body is dynamic.
  bool started = false;
  Ref<SpriteRenderer> render;
  /// May spring again.
  bool canJump = true;
  /// Height where the current fall began.
  float posFall = 0;
  Ref<GameObject> player;
  /// The player has come back out of the bonus area: it no longer springs at the player.
  bool exitedBonus = false;

  void awake() override;
  void update() override;
  void onEnterBonus(Enums::BonusLevelType) override { exitedBonus = false; }
  void onLeaveBonus() override { exitedBonus = true; }

 private:
  void sink(Rigidbody2D& body, const GameObject& target);
  void spring(Rigidbody2D& body, const GameObject& target);
};

/// The octopus kind's own motion.
void addOctopusMotion(GameObject& octopus);

}  // namespace hq
