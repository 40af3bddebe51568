// What the player's body touches: coins, traps, checkpoints, enemies (stomp, side touch, shells, the star).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LiveScene.h"
#include "SimTestUtil.h"
#include "enemies/EnemyControllerBase.h"
#include "flow/GameMenusController.h"
#include "flow/GameMusicManager.h"
#include "level/GameBackground.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "settings/Prefs.h"

using namespace hq;
using namespace hq::test;

namespace {

/// A flat floor 60 wide with the player at x 3 and the given object layers.
std::string flatMap(const std::string& extra, double playerX = 3, double playerRow = 15) {
  // Rows count downwards, so a smaller playerRow starts the player higher: the stomp tests pass 9
  // or 6 to drop it onto an enemy, while the default 15 is the walking row.
  return makeFlatMap(60, extra, "", playerX, playerRow);
}

// Adds the result of each comparison as 0 or 1. The objects come from the JSON that simulate
// returns, so a collected coin shows up as a missing entry and gives 0.
int countTemplate(const Json& j, const char* templ) {
  int n = 0;
  for (const auto& o : j["objects"]) n += o["template"] == templ;
  return n;
}

int countEffect(const Json& j, const char* name) {
  int n = 0;
  for (const auto& e : j["audio"]["effects"]) n += e == name;
  return n;
}

/// Records the player on every physics step, after the player's own step has run.
class StepRecorder : public Behaviour {
 public:
  // Plain values copied on each step, so a test can compare neighbouring steps afterwards. Looking
  // at the player only at the end would miss a life count or a speed that lasted a single step.
  struct Sample {
    int lifes;
    bool dead;
    float vy;
  };
  std::vector<Sample> samples;
  void fixedUpdate() override {
    // Steps without a player controller add no sample, so the index in samples counts recorded
    // steps and is no clock.
    if (PlayerController* pc = GameManager::Instance().playerController.get())
      samples.push_back({pc->lifes, pc->isDead, pc->velocity().y});
  }
};

// Recording begins with this call, so a test must make the recorder before the event it wants to
// see. The returned reference belongs to the scene's world and must not outlive the scene.
StepRecorder& recorder(LiveScene& s) { return *s.world().createObject("Recorder").addComponent<StepRecorder>(); }

// Gives null both when no object of this template is left and when it has no enemy component.
// Tests that keep the pointer check it once, before they run the scene.
EnemyControllerBase* enemy(LiveScene& s, const char* templ) {
  GameObject* o = s.first(templ);
  return o ? o->getComponent<EnemyControllerBase>() : nullptr;
}

}  // namespace

// ---- pickups ----------------------------------------------------------------------------------

TEST(PlayerPickups, CoinsAddFiftyPointsAndOneCoinEachAndGo) {
  TempDir dir;
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    std::string coins;
    // Spaces the coins two columns apart on the walking row: for n = 3 they stand at 8, 10 and 12,
    // and the totals are 150 points and 3 coins.
    for (int i = 0; i < n; ++i) coins += obj(8 + 2 * i, 15);
    Json j = simulate(dir, flatMap(layer("coins", coins)), "0.2 down right\n", 2.0);
    EXPECT_EQ(j["registry"]["score"], 50 * n);
    EXPECT_EQ(j["registry"]["coins"], n);
    EXPECT_EQ(j["registry"]["coinCollect"], n);
    EXPECT_EQ(countTemplate(j, "coin"), 0);
    EXPECT_EQ(countEffect(j, "coin"), n);
  }
}

TEST(PlayerPickups, ACoinOutOfReachStays) {
  TempDir dir;
  // The coin hangs four rows above the walking row 15. The player walks beneath it for the same
  // time as in the test above, so only the height keeps the two apart.
  Json j = simulate(dir, flatMap(layer("coins", obj(8, 11))), "0.2 down right\n", 2.0);
  EXPECT_EQ(j["registry"]["score"], 0);
  EXPECT_EQ(j["registry"]["coinCollect"], 0);
  EXPECT_EQ(countTemplate(j, "coin"), 1);
}

// ---- traps ------------------------------------------------------------------------------------

TEST(PlayerTraps, ATrapTakesALifeOnEveryPhysicsStep) {
  LiveScene s(flatMap(layer("trap", obj(8, 16))));
  s.run(0.5);
  PlayerController& pc = s.player();
  pc.lifes = 3;  // powered up, without the growth flicker's protection
  StepRecorder& rec = recorder(s);
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return pc.isDead; }, 3.0));
  // 3 -> 1 on one step (never 2), dead on the very next one.
  size_t firstHit = 0;
  while (firstHit < rec.samples.size() && rec.samples[firstHit].lifes == 3) ++firstHit;
  // Makes sure that there is a sample after the first hit before it is read below. It also fails
  // if the life count never left 3, since firstHit would then equal the size.
  ASSERT_LT(firstHit + 1, rec.samples.size());
  EXPECT_EQ(rec.samples[firstHit].lifes, 1);
  EXPECT_FALSE(rec.samples[firstHit].dead);
  EXPECT_TRUE(rec.samples[firstHit + 1].dead);
  EXPECT_EQ(rec.samples[firstHit + 1].lifes, 0);
}

