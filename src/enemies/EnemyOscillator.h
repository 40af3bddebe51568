#pragma once
#include "enemies/EnemyControllerBase.h"

namespace hq {

/// What the bee, the fireball, the spider, the sea bomb and the flying fish share: the object's y goes
/// back and forth between two heights in linear tweens, each leg's completion starting the other.
/// The controller beside it supplies waking, lives and death; this only moves it.
class EnemyOscillator : public Behaviour {
 public:
  /// The leap or hover is running.
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  /// Low point of the motion, world y.
  float initY = 0;
  /// High point of the motion, world y.
  float moveTo = 0;
  Ref<SpriteRenderer> render;

  /// Starts the leg towards the high point.
  virtual void moveUp() = 0;
  /// Starts the leg towards the low point.
  virtual void moveDown() = 0;

 protected:
  /// Registers moveUp and moveDown as steps, so tween completions can name them.
  EnemyOscillator();
  /// Takes the controller and the picture of its own object.
  void fetchParts();
  /// One linear leg to world y `to`, then the step `then`.
  void tweenY(float to, float seconds, float delay, const char* then);
  /// Stops every tween on the object, the controller's too.
  void stopTweens();
  /// The camera's orthographic size: heights given in it are absolute world y.
  static float orthographicSize();
  /// True while the game stands still (time scale 0): nothing of the motion happens then.
  static bool standingStill();
};

}  // namespace hq
