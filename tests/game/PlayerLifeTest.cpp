// The player's lives: power-ups and the growth flicker, losing the power-up, the death sequence with its
// endings, and the revive at the last checkpoint.
#include <gtest/gtest.h>

#include "LiveScene.h"
#include "SimTestUtil.h"
#include "flow/GameMenusController.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/CameraFollowPlayer.h"
#include "settings/Prefs.h"

using namespace hq;
using namespace hq::test;

namespace {

std::string flatMap(const std::string& extra = "") { return makeFlatMap(60, extra); }

/// Ground from 0 to 20 only: walking right falls off the world. A checkpoint stands at x 8 when asked.
std::string ledgeMap(bool checkpoint) {
  return tmxMap(60, layer("physics", floorBox(0, 20)) + layer("player", obj(3, 15)) +
                        (checkpoint ? layer("checkpoint", obj(8, 15)) : ""));
}

GameMenusController& menus() { return *GameManager::Instance().gameMenusController.get(); }

/// Puts a revive panel into the layout so that the revive offer can be told from the end panels.
void addRevivePanel(LiveScene& s) {
  GameObject& p = s.world().createObject("PanelRevive");
  p.setActive(false);
  menus().PanelRevive = Ref<GameObject>(&p);
}

}  // namespace

// ---- power-ups --------------------------------------------------------------------------------

TEST(PlayerLife, IncreaseLifeCountsUpToThreeAndFlickers) {
  struct Case {
    int before, after;
    bool flicker;
  };
  for (const Case k : {Case{1, 2, true}, {2, 3, true}, {3, 3, true}, {0, 1, false}}) {
    SCOPED_TRACE(k.before);
    LiveScene s(flatMap());
    PlayerController& pc = s.player();
    s.run(0.5);
    pc.lifes = k.before;
    pc.IncreaseLife();
    EXPECT_EQ(pc.lifes, k.after);
    EXPECT_EQ(pc.growingUp, k.flicker);
    EXPECT_EQ(pc.canShot, k.flicker);
    EXPECT_EQ(s.effectCount("powerup"), k.flicker ? 1 : 0);
  }
}

TEST(PlayerLife, TheFlickerFreezesTheBodyAndEndsOnTheFireLook) {
  LiveScene s(flatMap());
  PlayerController& pc = s.player();
  s.run(0.5);
  pc.IncreaseLife();
  EXPECT_TRUE(pc.growingUp);
  EXPECT_TRUE(pc.isProtected);
  EXPECT_EQ(pc.rigid->bodyType(), BodyType::Kinematic);
  EXPECT_EQ(pc.playerColor, 1);
  // Input is ignored while it runs.
  s.hold(Key::Right);
  s.frame();
  EXPECT_FALSE(pc.walkActivated);
  s.let(Key::Right);
  // Five steps of growAnimationDelay (0.06 s): 0.3 s.
  const double start = s.time();
  ASSERT_TRUE(s.runUntil([&] { return !pc.growingUp; }, 1.0));
  EXPECT_NEAR(s.time() - start, 5 * pc.growAnimationDelay, 1.5 / 60);
  EXPECT_EQ(pc.playerColor, 1);
  EXPECT_FALSE(pc.isProtected);
  EXPECT_EQ(pc.rigid->bodyType(), BodyType::Dynamic);
  EXPECT_TRUE(pc.canShot);
  EXPECT_EQ(pc.render->sprite, pc.currentFrameArray->at(1).array.at(static_cast<size_t>(pc.currentFrameIndex)));
}

TEST(PlayerLife, IncreaseLifeToSetsTheCountAndPowersUpFromTwo) {
  struct Case {
    int life;
    bool power;
  };
  for (const Case k : {Case{1, false}, {2, true}, {3, true}}) {
    SCOPED_TRACE(k.life);
    LiveScene s(flatMap());
    PlayerController& pc = s.player();
    s.run(0.3);
    pc.IncreaseLifeTo(k.life);
    EXPECT_EQ(pc.GetLifesCount(), k.life);
    EXPECT_EQ(pc.canShot, k.power);
    EXPECT_EQ(pc.growingUp, k.power);
  }
}