TEST(PlayerTraps, ProtectionHoldsOffATrapUntilItEnds) {
  LiveScene s(flatMap(layer("trap", obj(3, 16))));
  PlayerController& pc = s.player();
  pc.isProtected = true;
  s.run(1.0);
  // The contact is noted even while protection blocks the harm. The player doesn't move
  // afterwards, so the harm at the end of the test has to come from this kept state and not from a
  // new touch.
  EXPECT_TRUE(pc.collidesWithTrap);
  EXPECT_EQ(pc.lifes, 1);
  EXPECT_FALSE(pc.isDead);
  // Still standing on it when protection ends: the next step hurts.
  pc.isProtected = false;
  s.run(0.05);
  EXPECT_TRUE(pc.isDead);
}

TEST(PlayerTraps, LeavingATrapClearsTheContact) {
  LiveScene s(flatMap(layer("trap", obj(3, 16))));
  PlayerController& pc = s.player();
  // Protection keeps the player alive on the trap long enough to walk off it. It is lifted only
  // after the walk, so a contact that was wrongly kept would kill within the last 0.2 s.
  pc.isProtected = true;
  s.run(0.5);
  ASSERT_TRUE(pc.collidesWithTrap);
  s.hold(Key::Right);
  s.run(1.0);
  EXPECT_FALSE(pc.collidesWithTrap);
  pc.isProtected = false;
  s.run(0.2);
  EXPECT_FALSE(pc.isDead);
}

// Dying in a trap knocks the player out of it; that contact end still counts while dead, or the
// player revived elsewhere would keep losing lives to a trap far away.
TEST(PlayerTraps, LeavingATrapWhileDeadClearsTheContact) {
  LiveScene s(flatMap(layer("trap", obj(3, 16))));
  // No protection here and a single life, so the trap under the start position kills during this
  // half second, while the body is still held in place and touching it.
  s.run(0.5);
  PlayerController& pc = s.player();
  ASSERT_TRUE(pc.isDead);
  ASSERT_TRUE(pc.collidesWithTrap);
  s.run(1.5);  // the knock throws the body clear of the trap
  ASSERT_TRUE(pc.isDead);
  EXPECT_FALSE(pc.collidesWithTrap);
  GameManager& gm = GameManager::Instance();
  // Revive reads the checkpoint fields, which no checkpoint has filled in this map. The spot is 17
  // units from the trap and a little above the floor, so a life lost there can only come from a
  // stale contact.
  gm.checkpointPosition = {20, -6};
  // Revive puts the map's right bound back from the snapshot, so the snapshot must hold a usable
  // value; copying the current bound leaves the map as it is.
  gm.checkpointMaxMapBounds = gm.mapBoundsMax;
  pc.Revive();
  s.run(1.0);
  EXPECT_FALSE(pc.isDead);
  EXPECT_EQ(pc.lifes, 1);
}

// The dead player takes nothing it passes through.
TEST(PlayerPickups, ADeadPlayerPicksNothingUp) {
  // The living run is the control: it proves that the move below really reaches the coin, so that
  // the coin left over in the dead run means something.
  for (bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "dead" : "alive");
    LiveScene s(flatMap(layer("coins", obj(12, 15))));
    s.run(0.5);
    PlayerController& pc = s.player();
    if (dead) pc.Die(false);
    s.run(0.1);
    GameObject* coin = s.first("coin");
    ASSERT_NE(coin, nullptr);
    const Vec3 at = pc.transform().position();
    // Only x changes. Keeping the player's own height puts the body on the coin without depending
    // on walking, which a dead player can't do.
    pc.transform().setPosition({coin->transform().position().x, at.y, 0});
    s.run(0.2);
    EXPECT_EQ(s.first("coin") == nullptr, !dead);
    EXPECT_EQ(GameManager::Instance().coinCollect, dead ? 0 : 1);
  }
}

// ---- checkpoints ------------------------------------------------------------------------------

