#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "registry/Enums.h"
#include "registry/SoundId.h"

namespace hq {

/// What the end of a life leads to.
enum class DeathPanel { Revive, ReviveAfterTimeout, Timeout, GameOver };

/// Something that wants to hear about play: override the handlers you care about, the rest do nothing.
/// The player, the world and the enemies publish; the HUD, the music and the scenery listen, so the
/// gameplay folders never reach up to them.
class GameListener {
 public:
  // Counters. The registry already holds the new value when these arrive.
  virtual void onScoreChanged(int /*score*/) {}
  virtual void onCoinsChanged(int /*coins*/) {}
  virtual void onTimeChanged(int /*seconds*/) {}
  virtual void onNotEnoughCoins() {}

  // Sound.
  virtual void onSound(SoundId) {}
  virtual void onStarPower() {}
  virtual void onMuteMusic(bool /*mute*/) {}

  // Where the player is: a bonus area, back in the level, at a checkpoint, revived there.
  virtual void onEnterBonus(Enums::BonusLevelType) {}
  virtual void onLeaveBonus() {}
  virtual void onCheckpoint() {}
  virtual void onRevive() {}

  // Panels and buttons over the level.
  virtual void onHurryUp() {}
  virtual void onBoostOffer() {}
  virtual void onPipeHint(bool /*show*/) {}
  virtual void onDeath(DeathPanel) {}
  virtual void onLevelEnd() {}
  /// The bonus roulette after the castle; true if this listener took it over.
  virtual bool onLevelBonus(bool /*complete*/) { return false; }
  virtual void onLevelFinishPanel() {}
  virtual void onLevelReward(int /*stars*/) {}
  virtual void onFinishStar(int /*index*/) {}
  virtual void onFinishScore(int /*score*/) {}
  virtual void onFinishHighscore(const std::string& /*text*/) {}
  virtual void onFinishButtonsReady() {}

  // A boss fight: it begins when the boss wakes and ends the level after its death.
  virtual void onBossFight() {}
  virtual void onBossDefeated() {}

 protected:
  ~GameListener() = default;
};

/// The process-wide list of listeners, called in the order they joined. A listener is held together with
/// its owner's liveness, so one whose object is gone is skipped even if it never said goodbye.
class GameEvents {
 public:
  static GameEvents& Instance();

  void listen(GameListener& l, LivenessPtr owner);
  void forget(const GameListener& l);
  size_t listenerCount() const;

  /// Calls `f(listener)` on every live listener; safe when a handler publishes, joins or leaves.
  template <class F>
  void each(F&& f) {
    ++depth_;
    const size_t n = entries_.size();  // who joins now hears the next event
    for (size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (e.listener && e.owner && e.owner->alive) f(*e.listener);
    }
    if (--depth_ == 0) compact();
  }

  // Publishing. Score and coins are counted into the registry here, then announced.
  void sound(SoundId id);
  void addScore(int points);
  void setScore(int score);
  void addCoins(int n);
  void setCoins(int coins);
  void timeChanged(int seconds);
  void notEnoughCoins();
  void starPower();
  void muteMusic(bool mute);
  void enterBonus(Enums::BonusLevelType type);
  void leaveBonus();
  void checkpoint();
  void revive();
  void hurryUp();
  void boostOffer();
  void pipeHint(bool show);
  void death(DeathPanel panel);
  void levelEnd();
  /// True if a listener shows the bonus roulette.
  bool levelBonus(bool complete);
  void levelFinishPanel();
  void levelReward(int stars);
  void finishStar(int index);
  void finishScore(int score);
  void finishHighscore(const std::string& text);
  void finishButtonsReady();
  void bossFight();
  /// The level ends on the boss's death: the HUD goes and the end-of-level panels follow.
  void bossDefeated();

 private:
  struct Entry {
    GameListener* listener;
    LivenessPtr owner;
  };
  void compact();
  std::vector<Entry> entries_;
  int depth_ = 0;
};

}  // namespace hq
