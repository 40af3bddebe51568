#pragma once

namespace hq {

/// What an enemy needs of a shot that hits it: whether it can still hurt, and a way to spend it.
/// The player's bullet implements it, so enemies need not know the player's classes.
class PlayerShot {
 public:
  virtual ~PlayerShot() = default;
  /// True while the shot can still hit something.
  virtual bool canHit() const = 0;
  /// The shot has hit: it stops and bursts.
  virtual void spend() = 0;
};

}  // namespace hq
