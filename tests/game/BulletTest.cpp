// The player's fireballs on small maps: what a shot costs, one shot per press, the flight, the hop
// along the floor, bursting on walls and enemies, and leaving the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LiveScene.h"
#include "enemies/EnemyControllerBase.h"
#include "flow/GameMenusController.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/UiGraphic.h"
#include "player/BulletController.h"

using namespace hq;
using namespace hq::test;

namespace {

constexpr float kFloorTop = -7.f;
constexpr float kBulletHalf = 0.25f;

/// A long flat floor with the player near its left end, plus any extra layers.
std::string flatMap(const std::string& extra = "", int width = 200, const std::string& walls = "") {
  return makeFlatMap(width, extra, walls);
}

void setCoins(int coins) { GameManager::Instance().gameMenusController->UpdateCoinsText(coins, true); }

/// Presses the fire key for one frame and lets it go on the next.
void tapFire(LiveScene& s) {
  s.hold(Key::Z);
  s.frame();
  s.let(Key::Z);
  s.frame();
}

Ref<BulletController> bulletOf(GameObject* o) { return o ? o->getComponent<BulletController>() : nullptr; }

/// Lets the player land and settle before anything is tested.
void settle(LiveScene& s) { s.run(0.5); }

}  // namespace

TEST(Bullets, WhatAShotCosts) {
  struct Case {
    int coins;
    bool firePower;
    int bullets;  // made by one press
    int coinsAfter;
    int storedAfter;  // under "COINS"; -1: never written
    bool flashed;     // the coin counter turned red
  };
  const Case cases[] = {
      {0, false, 0, 0, -1, true},     {29, false, 0, 29, -1, true}, {30, false, 1, 0, 0, false},
      {100, false, 1, 70, 70, false}, {0, true, 1, 0, -1, false},   {50, true, 1, 50, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, fire power " << c.firePower);
    LiveScene s(flatMap());
    settle(s);
    if (c.firePower) {
      s.player().IncreaseLife();  // the flower: the fire power after the growth flicker
      s.run(0.5);
      ASSERT_TRUE(s.player().canShot);
    }
    setCoins(c.coins);
    tapFire(s);
    EXPECT_EQ(s.all("bullet").size(), static_cast<size_t>(c.bullets));
    EXPECT_EQ(s.effectCount("fireball"), c.bullets);
    EXPECT_EQ(GameManager::Instance().coins, c.coinsAfter);
    const GameMenusController& m = *GameManager::Instance().gameMenusController.get();
    EXPECT_EQ(m.CoinsText->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(Prefs::store().getInt("COINS", -1), c.storedAfter);
    const Color shown = m.CoinsText->color;
    EXPECT_EQ(shown.g < 0.9f, c.flashed) << "coin text colour g=" << shown.g;
  }
}

/// The hint line over the level about what shots cost; null when it is hidden.
const UiText* coinHint() {
  const GameObject* hint = GameManager::Instance().gameMenusController->panelCoinFire.get();
  return hint && hint->activeInHierarchy() ? hint->getComponentInChildren<UiText>() : nullptr;
}

TEST(Bullets, TheShotHintFadesAfterAFewSecondsAndComesBackWhenThePowerIsLost) {
  LiveScene s(flatMap());
  s.frame();
  ASSERT_NE(coinHint(), nullptr);
  EXPECT_FLOAT_EQ(coinHint()->color.a, 1.f);
  s.run(4.2);
  ASSERT_NE(coinHint(), nullptr);
  EXPECT_LT(coinHint()->color.a, 0.9f);  // on its way out
  EXPECT_GT(coinHint()->color.a, 0.f);
  s.run(1.0);
  EXPECT_EQ(coinHint(), nullptr);
  s.player().IncreaseLife();
  s.run(0.5);
  EXPECT_EQ(coinHint(), nullptr);  // fire power: shots are free
  s.player().DecreaseLife();
  s.frame();
  ASSERT_NE(coinHint(), nullptr);
  EXPECT_NE(coinHint()->text.find("costs coins"), std::string::npos);
}

TEST(Bullets, AShotWithoutCoinsSaysWhyWithASound) {
  LiveScene s(flatMap());
  s.run(6);
  ASSERT_EQ(coinHint(), nullptr);
  setCoins(29);
  tapFire(s);
  ASSERT_NE(coinHint(), nullptr);
  EXPECT_NE(coinHint()->text.find("needs 30 coins"), std::string::npos) << coinHint()->text;
  EXPECT_EQ(s.effectCount("bump"), 1);
  EXPECT_EQ(s.effectCount("fireball"), 0);
  s.run(6);
  EXPECT_EQ(coinHint(), nullptr);
}

TEST(Bullets, OneShotPerPressOfFire) {
  LiveScene s(flatMap());
  settle(s);
  setCoins(1000);
  s.hold(Key::Z);
  s.run(1.0);
  EXPECT_EQ(s.effectCount("fireball"), 1);
  EXPECT_FALSE(s.player().canShotNow);
  s.let(Key::Z);
  s.frame();
  EXPECT_TRUE(s.player().canShotNow);
  s.hold(Key::Z);
  s.frame();
  EXPECT_EQ(s.effectCount("fireball"), 2);
  EXPECT_EQ(GameManager::Instance().coins, 1000 - 2 * PlayerController::kShotPrice);
}

TEST(Bullets, FliesAtConstantSpeedAndHopsAlongTheFloor) {
  LiveScene s(flatMap());
  settle(s);
  setCoins(1000);
  const Vec3 from = s.playerPos();
  s.hold(Key::Z);
  s.frame();
  Ref<GameObject> b = s.first("bullet");
  ASSERT_TRUE(b);
  Ref<BulletController> bc = bulletOf(b.get());
  EXPECT_NEAR(b->transform().position().x, from.x + 0.71f, 0.01f);
  EXPECT_NEAR(b->transform().position().y, from.y + 1.4f, 0.01f);
  EXPECT_EQ(bc->initVelocity, 25.f);

  // Frame by frame for 0.6 s: the speed never drops, it never sinks into the floor, and it bounces.
  float lowest = std::numeric_limits<float>::max(), highestAfterBounce = -100;
  int bounces = 0;
  float lastY = b->transform().position().y;
  bool falling = true;
  for (int i = 0; i < 36; ++i) {
    s.frame();
    ASSERT_TRUE(b && !b->isDestroyed());
    ASSERT_TRUE(bc->isActive);
    EXPECT_EQ(bc->rigid->velocity().x, 25.f);
    const float y = b->transform().position().y;
    lowest = std::min(lowest, y);
    if (falling && y > lastY) {
      ++bounces;
      falling = false;
    } else if (!falling && y < lastY) {
      falling = true;
    }
    if (bounces > 0) highestAfterBounce = std::max(highestAfterBounce, y);
    lastY = y;
  }
  EXPECT_GE(lowest, kFloorTop + kBulletHalf - 0.05f);
  EXPECT_GE(bounces, 2);
  // Upward speed 8 under gravity scale 5 rises 8 * 8 / (2 * 5 * 9.81) = 0.65 above the contact height,
  // low enough to meet a walker 0.8 tall at the top of the hop.
  EXPECT_NEAR(highestAfterBounce, kFloorTop + kBulletHalf + 0.65f, 0.1f);
  EXPECT_LT(highestAfterBounce - kBulletHalf, kFloorTop + 0.8f);
}

TEST(Bullets, FacingLeftStartsAtTheRightHandAndFliesLeft) {
  LiveScene s(flatMap("", 200));
  settle(s);
  setCoins(1000);
  s.hold(Key::Left);
  s.frame();
  s.let(Key::Left);
  s.run(0.3);
  ASSERT_TRUE(s.player().isFlipped());
  const Vec3 from = s.playerPos();
  s.hold(Key::Z);
  s.frame();
  Ref<GameObject> b = s.first("bullet");
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->transform().position().x, from.x + 0.71f, 0.01f);
  EXPECT_EQ(bulletOf(b.get())->initVelocity, -25.f);
  const float x0 = b->transform().position().x;
  s.run(0.1);
  ASSERT_TRUE(b && !b->isDestroyed());
  EXPECT_NEAR(b->transform().position().x, x0 - 25.f * 0.1f, 0.6f);
  EXPECT_TRUE(bulletOf(b.get())->isActive);  // it passes through the player
}

TEST(Bullets, BurstsOnAWallAndIsRemovedWhenTheBurstIsOver) {
  // A wall column three tiles ahead, standing on the floor.
  LiveScene s(flatMap("", 200, obj(8, 12, 1, 5)));
  settle(s);
  setCoins(1000);
  s.hold(Key::Z);
  s.frame();
  Ref<GameObject> b = s.first("bullet");
  ASSERT_TRUE(b);
  Ref<BulletController> bc = bulletOf(b.get());
  ASSERT_TRUE(s.runUntil([&] { return bc->particleStarted; }, 1.0));
  EXPECT_FALSE(bc->isActive);
  EXPECT_LT(b->transform().position().x, 8.f);
  EXPECT_GT(b->transform().position().x, 7.f);
  EXPECT_EQ(bc->render->color.a, 0.f);
  EXPECT_TRUE(bc->rigid->isKinematic());
  EXPECT_GT(bc->explodeParticle->aliveCount(), 0u);
  // The flash plays its frames once over the sparks.
  s.frame();
  ASSERT_FALSE(bc->burstFrames.empty());
  EXPECT_EQ(bc->burstRenderer->color.a, 1.f);
  EXPECT_TRUE(bc->burstRenderer->sprite == bc->burstFrames[0] || bc->burstRenderer->sprite == bc->burstFrames[1]);
  // Still there, unmoving, while the flash and the sparks last; gone once both are over.
  const Vec3 at = b->transform().position();
  const double burstAt = s.time();
  const double flashLength = bc->burstFrameTime * static_cast<float>(bc->burstFrames.size());
  double flashOver = -1;
  while (b && s.time() < burstAt + 1.0) {
    EXPECT_EQ(b->transform().position().x, at.x);
    if (flashOver < 0 && bc->burstRenderer->color.a == 0.f) flashOver = s.time();
    s.frame();
  }
  EXPECT_FALSE(b);
  EXPECT_TRUE(s.all("bullet").empty());
  ASSERT_GE(flashOver, 0) << "the bullet went before its flash was over";
  EXPECT_NEAR(flashOver - burstAt, flashLength, 2.0 / 60.0);
  EXPECT_GE(s.time() - burstAt, flashOver - burstAt);
}

TEST(Bullets, LeavesTheScreenWithoutABurst) {
  LiveScene s(flatMap());
  settle(s);
  setCoins(1000);
  s.hold(Key::Z);
  s.frame();
  Ref<GameObject> b = s.first("bullet");
  ASSERT_TRUE(b);
  float lastX = 0, lastCam = 0;
  bool burst = false;
  for (int i = 0; i < 120 && b; ++i) {
    lastX = b->transform().position().x;
    lastCam = s.cameraX();
    burst = burst || bulletOf(b.get())->particleStarted;
    s.frame();
  }
  EXPECT_TRUE(s.all("bullet").empty());
  EXPECT_FALSE(burst);
  const float half = GameManager::Instance().cameraWidth * 0.5f;
  ASSERT_GT(half, 10.f);
  // Seen last within one frame's flight of the half-screen limit.
  EXPECT_NEAR(lastX - lastCam, half, 25.f / 60.f + 0.05f);
}

TEST(Bullets, KillsAKillableEnemyForItsPointsWhereverItsHopIs) {
  // Walkers at many distances meet the fireball at every stage of its hop; none is flown over.
  for (int tile = 7; tile <= 20; ++tile) {
    SCOPED_TRACE(testing::Message() << "worm at tile " << tile);
    LiveScene s(flatMap(layer("enemies", obj(tile, 16, 1, 1, "worm"))));
    settle(s);
    setCoins(1000);
    GameObject* worm = s.first("mushroom-walker");
    ASSERT_NE(worm, nullptr);
    const auto* enemy = worm->getComponent<EnemyControllerBase>();
    ASSERT_EQ(enemy->lifes, 1);
    const int score = GameManager::Instance().score;
    s.hold(Key::Z);
    s.frame();
    Ref<BulletController> bc = bulletOf(s.first("bullet"));
    ASSERT_TRUE(bc);
    ASSERT_TRUE(s.runUntil([&] { return enemy->lifes == 0; }, 1.0));
    ASSERT_TRUE(bc);
    EXPECT_EQ(GameManager::Instance().score, score + 100);
    EXPECT_TRUE(bc->particleStarted);
    EXPECT_FALSE(bc->isActive);
  }
}

TEST(Bullets, ShotFrameThenBackToStanding) {
  LiveScene s(flatMap());
  settle(s);
  setCoins(1000);
  PlayerController& p = s.player();
  s.hold(Key::Z);
  s.frame();
  EXPECT_EQ(p.currentFrameArray, &p.shotFrames);
  EXPECT_TRUE(p.isInvoking("resumeAfterShot"));
  s.run(0.2);
  EXPECT_EQ(p.currentFrameArray, &p.idleFrames);
  EXPECT_FALSE(p.isInvoking("resumeAfterShot"));
}

TEST(Bullets, SwimmingShootsWithoutTheShotFrame) {
  LiveScene s(flatMap());
  settle(s);
  setCoins(1000);
  PlayerController& p = s.player();
  p.isSwimming = true;
  const FrameSets* before = p.currentFrameArray;
  s.hold(Key::Z);
  s.frame();
  EXPECT_EQ(s.all("bullet").size(), 1u);
  EXPECT_NE(p.currentFrameArray, &p.shotFrames);
  EXPECT_EQ(p.currentFrameArray, before);
  EXPECT_FALSE(p.isInvoking("resumeAfterShot"));
}

TEST(Bullets, NoShotWhileGrowingDeadOrGoingDownAPipe) {
  struct Case {
    const char* name;
    bool PlayerController::*flag;
  };
  const Case cases[] = {{"growing", &PlayerController::growingUp},
                        {"dead", &PlayerController::isDead},
                        {"entering bonus", &PlayerController::isEnteringBonus}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveScene s(flatMap());
    settle(s);
    setCoins(1000);
    PlayerController& p = s.player();
    p.*c.flag = true;
    p.Shot();
    s.frame();
    EXPECT_TRUE(s.all("bullet").empty());
    EXPECT_EQ(GameManager::Instance().coins, 1000);
    EXPECT_TRUE(p.canShotNow);
  }
}