TEST(PlayerCheckpoint, TheSimReportsItReached) {
  TempDir dir;
  // Two runs of the same map and input, cut at different times. After 0.6 s the player has walked
  // for only 0.4 s and is short of column 12; after 1.5 s it has walked for 1.3 s and passed it.
  Json before = simulate(dir, flatMap(layer("checkpoint", obj(12, 15))), "0.2 down right\n", 0.6);
  EXPECT_FALSE(before["registry"]["checkpointReached"].get<bool>());
  Json after = simulate(dir, flatMap(layer("checkpoint", obj(12, 15))), "0.2 down right\n", 1.5);
  EXPECT_TRUE(after["registry"]["checkpointReached"].get<bool>());
}

TEST(PlayerCheckpoint, RecordsTheWholeSnapshotOnce) {
  LiveScene s(flatMap(layer("checkpoint", obj(30, 15)) + layer("coins", obj(10, 15))));
  GameManager& gm = GameManager::Instance();
  PlayerController& pc = s.player();
  s.hold(Key::Right);
  s.run(0.1);
  s.hold(Key::Z);  // run: the snapshot keeps the running speed
  ASSERT_TRUE(s.runUntil([&] { return gm.checkpointReached; }, 5.0));
  GameObject* cp = s.first("checkpoint");
  ASSERT_NE(cp, nullptr);
  // Compared exactly, because the snapshot takes the checkpoint's own position and not the place
  // where the player's body happened to touch it.
  EXPECT_EQ(gm.checkpointPosition.x, cp->transform().position().x);
  EXPECT_EQ(gm.checkpointPosition.y, cp->transform().position().y);
  EXPECT_EQ(gm.checkpointMaxMapBounds, gm.mapBoundsMax);
  EXPECT_EQ(gm.checkpointMapBoundsMin, gm.mapBoundsMin);
  EXPECT_EQ(gm.checkpointMovementVelocity, pc.moveVelocityFast);
  EXPECT_FALSE(gm.checkpointIsSwimming);
  EXPECT_FALSE(gm.checkpointExitedBonus);
  EXPECT_EQ(gm.checkpointScore, 50);  // the coin on the way
  auto* bg = s.world().findObjectOfType<GameBackground>();
  ASSERT_NE(bg, nullptr);
  // Without this check two lists of empty sprites would also be equal on the next line, and the
  // test would pass with no background recorded.
  EXPECT_TRUE(gm.checkpointBackground[0].valid());
  EXPECT_EQ(gm.checkpointBackground, bg->GetSprites());
  ASSERT_TRUE(gm.checkpointMusic);
  EXPECT_EQ(gm.checkpointMusic.get()->name, "main");
  // The coin count is written to the stored settings as well. The default of -1 tells a missing
  // entry from a stored 0.
  EXPECT_EQ(Prefs::store().getInt("COINS", -1), 1);
  // Switching the collider off is what makes the checkpoint work once: no later contact can reach
  // it.
  EXPECT_FALSE(cp->getComponent<BoxCollider2D>()->enabled());

  // Walking back over it changes nothing.
  const Vec2 recorded = gm.checkpointPosition;
  // Cleared by hand so that a second recording would be visible; otherwise the flag would stay
  // true whether or not the walk back triggered anything.
  gm.checkpointReached = false;
  s.let(Key::Right);
  s.let(Key::Z);
  s.hold(Key::Left);
  s.run(1.0);
  EXPECT_FALSE(gm.checkpointReached);
  EXPECT_EQ(gm.checkpointPosition.x, recorded.x);
}

// ---- enemies ----------------------------------------------------------------------------------

TEST(PlayerEnemies, IsOverOtherObjectMeasuresFromTheFeetToTheTopOfTheBox) {
  LiveScene s(flatMap(""));
  s.run(0.5);
  PlayerController& pc = s.player();
  GameObject& box = s.world().createObject("Box");
  auto* c = box.addComponent<BoxCollider2D>(Vec2{0.9f, 0.8f});
  // With a height of 0.8 the offset of 0.4 puts the bottom of the box at the object's position and
  // its top 0.8 above it. The placement in the loop relies on this.
  c->setOffset({0, 0.4f});
  // As a trigger the box can overlap the player without pushing it away.
  c->setTrigger(true);
  const Vec3 feet = pc.transform().position();
  // Half of the declared widths: 0.4 + 0.45 = 0.85.
  struct Case {
    float dx, dy;  // the box's top middle relative to the player's feet
    bool over;
  };
  // The cases show a straight-line distance with a limit of 0.85, not separate limits for x and y.
  // (0.6, 0.6) is 0.849 away and counts, (0.62, 0.62) is 0.877 away and doesn't. (0.5, 0.8) fails
  // at 0.943 although each part alone is below the limit.
  for (const Case k : {Case{0, 0, true},
                       {0.8f, 0, true},
                       {0.86f, 0, false},
                       {0, -0.3f, true},
                       {0.6f, 0.6f, true},
                       {0.62f, 0.62f, false},
                       {0, 0.8f, true},
                       {0, 0.9f, false},
                       {0.5f, 0.8f, false}}) {
    SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy);
    // Taking off the box height of 0.8 brings its top middle to feet + (dx, dy). No frame runs
    // inside the loop, so the feet position read before it stays valid.
    box.transform().setPosition({feet.x + k.dx, feet.y + k.dy - 0.8f, 0});
    EXPECT_EQ(pc.isOverOtherObject(box), k.over);
  }
  // An object without a box has no top to measure from, so the answer is false even right at the
  // feet.
  GameObject& bare = s.world().createObject("NoBox");
  bare.transform().setPosition(feet);
  EXPECT_FALSE(pc.isOverOtherObject(bare));
}

