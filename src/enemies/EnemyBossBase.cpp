/*
 * Watches a boss's controller and turns its waking and its death into level events. Waking
 * announces the fight once; death silences the boss, mutes the music and schedules BossKilled.
 * That leads to showLevelClear, which saves the next world's unlock, except for the final boss,
 * and announces the defeat.
 */
#include "enemies/EnemyBossBase.h"

#include "platform/app/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/SoundId.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

constexpr int kLevelsPerWorld = 20;

}  // namespace

void playBossClip(const AudioClipPtr& clip) {
  // A boss without this clip simply stays silent.
  if (clip) Audio::get().playEffect(clip, 1.f);
}

EnemyBossBase::EnemyBossBase() {
  step("BossKilled", [this] { BossKilled(); });
}

void EnemyBossBase::awake() {
  baseScript = Ref<EnemyControllerBase>(getComponent<EnemyControllerBase>());
  audioSource = Ref<AudioSource>(getComponent<AudioSource>());
}

// The template gives the boss its voice after this part is on.
void EnemyBossBase::start() {
  if (!audioSource) audioSource = Ref<AudioSource>(getComponent<AudioSource>());
}

int EnemyBossBase::NextWorldFirstLevel(int level) {
  // Level 5 has remainder 4, giving 5 + 20 - 4 = 21; level 20 also gives 21, and level 21 gives
  // 41. Adding 20 before the second modulo keeps the remainder from going negative for levels
  // below 1.
  return level + kLevelsPerWorld - ((level - 1) % kLevelsPerWorld + kLevelsPerWorld) % kLevelsPerWorld;
}

void EnemyBossBase::update() {
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  GameEvents& events = GameEvents::Instance();
  // Here started means the death has been handled, so the sound and the delayed step happen once.
  if (!started && base->isDead()) {
    if (AudioSource* src = audioSource.get()) src->stop();
    started = true;
    base->animationSpeed = dieAnimationSpeed;
    events.muteMusic(true);
    events.sound(SoundId::LevelClear);
    invoke("BossKilled", showFinishSceneWithDelay);
  }
  // TimerStop keeps later frames from restarting the voice, including after death has stopped it.
  if (base->Started() && !TimerStop) {
    if (AudioSource* src = audioSource.get()) src->play();
    TimerStop = true;
    events.bossFight();
  }
}

void EnemyBossBase::showLevelClear() {
  if (levelClearShowed) return;
  levelClearShowed = true;  // before the panels run, so nothing they start can show them twice
  GameEvents& events = GameEvents::Instance();
  if (isFinalBoss) {
    Log::info("Final boss killed");
    events.bossDefeated();
  } else {
    using S = StaticStrings;
    const int next = NextWorldFirstLevel(GameManager::Instance().CurrentLevel);
    KeyValueStore& store = Prefs::store();
    // The unlock is stored and flushed before the defeat is announced, so listeners already find
    // it saved.
    store.setInt(S::LevelKey(S::PrefsUnlockedLevels, next), 1);
    store.flush();
    events.bossDefeated();
    Log::info("Boss killed, show game finish");
  }
}

void addBossMotion(GameObject& boss) { boss.addComponent<EnemyBossBase>(); }

// Setting the flag after adding the part is early enough, since it is read only in showLevelClear.
void addFinalBossMotion(GameObject& boss) { boss.addComponent<EnemyBossBase>()->isFinalBoss = true; }

}  // namespace hq