TEST(PlayerLife, LooksAndFirePowerAreSetDirectly) {
  LiveScene s(flatMap());
  PlayerController& pc = s.player();
  s.run(0.3);
  pc.ChangeFrames(false);
  EXPECT_EQ(pc.playerColor, 1);
  EXPECT_EQ(pc.render->sprite, pc.currentFrameArray->at(1).array.at(static_cast<size_t>(pc.currentFrameIndex)));
  pc.ChangeFrames(true);
  EXPECT_EQ(pc.playerColor, 0);
  EXPECT_EQ(pc.render->sprite, pc.currentFrameArray->at(0).array.at(static_cast<size_t>(pc.currentFrameIndex)));
  pc.setCanShot(true);
  EXPECT_TRUE(pc.canShot);
  pc.setCanShot(false);
  EXPECT_FALSE(pc.canShot);
  EXPECT_FALSE(pc.GetDead());
}

// ---- losing a life ----------------------------------------------------------------------------

TEST(PlayerLife, AHitWhilePoweredDropsToOneAndTheNextKills) {
  LiveScene s(flatMap());
  PlayerController& pc = s.player();
  s.run(0.3);
  pc.IncreaseLifeTo(3);
  s.run(0.5);
  ASSERT_FALSE(pc.growingUp);
  pc.DecreaseLife();
  EXPECT_EQ(pc.lifes, 1);
  EXPECT_FALSE(pc.canShot);
  EXPECT_EQ(pc.playerColor, 0);
  EXPECT_EQ(s.effectCount("powerdown"), 1);
  EXPECT_FALSE(pc.isProtected);  // the blink protects nothing
  pc.DecreaseLife();
  EXPECT_TRUE(pc.isDead);
  EXPECT_TRUE(pc.GetDead());
  EXPECT_EQ(pc.lifes, 0);
}

TEST(PlayerLife, TheBoostOfferIsMadeWhileTheLimitAllows) {
  struct Case {
    int limit;  // the stored "BOOST" setting
    bool offered;
  };
  for (const Case k : {Case{0, false}, {1, true}}) {
    SCOPED_TRACE(k.limit);
    LiveScene s(flatMap());
    Prefs::store().setInt("BOOST", k.limit);
    PlayerController& pc = s.player();
    s.run(0.3);
    if (!menus().buttonBoost) menus().buttonBoost = Ref<GameObject>(&s.world().createObject("buttonBoost"));
    menus().buttonBoost->setActive(false);
    pc.lifes = 2;
    pc.DecreaseLife();
    EXPECT_EQ(menus().buttonBoost->activeSelf(), k.offered);
    EXPECT_EQ(GameManager::Instance().numberSupport, k.offered ? 1 : 0);
  }
}

// ---- the death sequence -----------------------------------------------------------------------

TEST(PlayerDeath, FallingOffShowsTheDieFrameWithoutAKnockUp) {
  LiveScene s(ledgeMap(false));
  PlayerController& pc = s.player();
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return pc.isDead; }, 5.0));
  EXPECT_EQ(pc.render->sprite, pc.dieFrames[0].array[0]);
  EXPECT_EQ(pc.rigid->bodyType(), BodyType::Kinematic);
  EXPECT_TRUE(GameManager::Instance().GameGUICanvas->activeSelf());  // the counters stay up
  EXPECT_EQ(s.world().findObjectOfType<CameraFollowPlayer>()->followedObject.get(), nullptr);
  const float y = pc.transform().position().y;
  s.run(1.4);
  EXPECT_NEAR(pc.transform().position().y, y, 1e-4);
  EXPECT_EQ(pc.render->sprite, pc.dieFrames[0].array[0]);  // the standing cycle does not paint over it
  EXPECT_TRUE(menus().openPanel.empty());
  s.run(0.2);
  EXPECT_EQ(menus().openPanel, "GameOver");
  EXPECT_EQ(s.effectCount("die"), 1);
  EXPECT_EQ(Prefs::store().getString("PLAYER_STATE", "x"), "");
}

bool inView(const PlayerController& pc) { return pc.render->bounds().overlaps(Camera::main()->viewRect()); }
bool hurtTint(const PlayerController& pc) { return pc.render->color.g < 0.9f; }