TEST(PlayerEnemies, AStompBouncesThePlayerAndHurtsTheEnemy) {
  // Dropped from above onto a standing frog.
  LiveScene s(flatMap(layer("enemies", obj(5, 16, 1, 1, "frog")), 4.6, 9));
  StepRecorder& rec = recorder(s);
  EnemyControllerBase* frog = enemy(s, "frog");
  ASSERT_NE(frog, nullptr);
  ASSERT_TRUE(s.runUntil([&] { return frog->isDead(); }, 3.0));
  EXPECT_FALSE(s.player().isDead);
  EXPECT_EQ(s.player().lifes, 1);
  // The step after the stomp starts with the full jump speed.
  bool bounced = false;
  // Looks for a falling step followed directly by one at exactly jumpDistance. A plain upward
  // speed would not prove a full bounce.
  for (size_t i = 1; i < rec.samples.size(); ++i)
    if (rec.samples[i - 1].vy < 0 && rec.samples[i].vy == s.player().jumpDistance) bounced = true;
  // The wait above ends as soon as the frog is dead, which can be before the step that shows the
  // bounce is recorded. One more frame adds it, and the samples are then searched again.
  s.frame();
  for (size_t i = 1; i < rec.samples.size(); ++i)
    if (rec.samples[i - 1].vy < 0 && rec.samples[i].vy == s.player().jumpDistance) bounced = true;
  EXPECT_TRUE(bounced);
  EXPECT_EQ(s.effectCount("stomp"), 1);
}

TEST(PlayerEnemies, AStompIsCaughtFromEveryDropHeight) {
  // A fast fall moves the feet most of a low enemy's height in one physics step, and can land them on
  // the ground in the same step that first touches the enemy.
  for (double row : {2.0, 4.0, 6.5, 9.0, 11.5, 13.0, 14.0}) {
    SCOPED_TRACE(row);
    LiveScene s(flatMap(layer("enemies", obj(5, 16, 1, 1, "frog")), 4.7, row));
    EnemyControllerBase* frog = enemy(s, "frog");
    ASSERT_NE(frog, nullptr);
    // Stops on either outcome, so a missed stomp ends the wait at once and the two checks below
    // tell which of them died.
    EXPECT_TRUE(s.runUntil([&] { return frog->isDead() || s.player().isDead; }, 3.0));
    EXPECT_TRUE(frog->isDead());
    EXPECT_FALSE(s.player().isDead);
  }
}

TEST(PlayerEnemies, ASideTouchHurtsThePlayer) {
  struct Case {
    int lifes;
    int lifesAfter;
    bool dead;
  };
  // A powered-up player falls straight to one life, whether it had 2 or 3; with one life the touch
  // kills.
  for (const Case k : {Case{1, 0, true}, {2, 1, false}, {3, 1, false}}) {
    SCOPED_TRACE(k.lifes);
    LiveScene s(flatMap(layer("enemies", obj(9, 16, 1, 1, "frog"))));
    PlayerController& pc = s.player();
    s.run(0.3);
    pc.lifes = k.lifes;
    s.hold(Key::Right);
    // Ends on the first change of the count, so going from 3 to 1 by way of 2 would be caught at 2
    // by the next check. The count was set directly, which avoids the growth flicker and its
    // protection.
    ASSERT_TRUE(s.runUntil([&] { return pc.lifes != k.lifes; }, 2.0));
    EXPECT_EQ(pc.lifes, k.lifesAfter);
    EXPECT_EQ(pc.isDead, k.dead);
    EXPECT_FALSE(enemy(s, "frog")->isDead());
    EXPECT_EQ(s.effectCount("stomp"), 0);
  }
}

