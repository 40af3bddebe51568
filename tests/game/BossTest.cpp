// Boss fights in the real game scene: the fight starts when the boss wakes, its death ends the level once
// and unlocks the next world, the leaping and the swooping bosses move as they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "SimTestUtil.h"
#include "enemies/EnemyBoss2.h"
#include "enemies/EnemyBoss6.h"
#include "enemies/EnemyBossBase.h"
#include "enemies/EnemyControllerBase.h"
#include "enemies/EnemyKinds.h"
#include "flow/GameMenusController.h"
#include "platform/app/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "session/LevelSession.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

using namespace hq;
using namespace hq::test;

namespace {

constexpr int kWidth = 120;

// A walled arena with the player at x = 3 and the boss standing at `bossX` (or hanging at `row`).
std::string arena(int boss, double bossX, double row = 16, const std::string& p2 = "") {
  // The boss travels as the text parameter of an ordinary "skeleton" object. A non-empty `p2`
  // replaces that text, so `boss` is then ignored; with `p2` empty, boss 2 becomes the text "2".
  // The walls are one unit wide, at x = 0 and x = kWidth - 1.
  return tmxMap(kWidth,
                layer("physics", floorBox(0, kWidth) + obj(0, 0, 1, 17) + obj(kWidth - 1, 0, 1, 17)) +
                    layer("player", obj(3, 15)) +
                    layer("enemies", obj(bossX, row, 1, 1, "skeleton", p2.empty() ? std::to_string(boss) : p2)));
}

/// One boss level played as level `level`.
class Fight {
 public:
  Fight(const std::string& tmx, int level) : file_(dir_.file("boss.tmx", tmx)), session_(options(file_, level)) {
    // Cleared before the level loads, so that `logged()` counts only the lines of this fight and
    // not those of an earlier test.
    Log::clearCaptured();
    session_.loadLevel();
    session_.startPlay();
  }
  LevelSession& session() { return session_; }
  // Null when the map produced no object for that number, which is why the tests assert the result
  // before using it.
  EnemyControllerBase* boss(int n) {
    GameObject* o = session_.firstWithTemplate("boss " + std::to_string(n));
    return o ? o->getComponent<EnemyControllerBase>() : nullptr;
  }
  // Gives up after `limit` seconds of game time and then returns false, so a boss that never wakes
  // fails the test instead of hanging it.
  template <class F>
  bool runUntil(F done, double limit) {
    return session_.runUntil(done, limit);
  }
  static int effects(const std::string& name) { return effectsStarted(name); }
  static std::string music() {
    AudioClipPtr m = Audio::get().currentMusic();
    return m ? m->name : "";
  }
  // Counts whole-line matches: a line that merely contains `text` does not count.
  static int logged(const std::string& text) {
    const auto lines = Log::captured();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
  }
  // Either finish panel counts, the normal one or the bonus one. A missing controller or panel
  // reads as not shown.
  static bool panelShown() {
    const GameMenusController* m = GameManager::Instance().gameMenusController.get();
    auto on = [](const Ref<GameObject>& o) { return o && o->activeSelf(); };
    return m && (on(m->LevelFinishGUI) || on(m->BonusGUI));
  }
  // A level whose key was never stored reads as 0, the same as locked.
  static int unlocked(int level) {
    return Prefs::store().getInt(StaticStrings::LevelKey(StaticStrings::PrefsUnlockedLevels, level), 0);
  }