TEST(PlayerDeath, AFallingDeathStaysInSightOverTheViewsEdgeAndFlashes) {
  LiveScene s(ledgeMap(false));
  PlayerController& pc = s.player();
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return pc.isDead; }, 5.0));
  const float y = pc.transform().position().y;
  EXPECT_LT(y + 2, Camera::main()->viewRect().y);  // the body itself is well below the view
  EXPECT_TRUE(hurtTint(pc));
  bool plain = false;
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(inView(pc)) << i;
    plain = plain || !hurtTint(pc);
    s.run(0.17);
  }
  EXPECT_TRUE(plain);  // a flash, not a red player
  EXPECT_NEAR(pc.transform().position().y, y, 1e-4);
  EXPECT_EQ(pc.render->sprite, pc.dieFrames[0].array[0]);
}

TEST(PlayerDeath, AHitFlashesTheHurtFrameWithTheHudUp) {
  LiveScene s(flatMap());
  PlayerController& pc = s.player();
  s.run(0.5);
  const Vec3 drawnAt = pc.spriteObject->transform().localPosition();
  pc.DecreaseLife();
  EXPECT_TRUE(hurtTint(pc));
  s.run(0.1);
  EXPECT_FALSE(hurtTint(pc));
  EXPECT_TRUE(GameManager::Instance().GameGUICanvas->activeSelf());
  EXPECT_EQ(pc.spriteObject->transform().localPosition().y, drawnAt.y);  // in sight anyway: not lifted
}

TEST(PlayerDeath, AHitKnocksThePlayerUpAndThroughTheFloor) {
  LiveScene s(flatMap());
  PlayerController& pc = s.player();
  s.run(0.5);
  const float y0 = pc.transform().position().y;
  pc.DecreaseLife();
  ASSERT_TRUE(pc.isDead);
  s.run(0.75);
  EXPECT_NEAR(pc.transform().position().y, y0, 1e-4);      // held for 0.8 s
  EXPECT_EQ(pc.render->sprite, pc.dieFrames[0].array[0]);  // the standing cycle does not paint over it
  s.run(0.3);
  EXPECT_GT(pc.transform().position().y, y0 + 0.5);  // knocked up
  EXPECT_TRUE(pc.coll->isTrigger());
  EXPECT_LT(pc.velocity().x, 0);  // away from where it faces (right)
  s.run(1.6);
  EXPECT_LT(pc.transform().position().y, -14);  // through the floor
  EXPECT_TRUE(menus().openPanel.empty());
  s.run(0.3);
  EXPECT_EQ(menus().openPanel, "GameOver");
}

TEST(PlayerDeath, TheEndingDependsOnCheckpointRevivesAndTime) {
  struct Case {
    bool checkpoint;
    int revivesUsed;
    int time;
    const char* panel;
  };
  const Case cases[] = {
      {false, 0, 300, "GameOver"}, {false, 0, 0, "TimeoutGUI"}, {true, 0, 300, "Revive"},
      {true, 1, 0, "Revive"},      {true, 2, 300, "GameOver"},  {true, 2, 0, "TimeoutGUI"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.checkpoint << " " << k.revivesUsed << " " << k.time);
    LiveScene s(flatMap());
    addRevivePanel(s);
    PlayerController& pc = s.player();
    s.run(0.3);
    GameManager::Instance().checkpointReached = k.checkpoint;
    GameManager::Instance().numberRevive = k.revivesUsed;
    pc.time = k.time;
    pc.DecreaseLife();
    s.run(3.0);
    EXPECT_EQ(menus().openPanel, k.panel);
  }
}

TEST(PlayerDeath, RunningOutOfTimeEndsOnTheTimeoutPanel) {
  LiveScene s(flatMap());
  PlayerController& pc = s.player();
  s.run(0.3);
  pc.time = 1;
  ASSERT_TRUE(s.runUntil([&] { return pc.isDead; }, 2.0));
  EXPECT_EQ(pc.time, 0);
  s.run(3.0);
  EXPECT_EQ(menus().openPanel, "TimeoutGUI");
}

TEST(PlayerDeath, TheSimShowsGameOverOrRevive) {
  TempDir dir;
  Json none = simulate(dir, ledgeMap(false), "0.2 down right\n", 5.0);
  EXPECT_TRUE(none["player"]["isDead"].get<bool>());
  EXPECT_EQ(none["menus"]["openPanel"], "GameOver");
  // Past a checkpoint with revives left the revive panel is asked for; without one in the layout the
  // menus fall back to the same end panel, so the registry tells the two runs apart.
  Json past = simulate(dir, ledgeMap(true), "0.2 down right\n", 5.0);
  EXPECT_TRUE(past["registry"]["checkpointReached"].get<bool>());
  EXPECT_TRUE(past["player"]["isDead"].get<bool>());
}

