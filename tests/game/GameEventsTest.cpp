// The event hook: who hears what, in which order, and that a listener whose object is gone is never called.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/sound/SoundBank.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"

using namespace hq;

namespace {

/// A listener with its own liveness, writing what it hears to a shared log.
struct Probe : GameListener {
  Probe(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
  ~Probe() {
    life->alive = false;
    GameEvents::Instance().forget(*this);
  }
  void join() { GameEvents::Instance().listen(*this, life); }

  void onSound(SoundId id) override {
    log.push_back(name + ":" + soundEntry(id).name);
    if (onSoundDo) onSoundDo();
  }
  void onScoreChanged(int score) override { log.push_back(name + ":score " + std::to_string(score)); }
  void onCoinsChanged(int coins) override { log.push_back(name + ":coins " + std::to_string(coins)); }
  bool onLevelBonus(bool) override {
    log.push_back(name + ":bonus");
    return takesBonus;
  }

  std::string name;
  std::vector<std::string>& log;
  LivenessPtr life = std::make_shared<Liveness>();
  std::function<void()> onSoundDo;
  bool takesBonus = false;
};

using Log = std::vector<std::string>;

struct GameEventsFixture : ::testing::Test {
  void SetUp() override {
    GameManager::ResetInstanceForTests();
    base = GameEvents::Instance().listenerCount();
  }
  GameEvents& events() { return GameEvents::Instance(); }
  size_t base = 0;
};

}  // namespace

TEST_F(GameEventsFixture, ListenersHearInJoinOrderAndOneWhoseOwnerDiedIsDropped) {
  Log log;
  Probe a("a", log), b("b", log), c("c", log);
  a.join();
  b.join();
  c.join();
  b.join();  // joining twice moves it to the end instead of hearing twice
  events().sound(SoundId::Coin);
  EXPECT_EQ(log, (Log{"a:coin", "c:coin", "b:coin"}));
  log.clear();
  c.life->alive = false;  // its object went without saying goodbye
  events().sound(SoundId::Jump);
  EXPECT_EQ(log, (Log{"a:jump", "b:jump"}));
  EXPECT_EQ(events().listenerCount(), base + 2);
}

TEST_F(GameEventsFixture, LeavingAndJoiningDuringAnEventTakeEffectSafely) {
  Log log;
  Probe a("a", log), b("b", log);
  auto late = std::make_unique<Probe>("late", log);
  a.join();
  b.join();
  // The first handler forgets the next listener, brings in a new one and publishes again inside the event.
  int calls = 0;
  a.onSoundDo = [&] {
    if (calls++ > 0) return;
    events().forget(b);
    late->join();
    events().sound(SoundId::Jump);
  };
  events().sound(SoundId::Coin);
  EXPECT_EQ(log, (Log{"a:coin", "a:jump", "late:jump"}));
  log.clear();
  late.reset();  // destroyed: forgets itself
  events().sound(SoundId::Swim);
  EXPECT_EQ(log, (Log{"a:swim"}));
  EXPECT_EQ(events().listenerCount(), base + 1);
}

TEST_F(GameEventsFixture, CountersLiveInTheRegistryAndListenersHearTheTotals) {
  GameManager& gm = GameManager::Instance();
  events().addScore(50);  // with nobody listening the count still goes on
  events().addCoins(3);
  EXPECT_EQ(gm.score, 50);
  EXPECT_EQ(gm.coins, 3);
  Log log;
  Probe hud("hud", log);
  hud.join();
  events().addScore(100);
  events().setCoins(7);
  events().addCoins(-2);
  EXPECT_EQ(log, (Log{"hud:score 150", "hud:coins 7", "hud:coins 5"}));
  EXPECT_EQ(gm.score, 150);
  EXPECT_EQ(gm.coins, 5);
}

TEST_F(GameEventsFixture, TheBonusRouletteGoesToTheFirstListenerThatTakesIt) {
  Log log;
  Probe a("a", log), b("b", log), c("c", log);
  a.join();
  b.join();
  c.join();
  EXPECT_FALSE(events().levelBonus(true));
  EXPECT_EQ(log, (Log{"a:bonus", "b:bonus", "c:bonus"}));
  log.clear();
  b.takesBonus = c.takesBonus = true;
  EXPECT_TRUE(events().levelBonus(true));
  EXPECT_EQ(log, (Log{"a:bonus", "b:bonus"}));
}

TEST(SoundTable, EveryIdNamesItsOwnClipInTheSoundBank) {
  const auto effects = content::soundNames();
  const auto music = content::musicNames();
  std::set<std::string> seen;
  for (size_t i = 0; i < kSoundIdCount; ++i) {
    const SoundEntry& e = soundTable()[i];
    EXPECT_EQ(static_cast<size_t>(e.id), i);
    EXPECT_TRUE(seen.insert(e.name).second) << e.name << " is used twice";
    const auto& names = e.music ? music : effects;
    EXPECT_NE(std::find(names.begin(), names.end(), e.name), names.end())
        << e.name << (e.music ? " is no music track" : " is no effect");
  }
  // The music ids come last and are all music; the manager relies on the split.
  EXPECT_TRUE(soundEntry(SoundId::StarMusic).music);
  EXPECT_FALSE(soundEntry(SoundId::Ghost).music);
}