TEST(PlayerEnemies, AnEnemyThatCannotBeStompedHurtsFromAbove) {
  LiveScene s(flatMap(layer("enemies", obj(5, 16, 1, 1, "cactus")), 4.6, 6));
  PlayerController& pc = s.player();
  EnemyControllerBase* cactus = enemy(s, "cactus");
  ASSERT_NE(cactus, nullptr);
  // Set before the player lands. The drop is the same kind that kills a frog, so this flag alone
  // turns the landing into a hit, and with one life that hit is deadly.
  cactus->isKillableByStomp = false;
  ASSERT_TRUE(s.runUntil([&] { return pc.isDead; }, 3.0));
  EXPECT_FALSE(cactus->isDead());
  EXPECT_EQ(s.effectCount("stomp"), 0);
}

TEST(PlayerEnemies, AStoppedShellIsKickedAwayBySideTouchWithoutHarm) {
  LiveScene s(flatMap(layer("enemies", obj(12, 16, 1, 1, "turtle"))));
  PlayerController& pc = s.player();
  EnemyControllerBase* turtle = enemy(s, "turtle");
  ASSERT_NE(turtle, nullptr);
  turtle->canSlide = true;
  turtle->lifes = 2;
  // With two lives and a pause threshold of 1, a single DecreaseLife takes the turtle from 2 to 1
  // and stuns it instead of killing it.
  turtle->pauseEnemyWhenLifesCount = 1;
  s.run(0.3);
  turtle->DecreaseLife();  // stunned into a shell
  ASSERT_TRUE(turtle->isPaused());
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return turtle->GetSliding(); }, 3.0));
  EXPECT_FALSE(pc.isDead);
  EXPECT_EQ(pc.lifes, 1);
  // One sound for the whole test, counting both the direct DecreaseLife and the kick.
  EXPECT_EQ(s.effectCount("stomp"), 1);
  // Kicked away from the player: to the right.
  s.run(0.2);
  EXPECT_GT(turtle->rigid->velocity().x, 0);
  EXPECT_GT(turtle->transform().position().x, pc.transform().position().x);
}

TEST(PlayerEnemies, AStompOnAMovingShellStopsIt) {
  LiveScene s(flatMap(layer("enemies", obj(5, 16, 1, 1, "turtle")), 4.6, 9));
  PlayerController& pc = s.player();
  EnemyControllerBase* turtle = enemy(s, "turtle");
  ASSERT_NE(turtle, nullptr);
  turtle->canSlide = true;
  // Already on its last life, so the later check that it isn't dead shows that stopping a moving
  // shell doesn't cost it that life.
  turtle->lifes = 1;
  turtle->StopMovement();
  turtle->Slide(true);  // a shell sliding left under the falling player
  // Slow on purpose: at 0.5 units a second the shell is still under the player when it lands. The
  // body's velocity is set to match on the next line.
  turtle->slideVelocity = 0.5f;
  turtle->rigid->setVelocity({-0.5f, 0});
  StepRecorder& rec = recorder(s);
  ASSERT_TRUE(s.runUntil([&] { return !turtle->GetSliding(); }, 3.0));
  EXPECT_TRUE(turtle->isPaused());
  EXPECT_FALSE(turtle->isDead());
  EXPECT_FALSE(pc.isDead);
  s.frame();
  bool bounced = false;
  for (const auto& r : rec.samples) bounced = bounced || r.vy == pc.jumpDistance;
  EXPECT_TRUE(bounced);
}

TEST(PlayerStar, EnemiesDieOnContactAndTheStarEndsWithItsMusic) {
  LiveScene s(flatMap(layer("enemies", obj(9, 16, 1, 1, "frog") + obj(14, 16, 1, 1, "cactus"))));
  PlayerController& pc = s.player();
  s.run(0.2);
  // Taken before the star starts, since the whole duration is measured from here, including the
  // walk through both enemies.
  const double start = s.time();
  pc.StartProtectedByStar(0);
  EXPECT_TRUE(pc.isProtectedByStar);
  EXPECT_TRUE(pc.isProtected);
  s.hold(Key::Right);
  EnemyControllerBase* frog = enemy(s, "frog");
  EnemyControllerBase* cactus = enemy(s, "cactus");
  ASSERT_TRUE(s.runUntil([&] { return frog->isDead() && cactus->isDead(); }, 3.0));
  EXPECT_FALSE(pc.isDead);
  EXPECT_EQ(pc.lifes, 1);
  s.let(Key::Right);

  // The star lasts as long as its music clip, so the expected time is read from the clip. The
  // bounds of 8 and 12 s catch a wrong or empty clip and keep the wait below within its 15 s.
  const float starLength = GameManager::Instance().MusicManager->clip(SoundId::StarMusic).length();
  EXPECT_GT(starLength, 8.f);
  EXPECT_LT(starLength, 12.f);
  ASSERT_TRUE(s.runUntil([&] { return !pc.isProtectedByStar; }, 15.0));
  EXPECT_NEAR(s.time() - start, starLength, 0.05);
  EXPECT_FALSE(pc.isProtected);
  // Red and green back at full mean that the tint is gone; green is the channel that the magenta
  // flash takes down to 0.
  EXPECT_EQ(pc.render->color.r, 1.f);
  EXPECT_EQ(pc.render->color.g, 1.f);
}

