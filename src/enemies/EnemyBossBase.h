#pragma once
#include "enemies/EnemyControllerBase.h"
#include "platform/audio/AudioClip.h"

namespace hq {

class AudioSource;

/// What turns a boss into a fight: it starts when the boss wakes (no more countdown, the boss music)
/// and its death ends the level (music off, the level-clear sound, then the end-of-level panel).
class EnemyBossBase : public Behaviour {
 public:
  EnemyBossBase();

  /// Seconds per death frame once the boss is dead.
  float dieAnimationSpeed = 0.15f;
  /// Seconds from the death to the end-of-level panel.
  float showFinishSceneWithDelay = 3.f;
  /// The last boss of the game: it unlocks nothing.
  bool isFinalBoss = false;
  Ref<EnemyControllerBase> baseScript;
  /// The death has been handled.
  bool started = false;
  /// The end-of-level panel has been asked for.
  bool levelClearShowed = false;
  /// The fight has begun (countdown stopped).
  bool TimerStop = false;
  /// The boss's own voice; may be absent.
  Ref<AudioSource> audioSource;

  /// Scheduled after the death.
  void BossKilled() { showLevelClear(); }
  /// The end-of-level panel and the unlock, once.
  void showLevelClear();

  /// The first level of the world after the one `level` is in (worlds of 20 levels).
  static int NextWorldFirstLevel(int level);

  void awake() override;
  void start() override;
  void update() override;
};

/// Plays one of a boss's own clips once.
void playBossClip(const AudioClipPtr& clip);

/// The boss kinds' own parts: the fight, and for the last boss the end of the game.
void addBossMotion(GameObject& boss);
void addFinalBossMotion(GameObject& boss);

}  // namespace hq
