#pragma once
#include "platform/core/GameObject.h"
#include "registry/SoundId.h"

namespace hq {

/// A cannon ball: flies left, spinning, until it is off the screen.
class EnemyCannonBall : public Behaviour {
 public:
  /// Past its first frame.
  bool started = false;
  /// The shot's own sound, played when it is fired in view.
  SoundId audioClip = SoundId::Explosion;

  /// Removes the ball.
  void Disable();

  void awake() override;
  void update() override;
};

/// The cannon ball's own motion.
void addCannonBallMotion(GameObject& ball);

}  // namespace hq