TEST(PlayerStar, TheTintFlashesMagentaAndWhite) {
  LiveScene s(flatMap(""));
  PlayerController& pc = s.player();
  s.run(0.2);
  pc.StartProtectedByStar(0);
  // The colour is sampled on each of 60 frames and only near-pure colours count. Blends match
  // neither test, so both counters need at least one frame at each end of the flash.
  int magenta = 0, white = 0;
  for (int i = 0; i < 60; ++i) {
    s.frame();
    const Color c = pc.render->color;
    if (c.r > 0.99f && c.g < 0.01f && c.b > 0.99f) ++magenta;
    if (c.r > 0.99f && c.g > 0.99f && c.b > 0.99f) ++white;
  }
  EXPECT_GT(magenta, 0);
  EXPECT_GT(white, 0);
  pc.DisableProtectedByStar();
  // Waits before looking, so a flash step left running after the star was switched off would have
  // time to paint the sprite again.
  s.run(0.5);
  EXPECT_EQ(pc.render->color.g, 1.f);
  EXPECT_FALSE(pc.isProtectedByStar);
}

TEST(PlayerStar, ItsEndLeavesAScriptedMoveRunning) {
  LiveScene s(flatMap(""));
  PlayerController& pc = s.player();
  s.run(0.3);
  pc.StartProtectedByStar(0);
  // A move of the player object's own (a pipe, the balloon, the flag) is under way when the star ends.
  TweenParams p;
  p.ease = Ease::Linear;
  s.world().tweens().moveX(pc.gameObject(), 10, 1.0f, p);
  s.run(0.3);
  // About 0.3 of the way from x 3 to 10, so near x 5. If ending the star stopped every tween on
  // the player object, the player would stay there and the last check would fail.
  pc.DisableProtectedByStar();
  s.run(1.0);
  EXPECT_NEAR(pc.transform().position().x, 10, 1e-3);
}

// ---- other pickups and markers ----------------------------------------------------------------

namespace {

/// A trigger box with this tag at the player's middle, so the next physics step reports it.
GameObject& taggedTrigger(LiveScene& s, const char* tag, Vec3 at) {
  GameObject& o = s.world().createObject(tag);
  // The tag is what tells the player's contact code which kind of thing it met; the object has no
  // template and no behaviour of its own.
  o.tag = tag;
  o.transform().setPosition(at);
  o.addComponent<BoxCollider2D>(Vec2{0.8f, 0.8f})->setTrigger(true);
  return o;
}

}  // namespace

TEST(PlayerPickups, DiamondsMushroomsAndStars) {
  struct Case {
    const char* tag;
    int score;
    const char* effect;
    int lifes;
    bool star;
  };
  for (const Case k : {Case{"Diamond", 350, "diamond", 1, false},
                       {"Mushroom", 100, "powerup", 2, false},
                       {"Shield", 250, nullptr, 1, true}}) {
    SCOPED_TRACE(k.tag);
    LiveScene s(flatMap(""));
    s.run(0.5);
    PlayerController& pc = s.player();
    const Vec3 p = pc.transform().position();
    // The player's position is at its feet, so one unit up is the middle of the body and the two
    // overlap from the start.
    GameObject& item = taggedTrigger(s, k.tag, {p.x, p.y + 1, 0});
    // Taken while the item exists. The pickup destroys the object, after which the item reference
    // must not be used, but this handle can still be asked.
    const auto life = item.liveness();
    s.run(0.1);
    EXPECT_EQ(GameManager::Instance().score, k.score);
    EXPECT_FALSE(life->alive);
    if (k.effect) {
      EXPECT_EQ(s.effectCount(k.effect), 1);
    }
    EXPECT_EQ(pc.lifes, k.lifes);
    EXPECT_EQ(pc.isProtectedByStar, k.star);
    // Only the mushroom row ends with more than one life, so only there may the player shoot; the
    // star protects without giving fire power.
    EXPECT_EQ(pc.canShot, k.lifes > 1);
  }
}