// ---- revive -----------------------------------------------------------------------------------

TEST(PlayerRevive, BackAtTheCheckpointWithTheSnapshot) {
  LiveScene s(ledgeMap(true));
  addRevivePanel(s);
  GameManager& gm = GameManager::Instance();
  PlayerController& pc = s.player();
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return pc.isDead; }, 6.0));
  s.let(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return menus().openPanel == "Revive"; }, 3.0));
  const int timeLeft = pc.time;
  EXPECT_GT(timeLeft, 0);
  const Vec2 cp = gm.checkpointPosition;
  gm.mapBoundsMax = 999;  // as if the player had gone into the bonus area

  ++gm.numberRevive;
  pc.Revive();
  EXPECT_FALSE(pc.isDead);
  EXPECT_EQ(pc.lifes, 1);
  EXPECT_FALSE(pc.canShot);
  EXPECT_EQ(pc.playerColor, 0);
  EXPECT_FALSE(pc.walkActivated);
  EXPECT_EQ(pc.rigid->bodyType(), BodyType::Dynamic);
  EXPECT_FALSE(pc.coll->isTrigger());
  EXPECT_EQ(pc.transform().position().x, cp.x);
  EXPECT_EQ(pc.transform().position().y, cp.y);
  EXPECT_EQ(gm.mapBoundsMin, 0);
  EXPECT_EQ(gm.mapBoundsMax, gm.checkpointMaxMapBounds);
  EXPECT_EQ(pc.moveVelocity, gm.checkpointMovementVelocity);
  EXPECT_EQ(s.world().findObjectOfType<CameraFollowPlayer>()->followedObject.get(), &pc.gameObject());
  EXPECT_TRUE(gm.GameGUICanvas->activeSelf());
  EXPECT_EQ(pc.spriteObject->transform().localPosition().y, 0);  // drawn on the body again
  EXPECT_FALSE(hurtTint(pc));
  EXPECT_EQ(pc.cameraCollider->transform().position().x, 0);  // the wall goes back with the bound
  EXPECT_EQ(Time::timeScale(), 1);

  // It lands by the checkpoint and plays on; the countdown goes on from where it stood.
  s.run(1.0);
  EXPECT_EQ(pc.feetContact, 1);
  EXPECT_NEAR(pc.transform().position().y, -7, 0.05);
  EXPECT_NEAR(pc.time, timeLeft - 2, 1);
  s.hold(Key::Right);
  s.run(0.5);
  EXPECT_GT(pc.transform().position().x, cp.x + 2);
}

TEST(PlayerRevive, AfterATimeoutTheClockRestartsAtTwoHundred) {
  LiveScene s(flatMap(layer("checkpoint", obj(3, 15))));
  addRevivePanel(s);
  PlayerController& pc = s.player();
  s.run(0.5);
  ASSERT_TRUE(GameManager::Instance().checkpointReached);
  pc.time = 1;
  ASSERT_TRUE(s.runUntil([&] { return menus().openPanel == "Revive"; }, 6.0));
  EXPECT_EQ(pc.time, 0);
  pc.Revive();
  EXPECT_EQ(pc.time, 200);
  s.run(1.05);
  EXPECT_EQ(pc.time, 198);
}

// The revive forgets the ground under the feet; standing on the same ground must bring it back, or
// the player could not jump until it walked off something.
TEST(PlayerRevive, RevivedWhereItStandsThePlayerCanJumpAtOnce) {
  LiveScene s(flatMap());
  PlayerController& pc = s.player();
  s.run(0.5);
  GameManager& gm = GameManager::Instance();
  const Vec3 at = pc.transform().position();
  gm.checkpointPosition = {at.x, at.y};
  gm.checkpointMaxMapBounds = gm.mapBoundsMax;
  pc.Revive();
  EXPECT_EQ(pc.feetContact, 0);
  s.run(0.1);
  EXPECT_EQ(pc.feetContact, 1);
  s.hold(Key::Space);
  s.run(0.1);
  EXPECT_GT(pc.transform().position().y, at.y + 0.5f);
}
