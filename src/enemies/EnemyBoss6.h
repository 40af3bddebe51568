#pragma once
#include <vector>

#include "enemies/EnemyControllerBase.h"
#include "platform/audio/AudioClip.h"

namespace hq {

/// The swooping boss: waits, dives along a U below where it hangs and climbs out on the far side, turns,
/// waits and dives back. Its controller supplies the firing, lives and death.
class EnemyBoss6 : public Behaviour {
 public:
  EnemyBoss6();

  /// The swoops have begun.
  bool started = false;
  Ref<EnemyControllerBase> baseScript;
  /// The U to the left of the start and the same U back, nine points each.
  std::vector<Vec3> path1, path2;
  /// Played as each swoop begins.
  AudioClipPtr clip;

  void moveLeft();
  void moveRight();
  void PlaySound();

  /// The nine points of the swoop from (x, y): left and down, then back up.
  static std::vector<Vec3> SwoopPath(float x, float y);

  void awake() override;
  void start() override;
  void update() override;

 private:
  void swoop(const std::vector<Vec3>& path, const char* then);
};

/// The fight and the swoops.
void addBoss6Motion(GameObject& boss);

}  // namespace hq