TEST(PlayerPipes, TouchingAPipeShowsTheDownButtonAndLeavingItHidesIt) {
  struct Case {
    const char* value;  // the bonus-area object's property
    bool enter;
  };
  for (const Case k : {Case{"enter", true}, {"exit", false}}) {
    SCOPED_TRACE(k.value);
    // The pipe trigger sits on the ground at x 3..5 under the player.
    LiveScene s(flatMap(layer("hidden_bonus_level", obj(2, 16, 2, 1, k.value) + obj(50, 1, 1, 1, "isHiddenBonus"))));
    GameMenusController& m = *GameManager::Instance().gameMenusController.get();
    if (!m.buttonDown) m.buttonDown = Ref<GameObject>(&s.world().createObject("buttonDown"));
    m.buttonDown->setActive(false);
    PlayerController& pc = s.player();
    s.run(0.5);
    EXPECT_EQ(pc.collidesWithBonusEnter, k.enter);
    EXPECT_EQ(pc.collidesWithBonusExit, !k.enter);
    // The object starts at column 2 and is 2 wide, so its middle is 2 + 2 / 2 = 3.
    EXPECT_NEAR(pc.bonusEnterXPos, 3.0, 1e-4);  // the middle of the pipe, not its anchor
    EXPECT_TRUE(m.buttonDown->activeSelf());
    s.hold(Key::Right);
    s.run(0.6);
    EXPECT_FALSE(pc.collidesWithBonusEnter);
    EXPECT_FALSE(pc.collidesWithBonusExit);
    EXPECT_FALSE(m.buttonDown->activeSelf());
  }
}

TEST(PlayerBalloon, HangsUnderItAndRisesWithItToTheClouds) {
  struct Case {
    int lifes;
    Vec2 hang;
  };
  // The hang offset depends on the player's size: with two lives the body is drawn bigger and
  // hangs lower and further to the left.
  for (const Case k : {Case{1, {-0.9f, -2.48f}}, {2, {-1.16f, -2.8f}}}) {
    SCOPED_TRACE(k.lifes);
    LiveScene s(flatMap(""));
    GameManager& gm = GameManager::Instance();
    s.run(0.5);
    PlayerController& pc = s.player();
    pc.lifes = k.lifes;
    gm.bonusFallPosition = {40, 5};
    const Vec3 p = pc.transform().position();
    const Vec3 b{p.x + 0.5f, p.y + 2, 0};
    GameObject& balloon = taggedTrigger(s, "BonusBaloon", b);
    // The contact itself, as the body trigger hands it over.
    pc.TriggerEnter2D(*balloon.getComponent<BoxCollider2D>());
    EXPECT_TRUE(pc.isEnteringBonus);
    EXPECT_FALSE(pc.walkActivated);
    EXPECT_EQ(pc.rigid->bodyType(), BodyType::Kinematic);
    EXPECT_FALSE(pc.isFlipped());
    EXPECT_NEAR(pc.transform().position().x, b.x + k.hang.x, 1e-4);
    EXPECT_NEAR(pc.transform().position().y, b.y + k.hang.y, 1e-4);
    // Equals the vertical hang offset, 2.48 or 2.8, and must hold for the whole ride, since player
    // and balloon are moved separately.
    const float gap = b.y - pc.transform().position().y;
    s.run(1.0);
    // Halfway: both have risen together.
    EXPECT_NEAR(balloon.transform().position().y - pc.transform().position().y, gap, 0.05);
    s.run(1.1);
    // The ride ends with the player's feet at height 14, so the balloon stops one gap higher:
    // 16.48 with one life, 16.8 with two.
    EXPECT_NEAR(balloon.transform().position().y, gap + 14, 1e-3);
    EXPECT_FALSE(pc.isEnteringBonus);  // arrived: the clouds area takes over
    EXPECT_NEAR(pc.transform().position().x, 40, 0.2);
    EXPECT_EQ(s.effectCount("balloon"), 1);
  }
}

TEST(PlayerClouds, TheExitPutsThePlayerBackInTheMainLevel) {
  LiveScene s(flatMap(""));
  GameManager& gm = GameManager::Instance();
  s.run(0.5);
  PlayerController& pc = s.player();
  gm.bonusCloudsSpawn = {20, -5};
  gm.bonusMapPosition = 45;
  // Set so that the exit has something to clear; a player that never swam would pass that check
  // anyway.
  pc.isSwimming = true;
  const Vec3 p = pc.transform().position();
  taggedTrigger(s, "BonusCloudsExit", {p.x, p.y + 1, 0});
  s.run(0.1);
  EXPECT_TRUE(pc.exitedBonus);
  EXPECT_FALSE(pc.isSwimming);
  // The right bound comes from bonusMapPosition, so the camera and the walls fit the main level
  // again.
  EXPECT_EQ(gm.mapBoundsMax, 45);
  EXPECT_NEAR(pc.transform().position().x, 20, 1e-3);
}