 private:
  // Static because the constructor calls it while `session_` is still being built.
  static SessionOptions options(const std::string& file, int level) {
    SessionOptions o;
    o.log = SessionOptions::LogMode::Capture;
    o.maps = LevelSession::levelFiles(file, level);
    o.level = level;
    return o;
  }
  // The order of these three members matters. They are built top down, so the directory and the
  // map file exist before the session takes the path, and they are destroyed bottom up, so the
  // session ends before its directory goes.
  TempDir dir_;
  std::string file_;
  LevelSession session_;
};

float x(const EnemyControllerBase* e) { return e->transform().position().x; }
float y(const EnemyControllerBase* e) { return e->transform().position().y; }

TEST(BossFight, StartsWhenTheBossWakesInCameraRangeNotWhenTouched) {
  Fight f(arena(1, 70), 20);
  EnemyControllerBase* boss = f.boss(1);
  ASSERT_TRUE(boss);
  PlayerController* pc = f.session().player();
  // The boss is 67 units away at first, so two seconds pass without waking it, long enough for the
  // countdown to drop below 400.
  f.session().run(2);
  EXPECT_FALSE(boss->Started());
  EXPECT_LT(pc->time, 400) << "the countdown runs before the fight";
  EXPECT_NE(f.music(), "boss");
  EXPECT_EQ(f.effects("boss1_voice"), 0);

  f.session().hold(Key::Right);
  ASSERT_TRUE(f.runUntil([&] { return boss->Started(); }, 20));
  f.session().let(Key::Right);
  f.session().frame();
  const float apart = std::abs(x(boss) - pc->transform().position().x);
  EXPECT_GT(apart, 8.f) << "woken by the camera, far from the player";
  EXPECT_EQ(f.music(), "boss");
  EXPECT_EQ(f.effects("boss1_voice"), 1);
  const int frozen = pc->time;
  // Longer than the two seconds that were enough for the countdown to move above, so an unchanged
  // value means it really stands still.
  f.session().run(3);
  EXPECT_EQ(pc->time, frozen) << "no countdown during the fight";
}

TEST(BossFight, DeathMutesClearsTheLevelAfterTheDelayOnceAndUnlocksTheNextWorld) {
  Fight f(arena(1, 30), 20);
  EnemyControllerBase* boss = f.boss(1);
  ASSERT_TRUE(boss);
  // Here the boss is 27 units away and wakes without the player taking a step.
  ASSERT_TRUE(f.runUntil([&] { return boss->Started(); }, 2));
  f.session().run(0.5);
  boss->DecreaseLifeToZero();
  f.session().frame();
  EXPECT_EQ(f.effects("levelclear"), 1);
  EXPECT_FLOAT_EQ(Audio::get().musicVolume(), 0.f) << "the music is muted";

  // Together with the 0.4 s below this brackets the delay: no panel 2.8 s after the death, the
  // panel there by 3.2 s.
  f.session().run(2.8);
  EXPECT_FALSE(f.panelShown()) << "the panel waits for the delay";
  // Needs a store with no unlock left over from an earlier test, or the later change to 1 would
  // prove nothing.
  EXPECT_EQ(f.unlocked(21), 0);
  f.session().run(0.4);
  EXPECT_TRUE(f.panelShown());
  EXPECT_EQ(f.unlocked(21), 1) << "the next world's first level";
  EXPECT_EQ(f.unlocked(41), 0);
  EXPECT_EQ(f.logged("Boss killed, show game finish"), 1);
  EXPECT_TRUE(f.session().player()->gameComplete);

  // Asked again, nothing happens a second time.
  auto* base = boss->getComponent<EnemyBossBase>();
  ASSERT_TRUE(base);
  // Both entry points are called directly, and the 4 s that follow outlast the delay, so a finish
  // scheduled a second time would show up in the counts.
  base->BossKilled();
  base->showLevelClear();
  f.session().run(4);
  EXPECT_EQ(f.logged("Boss killed, show game finish"), 1);
  EXPECT_EQ(f.effects("levelclear"), 1);
}

TEST(BossFight, UnlocksTheFirstLevelOfTheNextWorld) {
  // Worlds are 20 levels long, and both ends of a world must give the same answer: 21 and 40 both
  // lead to 41. Level 61 gives 81, so the function itself does not stop at the last world.
  const struct { int level, next; } cases[] = {{1, 21}, {20, 21}, {21, 41}, {39, 41}, {40, 41}, {60, 61}, {61, 81}};
  for (const auto& c : cases) EXPECT_EQ(EnemyBossBase::NextWorldFirstLevel(c.level), c.next) << c.level;
}

TEST(BossFight, TheFinalBossUnlocksNothingAndSaysSo) {
  // Level 75 lies between 61 and 80, so the ordinary rule would unlock 81, the key checked below.
  Fight f(arena(8, 30), 75);
  EnemyControllerBase* boss = f.boss(8);
  ASSERT_TRUE(boss);
  ASSERT_TRUE(f.runUntil([&] { return boss->Started(); }, 2));
  boss->DecreaseLifeToZero();
  f.session().run(3.5);
  EXPECT_TRUE(f.panelShown());
  EXPECT_EQ(f.logged("Final boss killed"), 1);
  EXPECT_EQ(f.logged("Boss killed, show game finish"), 0);
  EXPECT_EQ(f.unlocked(81), 0) << "no next world";
  EXPECT_TRUE(f.session().player()->gameComplete);
}

TEST(BossFight, ABossNumberOutsideOneToEightMakesNoBossButScores) {
  for (const std::string p2 : {"0", "9", "-1", "12", "x"}) {
    SCOPED_TRACE(p2);
    Fight f(arena(0, 30, 16, p2), 20);
    // The points are counted into the level's maximum although no enemy object exists for them.
    EXPECT_EQ(GameManager::Instance().maxScore, 7000);
    EXPECT_TRUE(f.session().withTag("Enemy").empty());
    f.session().run(1);
    EXPECT_NE(f.music(), "boss");
  }
}

TEST(Boss2, CrouchesThenLeapsTheWayItFacesAndRunsOnAfterLanding) {
  Fight f(arena(2, 30), 20);
  EnemyControllerBase* boss = f.boss(2);
  ASSERT_TRUE(boss);
  auto* leaper = boss->getComponent<EnemyBoss2>();
  ASSERT_TRUE(leaper);
  ASSERT_TRUE(f.runUntil([&] { return boss->Started(); }, 2));
  const double woke = f.session().time();
  // The crouch: 1.5 s after waking it stops and shows the crouch picture.
  ASSERT_TRUE(f.runUntil([&] { return f.effects("boss_crouch") == 1; }, 2));
  // The tolerance allows for the frame steps between the event and the moment it is seen; 0.05 s
  // is three frames at 60 per second.
  EXPECT_NEAR(f.session().time() - woke, 1.5, 0.05);
  EXPECT_TRUE(boss->isPaused());
  EXPECT_NEAR(boss->rigid->velocity().x, 0, 1e-3);
  ASSERT_FALSE(leaper->jumpSprites.empty());
  EXPECT_TRUE(boss->render->sprite == leaper->jumpSprites.front());
  // The leap half a second later, towards where it faces.
  ASSERT_TRUE(f.runUntil([&] { return f.effects("boss_leap") == 1; }, 1));
  EXPECT_NEAR(f.session().time() - woke, 2.0, 0.05);
  // A flipped boss faces right, towards positive x.
  const float dir = boss->isFlipped() ? 1.f : -1.f;
  f.session().frame();
  // Only half the launch speed is demanded, since gravity may already have slowed the rise by the
  // time it is read.
  EXPECT_GT(boss->rigid->velocity().y, 0.5f * leaper->yVel);
  EXPECT_NEAR(boss->rigid->velocity().x, dir * leaper->xVel, 0.5f);
  EXPECT_FALSE(boss->isPaused());
  // The landing sensor: the landing sound, and it runs on at leap speed with its walk frames.
  ASSERT_TRUE(f.runUntil([&] { return f.effects("boss_land") == 1; }, 3));
  EXPECT_TRUE(leaper->firstGround);
  f.session().run(0.5);
  // The absolute value is taken because only the speed matters here, whichever way it is running
  // by now.
  EXPECT_NEAR(std::abs(boss->rigid->velocity().x), leaper->xVel, 0.5f);
  EXPECT_FALSE(boss->render->sprite == leaper->jumpSprites.front());
  // The next crouch comes 4.5 s after the first.
  ASSERT_TRUE(f.runUntil([&] { return f.effects("boss_crouch") == 2; }, 5));
  EXPECT_NEAR(f.session().time() - woke, 6.0, 0.05);
}

TEST(Boss2, ADeadBossNeverLeaps) {
  Fight f(arena(2, 30), 20);
  EnemyControllerBase* boss = f.boss(2);
  ASSERT_TRUE(boss);
  ASSERT_TRUE(f.runUntil([&] { return f.effects("boss_crouch") == 1; }, 4));
  boss->DecreaseLifeToZero();  // during the crouch, with the leap already scheduled
  // Six seconds cover both the leap due half a second after the crouch and the next crouch due 4.5
  // s after it.
  f.session().run(6);
  EXPECT_EQ(f.effects("boss_leap"), 0);
  EXPECT_EQ(f.effects("boss_crouch"), 1);
}

TEST(Boss6, SwoopsAlongTheUAndBackWithAWaitBeforeEachSwoop) {
  Fight f(arena(6, 30, 8), 20);
  EnemyControllerBase* boss = f.boss(6);
  ASSERT_TRUE(boss);
  ASSERT_TRUE(f.runUntil([&] { return boss->Started(); }, 2));
  const bool facing = boss->isFlipped();
  const float x0 = x(boss), y0 = y(boss);
  const double woke = f.session().time();
  // Times count from the waking and not from the previous step, so frame rounding does not add up
  // over the 12 s.
  auto at = [&](double t) { f.session().runTo(woke + t); };
  // The cycle is a 4 s wait and a 2 s swoop: the first swoop runs from 4 to 6 s with its lowest
  // point at 5, the way back from 10 to 12 s with its lowest point at 11.
  at(3.9);
  EXPECT_NEAR(x(boss), x0, 1e-3) << "waits 4 s";
  EXPECT_EQ(boss->isFlipped(), facing) << "the two first turns cancel out";
  EXPECT_EQ(f.effects("boss_swoop"), 0);
  at(5.0);
  EXPECT_EQ(f.effects("boss_swoop"), 1);
  // Half of the full 21.875 units across. The tolerance is wider than at the ends because the boss
  // is moving when sampled.
  EXPECT_NEAR(x(boss), x0 - 10.9375f, 0.3f) << "the bottom of the U half way through";
  EXPECT_NEAR(y(boss), y0 - 10.9375f, 0.3f);
  at(6.05);
  EXPECT_NEAR(x(boss), x0 - 21.875f, 1e-2);
  EXPECT_NEAR(y(boss), y0, 1e-2);
  EXPECT_NE(boss->isFlipped(), facing) << "turned for the way back";
  at(9.9);
  EXPECT_NEAR(x(boss), x0 - 21.875f, 1e-2) << "waits again";
  at(11.0);
  EXPECT_NEAR(x(boss), x0 - 10.9375f, 0.3f);
  EXPECT_NEAR(y(boss), y0 - 10.9375f, 0.3f);
  at(12.05);
  EXPECT_NEAR(x(boss), x0, 1e-2);
  EXPECT_EQ(f.effects("boss_swoop"), 2);

  auto* swooper = boss->getComponent<EnemyBoss6>();
  ASSERT_TRUE(swooper);
  ASSERT_EQ(swooper->path1.size(), 9u);
  // The path points are world positions laid out from where the boss hung at the start, hence the
  // subtraction of `x0` and `y0`.
  EXPECT_NEAR(swooper->path1[3].x - x0, -6.25f, 1e-4);
  EXPECT_NEAR(swooper->path1[3].y - y0, -9.375f, 1e-4);
  std::vector<Vec3> back(swooper->path1.rbegin(), swooper->path1.rend());
  for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(swooper->path2[i].x, back[i].x);
}

TEST(Boss6, StopsWhereItIsWhenDead) {
  Fight f(arena(6, 30, 8), 20);
  EnemyControllerBase* boss = f.boss(6);
  ASSERT_TRUE(boss);
  ASSERT_TRUE(f.runUntil([&] { return boss->Started(); }, 2));
  // 0.8 s into the first swoop, so the boss dies in mid-air with 1.2 s of its path still to go.
  f.session().run(4.8);
  boss->DecreaseLifeToZero();
  f.session().frame();
  const float x1 = x(boss), y1 = y(boss);
  // Longer than the rest of the swoop, so a movement that carried on after the death would be
  // noticed.
  f.session().run(2);
  EXPECT_NEAR(x(boss), x1, 1e-3);
  EXPECT_NEAR(y(boss), y1, 1e-3);
}

TEST(BossKinds, EightDifferentFightsTheLastTheHardest) {
  std::vector<const EnemyKind*> bosses;
  // Iterates by reference because the addresses are kept: pointers to a copied loop variable would
  // dangle.
  for (const EnemyKind& k : enemyKinds())
    if (k.settings.isBoss) bosses.push_back(&k);
  // Stops the test here on a wrong count, so `front()` and `back()` below are never called on an
  // empty list.
  ASSERT_EQ(bosses.size(), 8u);
  std::set<int> lifes;
  std::set<float> speeds, widths;
  std::set<std::string> shots;
  for (const EnemyKind* k : bosses) {
    lifes.insert(k->settings.lifes);
    speeds.insert(k->settings.movementVelocity);
    // Packs width and height into one number, so 2 by 3 becomes 203. Two bosses of equal width
    // still differ if their heights do.
    widths.insert(k->size.x * 100 + k->size.y);
    shots.insert(k->settings.BulletPrefab);
    EXPECT_TRUE(k->settings.canShot) << k->slot;
  }
  // A set drops duplicates, so a size of eight means that no two bosses share the value.
  EXPECT_EQ(lifes.size(), 8u);
  EXPECT_EQ(speeds.size(), 8u);
  EXPECT_EQ(widths.size(), 8u);
  EXPECT_EQ(shots.size(), 8u);
  // Relies on the order of the kinds table: the first boss listed must have the fewest lives, the
  // smallest entry of the sorted set, and the last one the most.
  EXPECT_EQ(bosses.front()->settings.lifes, *lifes.begin()) << "the first is the easiest";
  EXPECT_EQ(bosses.back()->settings.lifes, *lifes.rbegin()) << "the last is the hardest";
}

}  // namespace