TEST(PlayerFinish, TheFlagBonusGrowsWithTheHeightTouched) {
  struct Case {
    float h;  // player y - flag y + 7
    int bonus;
  };
  // The bands are 1.5 high and a value right on a limit gets the lower bonus: 8.5 gives 2000, 8.75
  // gives 2500. All heights are multiples of a quarter, which floats hold exactly, so rounding
  // can't move a case across a limit.
  for (const Case k : {Case{8.75f, 2500},
                       {8.5f, 2000},
                       {7.25f, 2000},
                       {7, 1500},
                       {5.75f, 1500},
                       {5.5f, 1000},
                       {4.25f, 1000},
                       {4, 500},
                       {-1, 500}}) {
    SCOPED_TRACE(k.h);
    LiveScene s(flatMap(""));
    GameManager& gm = GameManager::Instance();
    s.run(0.3);
    PlayerController& pc = s.player();
    GameObject& flag = taggedTrigger(s, "FinishFlag", {30, 0, 0});
    // The flag is at y 0, so y = h - 7 gives back h in the formula. At x 29 the player is a unit
    // away from the flag, and no frame runs, so the direct call is the only contact.
    pc.transform().setPosition({29, k.h - 7, 0});
    const int before = gm.score;
    pc.TriggerEnter2D(*flag.getComponent<BoxCollider2D>());
    EXPECT_EQ(gm.score - before, k.bonus);
    EXPECT_TRUE(pc.levelFinished);
    ASSERT_TRUE(pc.ScoreText);
    EXPECT_EQ(pc.ScoreText->getComponent<TextRenderer>()->text, std::to_string(k.bonus));
    EXPECT_EQ(s.effectCount("flagpole"), 1);
    // Only once.
    pc.TriggerEnter2D(*flag.getComponent<BoxCollider2D>());
    EXPECT_EQ(gm.score - before, k.bonus);
  }
}

TEST(PlayerFinish, ThePoleCatchesThePlayerAtEveryHeight) {
  // The real pole at x 20 (its root at y 0.8); the player walks into it from just left of it at each height.
  struct Case {
    float y;  // the player's feet
    int bonus;
    float hangY;  // where the slide down starts
  };
  // With the root at 0.8 the bonus height is y - 0.8 + 7: -1.45 gives 4.75, the middle of the 1000
  // band, so a small fall before the touch doesn't change the result. From y 7 the player is
  // brought down to 3.25, the highest point of the slide.
  for (const Case k : {Case{-7, 500, -7},
                       {-1.45f, 1000, -1.45f},
                       {0.05f, 1500, 0.05f},
                       {1.55f, 2000, 1.55f},
                       {3, 2500, 3},
                       {7, 2500, 3.25f}}) {
    SCOPED_TRACE(k.y);
    LiveScene s(flatMap(layer("finish", obj(20, 3, 1, 13))));
    s.run(0.3);
    PlayerController& pc = s.player();
    GameManager& gm = GameManager::Instance();
    const int before = gm.score;
    pc.transform().setPosition({19.75f, k.y, 0});
    // Drops the speed gathered so far, so the fall before the touch stays small enough for the
    // tolerance of 0.25 below.
    pc.rigid.get()->setVelocity({0, 0});
    s.hold(Key::Right);
    ASSERT_TRUE(s.runUntil([&] { return pc.levelFinished; }, 0.5)) << "passed the pole at x " << s.playerPos().x;
    EXPECT_EQ(gm.score - before, k.bonus);
    // Within the fall before the touch and the first frame of the slide.
    EXPECT_NEAR(s.playerPos().y, k.hangY, 0.25f);
  }
}

TEST(PlayerFinish, TheBonusTextRisesAndFades) {
  LiveScene s(flatMap(""));
  s.run(0.3);
  PlayerController& pc = s.player();
  GameObject& flag = taggedTrigger(s, "FinishFlag", {30, 0, 0});
  pc.transform().setPosition({29, 1, 0});
  pc.TriggerEnter2D(*flag.getComponent<BoxCollider2D>());
  ASSERT_TRUE(pc.ScoreText);
  auto* text = pc.ScoreText->getComponent<TextRenderer>();
  EXPECT_NEAR(pc.ScoreText->transform().position().y, 4, 1e-4);
  EXPECT_EQ(text->color.a, 1.f);
  s.run(1.05);
  EXPECT_NEAR(pc.ScoreText->transform().position().y, 8, 1e-4);
  // The rise is complete by now but the text is still mostly visible; it is fully clear 0.4 s
  // later. Only alpha changes, which is why red is checked at the end.
  EXPECT_GT(text->color.a, 0.5f);
  s.run(0.4);
  EXPECT_EQ(text->color.a, 0.f);
  EXPECT_EQ(text->color.r, 1.f);
}
