// Bonus and hidden blocks and what they release, in the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "LiveScene.h"
#include "content/art/GameArt.h"
#include "enemies/EnemyControllerBase.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Baloon_Bonus_Block.h"
#include "world/BlockNearDetector.h"
#include "world/Block_Bonus.h"
#include "world/Block_Bonus_Hidden.h"
#include "world/Diamond_Bonus_Block.h"
#include "world/MushroomBonus.h"
#include "world/ObjectPool.h"

using namespace hq;
using namespace hq::test;

namespace {

constexpr double rowOf(double worldY) { return 10 - worldY; }

constexpr double kFrame = 1.0 / 60;

/// A floor, the player standing at x 3.5 and a block on `blockLayer` whose underside is one unit above
/// his head; `more` adds further object layers.
std::string blockMap(const std::string& blockLayer, const std::string& reward, const std::string& solids = "",
                     double playerRow = rowOf(-7)) {
  return tmxMap(60, layer("physics", floorBox(0, 60) + solids) + layer("player", obj(3.5, playerRow)) +
                        layer(blockLayer, obj(3, rowOf(-3), 1, 1, reward)));
}

/// A short jump straight up into whatever is above.
void hop(LiveScene& s) {
  s.hold(Key::Space);
  s.run(4.0 / 60);
  s.let(Key::Space);
}

/// Jumps into the block above until `hit()` holds (checked after every frame); returns the time of the
/// frame in which it came true, or -1. What the hit made has already lived through that one frame.
template <class F>
double hopUntil(LiveScene& s, F hit, double limit = 1.0) {
  s.hold(Key::Space);
  bool held = true;
  for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
    s.frame();
    if (held && i >= 3) s.let(Key::Space), held = false;
    if (hit()) {
      if (held) s.let(Key::Space);
      return s.time();
    }
  }
  return -1;
}

Collider2D& headOf(LiveScene& s) {
  Transform* head = s.player().transform().find("Head");
  return *head->gameObject().getComponent<BoxCollider2D>();
}

Rigidbody2D& bodyOf(LiveScene& s) { return *s.player().getComponent<Rigidbody2D>(); }

int score() { return GameManager::Instance().score; }
int coins() { return GameManager::Instance().coins; }

}  // namespace

// ---- the coin block -----------------------------------------------------------------------------

TEST(BonusBlocks, ACoinBlockHitFromBelowPaysOnceAndTurnsUsed) {
  LiveScene s(blockMap("bonus_blocks", "coin"));
  settleWithLifes(s);
  auto* bb = s.component<Block_Bonus>("bonus block");
  ASSERT_NE(bb, nullptr);
  EXPECT_EQ(bb->type, Enums::BonusType::Coin);
  ASSERT_TRUE(bb->anim.get());
  EXPECT_TRUE(bb->anim->enabled()) << "the sparkle pulses while the block is unused";
  const int score0 = score(), coins0 = coins();
  hop(s);
  ASSERT_TRUE(s.runUntil([&] { return !bb->active; }, 1.0));
  EXPECT_EQ(score() - score0, 50);
  EXPECT_EQ(coins() - coins0, 1);
  EXPECT_EQ(GameManager::Instance().coinCollect, 1);
  EXPECT_EQ(s.effectCount("bump"), 1);
  EXPECT_EQ(s.effectCount("coin"), 1);
  EXPECT_EQ(bb->render->sprite, bb->emptySprite);
  EXPECT_EQ(bb->emptySprite, content::sprite("block/used/0"));
  EXPECT_FALSE(bb->anim->enabled()) << "a used block stops pulsing";
  ASSERT_EQ(s.all("bonus coin").size(), 1u);

  // Back on the floor, a second jump into the used block does nothing.
  s.run(1.5);
  ASSERT_GE(s.player().feetContact, 1);
  hop(s);
  s.run(1.0);
  EXPECT_EQ(score() - score0, 50);
  EXPECT_EQ(coins() - coins0, 1);
  EXPECT_EQ(s.effectCount("bump"), 1);
  EXPECT_EQ(s.effectCount("coin"), 1);
  EXPECT_TRUE(s.all("bonus coin").empty());
  EXPECT_NEAR(s.playerPos().y, -7, 0.05) << "the used block is still solid: he came back down under it";
}

TEST(BonusBlocks, ThePoppedCoinJumpsFromTwoToFourPointEightAboveTheBlockAndGoesAfterSixTenths) {
  LiveScene s(blockMap("bonus_blocks", "coin"));
  settleWithLifes(s);
  auto* bb = s.component<Block_Bonus>("bonus block");
  const float y0 = bb->transform().position().y;
  const double hit = hopUntil(s, [&] { return !s.all("bonus coin").empty(); });
  ASSERT_GT(hit, 0);
  Ref<GameObject> coin(s.first("bonus coin"));
  const double born = hit - kFrame;
  // One frame into its rise from 2 above the block (easeOutCubic over 0.3 s).
  const float u = 1.f - std::pow(1.f - 1.f / 18.f, 3.f);
  EXPECT_NEAR(coin->transform().position().y, y0 + 2 + 2.8f * u, 0.01);
  EXPECT_EQ(coin->transform().position().x, bb->transform().position().x);
  EXPECT_TRUE(coin->tag.empty()) << "never touched by the player";
  float highest = -100;
  double peakAt = 0;
  while (coin && s.time() < born + 1) {
    s.frame();
    if (!coin) break;
    const float y = coin->transform().position().y;
    if (y > highest) highest = y, peakAt = s.time() - born;
  }
  EXPECT_FALSE(coin) << "removed at the end of its flight";
  EXPECT_NEAR(highest, y0 + 4.8f, 0.02);
  EXPECT_NEAR(peakAt, 0.3, 1.5 * kFrame);
  EXPECT_NEAR(s.time() - born, 0.6, 1.5 * kFrame);
}

TEST(BonusBlocks, TheBumpRisesThreeTenthsAndComesBackInThreeTenthsOfASecond) {
  LiveScene s(blockMap("bonus_blocks", "diamond"));
  settleWithLifes(s);
  auto* bb = s.component<Block_Bonus>("bonus block");
  const Vec3 at = bb->transform().position();
  EXPECT_EQ(bb->path[0], (at + Vec3{0, 0.3f, 0}));
  EXPECT_EQ(bb->path[1], at);
  GameObject& child = *bb->child;
  EXPECT_EQ(child.transform().position(), at);
  const double hit = hopUntil(s, [&] { return !bb->active; }) - kFrame;
  ASSERT_GT(hit, 0);
  float highest = at.y;
  double settled = -1;
  while (s.time() < hit + 0.5) {
    s.frame();
    highest = std::max(highest, child.transform().position().y);
    if (settled < 0 && !s.world().tweens().isTweening(child)) settled = s.time();
  }
  EXPECT_NEAR(highest - at.y, 0.3, 0.02);
  EXPECT_NEAR(settled - hit, 0.3, 1.5 * kFrame);
  EXPECT_NEAR(child.transform().position().y, at.y, 1e-4);
}

TEST(BonusBlocks, HitRuleByBlockKindHeadMotionAndTag) {
  // What the trigger under the block accepts: the living player's head, moving up (or, for a bonus
  // block only, standing still).
  struct Case {
    const char* layerName;
    float vy;
    bool head, dead, hits;
  };
  const Case cases[] = {
      {"bonus_blocks", 3, true, false, true},    {"bonus_blocks", 0, true, false, true},
      {"bonus_blocks", -3, true, false, false},  {"bonus_blocks", 3, false, false, false},
      {"bonus_blocks", 3, true, true, false},    {"hidden_blocks", 3, true, false, true},
      {"hidden_blocks", 0, true, false, false},  {"hidden_blocks", -3, true, false, false},
      {"hidden_blocks", 3, false, false, false}, {"hidden_blocks", 3, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layerName) + " vy " + std::to_string(c.vy) + (c.head ? " head" : " feet") +
                 (c.dead ? " dead" : ""));
    // The player stands far from the block, so only the contact handed over counts.
    LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3.5, rowOf(-7))) +
                               layer(c.layerName, obj(30, rowOf(-3), 1, 1, "coin"))));
    settleWithLifes(s);
    GameObject* block = s.first(c.layerName == std::string("bonus_blocks") ? "bonus block" : "hidden block");
    auto* bb = block->getComponent<Block_Bonus>();
    s.player().isDead = c.dead;
    bodyOf(s).setVelocity({0, c.vy});
    Collider2D& other =
        c.head ? headOf(s) : *s.player().transform().find("Feet")->gameObject().getComponent<BoxCollider2D>();
    bb->TriggerEnter2D(other);
    EXPECT_EQ(!bb->active, c.hits);
    EXPECT_EQ(s.all("bonus coin").size(), c.hits ? 1u : 0u);
  }
}

// ---- hidden blocks --------------------------------------------------------------------------------

TEST(HiddenBlocks, AppearWhereARisingHeadMeetsThemWithoutABump) {
  LiveScene s(blockMap("hidden_blocks", "coin"));
  settleWithLifes(s);
  auto* hb = s.component<Block_Bonus_Hidden>("hidden block");
  ASSERT_NE(hb, nullptr);
  EXPECT_FALSE(hb->render->enabled());
  EXPECT_FALSE(hb->edges->activeSelf());
  EXPECT_FALSE(hb->nearDetectors->activeSelf());
  const Vec3 rest = hb->child->transform().position();
  hop(s);
  ASSERT_TRUE(s.runUntil([&] { return !hb->active; }, 1.0));
  EXPECT_TRUE(hb->render->enabled());
  EXPECT_EQ(hb->render->sprite, hb->emptySprite);
  EXPECT_TRUE(hb->edges->activeSelf());
  EXPECT_TRUE(hb->nearDetectors->activeSelf());
  EXPECT_EQ(s.effectCount("bump"), 1);
  EXPECT_EQ(score(), 50);
  float highest = rest.y;
  for (int i = 0; i < 30; ++i) {
    s.frame();
    highest = std::max(highest, hb->child->transform().position().y);
  }
  EXPECT_EQ(highest, rest.y) << "it appears in place; only a visible block bumps";
  // Now solid: the player came back down under it, and can stand on it.
  s.run(1.0);
  EXPECT_NEAR(s.playerPos().y, -7, 0.05);
  s.player().transform().setPosition({3.5f, -1.5f, 0});
  s.run(1.0);
  EXPECT_NEAR(s.playerPos().y, -3, 0.05) << "standing on the revealed block";
}

TEST(HiddenBlocks, AreNotFoundFromAbove) {
  // Dropped from above, the player falls straight through the invisible block to the floor.
  LiveScene s(blockMap("hidden_blocks", "coin", "", rowOf(0)));
  auto* hb = s.component<Block_Bonus_Hidden>("hidden block");
  s.run(1.5);
  EXPECT_NEAR(s.playerPos().y, -7, 0.05);
  EXPECT_TRUE(hb->active);
  EXPECT_FALSE(hb->render->enabled());
  EXPECT_EQ(s.effectCount("bump"), 0);
  EXPECT_EQ(score(), 0);
}

TEST(HiddenBlocks, RevealedTheyKeepATurnAroundMarkerOnTheirFreeSideOnly) {
  struct Case {
    bool left, right;            // a solid neighbour on that side
    bool leftShown, rightShown;  // the markers after the reveal
  };
  for (const Case c : {Case{false, false, false, false},
                       {true, false, false, true},
                       {false, true, true, false},
                       {true, true, false, false}}) {
    SCOPED_TRACE(std::string("left ") + (c.left ? "neighbour" : "free") + ", right " +
                 (c.right ? "neighbour" : "free"));
    std::string neighbours = floorBox(0, 60);
    if (c.left) neighbours += obj(29, rowOf(-3));
    if (c.right) neighbours += obj(31, rowOf(-3));
    // Far from the player (and from the wall that follows him along the screen's left edge).
    LiveScene s(tmxMap(60, layer("physics", neighbours) + layer("player", obj(3.5, rowOf(-7))) +
                               layer("hidden_blocks", obj(30, rowOf(-3), 1, 1, "coin"))));
    settleWithLifes(s);
    auto* hb = s.component<Block_Bonus_Hidden>("hidden block");
    GameObject* left =
        hb->transform().find("LeftObstacle") ? &hb->transform().find("LeftObstacle")->gameObject() : nullptr;
    GameObject* right =
        hb->transform().find("RightObstacle") ? &hb->transform().find("RightObstacle")->gameObject() : nullptr;
    ASSERT_TRUE(left && right);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    hb->Collision();
    s.run(0.2);
    EXPECT_EQ(left->activeSelf(), c.leftShown);
    EXPECT_EQ(right->activeSelf(), c.rightShown);
    // They stand like a ground box's markers: half a unit out and half a unit above the top.
    const Vec3 at = hb->transform().position();
    EXPECT_EQ(left->transform().position(), (at + Vec3{-0.5f, 0.5f, 0}));
    EXPECT_EQ(right->transform().position(), (at + Vec3{1.5f, 0.5f, 0}));
  }
}

TEST(HiddenBlocks, AMarkerComesUpWhenANeighbourGoes) {
  // Three revealed blocks side by side: the middle one has neighbours on both sides and no marker.
  std::string row;
  for (int x = 30; x <= 32; ++x) row += obj(x, rowOf(-3), 1, 1, "coin");
  LiveScene s(tmxMap(
      60, layer("physics", floorBox(0, 60)) + layer("player", obj(3.5, rowOf(-7))) + layer("hidden_blocks", row)));
  settleWithLifes(s);
  auto blocks = s.all("hidden block");
  ASSERT_EQ(blocks.size(), 3u);
  for (GameObject* b : blocks) b->getComponent<Block_Bonus_Hidden>()->Collision();
  s.run(0.2);
  auto marker = [&](GameObject* b, const char* side) -> GameObject& { return b->transform().find(side)->gameObject(); };
  EXPECT_TRUE(marker(blocks[0], "LeftObstacle").activeSelf());
  EXPECT_FALSE(marker(blocks[0], "RightObstacle").activeSelf());
  EXPECT_FALSE(marker(blocks[1], "LeftObstacle").activeSelf());
  EXPECT_FALSE(marker(blocks[1], "RightObstacle").activeSelf());
  EXPECT_FALSE(marker(blocks[2], "LeftObstacle").activeSelf());
  EXPECT_TRUE(marker(blocks[2], "RightObstacle").activeSelf());
  // The right one goes: the middle one's right side is free now and gets its marker.
  s.world().destroy(*blocks[2]);
  s.run(0.1);
  EXPECT_FALSE(marker(blocks[1], "LeftObstacle").activeSelf());
  EXPECT_TRUE(marker(blocks[1], "RightObstacle").activeSelf());
  EXPECT_TRUE(marker(blocks[0], "LeftObstacle").activeSelf());
}

// ---- what each block releases --------------------------------------------------------------------

TEST(BonusBlocks, EachRewardKindReleasesItsTemplate) {
  struct Case {
    const char* layerName;
    const char* reward;
    int lifes;
    const char* released;
    int scoreNow;  // counted at the hit (only the coin)
  };
  const Case cases[] = {
      {"bonus_blocks", "coin", 1, "bonus coin", 50},    {"bonus_blocks", "diamond", 1, "bonus diamond", 0},
      {"bonus_blocks", "star", 1, "bonus star", 0},     {"bonus_blocks", "mush", 1, "bonus flower", 0},
      {"bonus_blocks", "mush", 2, "bonus flower", 0},   {"bonus_blocks", "mush", 0, "bonus mushroom", 0},
      {"bonus_blocks", "baloon", 1, "bonus baloon", 0}, {"hidden_blocks", "diamond", 1, "bonus diamond", 0},
      {"hidden_blocks", "mush", 1, "bonus flower", 0},  {"hidden_blocks", "mush", 0, "bonus mushroom", 0},
      {"hidden_blocks", "star", 1, "bonus star", 0},    {"hidden_blocks", "baloon", 1, "bonus baloon", 0},
  };
  const char* all[] = {"bonus coin", "bonus diamond", "bonus star", "bonus flower", "bonus mushroom", "bonus baloon"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layerName) + " " + c.reward + " lifes " + std::to_string(c.lifes));
    LiveScene s(blockMap(c.layerName, c.reward));
    settleWithLifes(s, c.lifes);
    hop(s);
    s.run(0.3);
    for (const char* t : all) EXPECT_EQ(s.all(t).size(), std::string(t) == c.released ? 1u : 0u) << t;
    EXPECT_EQ(score(), c.scoreNow);
  }
}

TEST(BonusBlocks, ADiamondRisesThenBobsAndGoesElevenSecondsAfterItCame) {
  LiveScene s(blockMap("bonus_blocks", "diamond"));
  settleWithLifes(s);
  const float y0 = s.component<Block_Bonus>("bonus block")->transform().position().y;
  const double born = hopUntil(s, [&] { return !s.all("bonus diamond").empty(); }) - kFrame;
  ASSERT_GT(born, 0);
  Ref<GameObject> d(s.first("bonus diamond"));
  EXPECT_EQ(d->tag, "Diamond");
  s.runTo(born + 1.0 + kFrame);
  const float y1 = y0 + 3.2f;
  EXPECT_NEAR(d->transform().position().y, y1, 0.06);
  // Each second it moves up from 0.35 below that height to it, then starts over.
  float lo = 100, hi = -100;
  while (s.time() < born + 4) {
    s.frame();
    lo = std::min(lo, d->transform().position().y);
    hi = std::max(hi, d->transform().position().y);
  }
  EXPECT_NEAR(lo, y1 - 0.35f, 0.03);
  EXPECT_NEAR(hi, y1, 0.03);
  ASSERT_TRUE(s.runUntil([&] { return !d; }, 9.0));
  EXPECT_NEAR(s.time() - born, 11.0, 2 * kFrame);
}

TEST(BonusBlocks, ABalloonComesDownFromFourteenAndCanOnlyBeCaughtOnceSettledSixAboveTheBlock) {
  for (double blockY : {-3.0, 0.0}) {
    SCOPED_TRACE("block at y " + std::to_string(blockY));
    // The player stands well away; the block is hit by handing it the player's rising head.
    LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3.5, rowOf(-7))) +
                               layer("bonus_blocks", obj(30, rowOf(blockY), 1, 1, "baloon"))));
    settleWithLifes(s);
    auto* bb = s.component<Block_Bonus>("bonus block");
    bodyOf(s).setVelocity({0, 5});
    bb->TriggerEnter2D(headOf(s));
    ASSERT_EQ(s.all("bonus baloon").size(), 1u);
    GameObject* b = s.first("bonus baloon");
    auto* bal = b->getComponent<Baloon_Bonus_Block>();
    EXPECT_EQ(b->transform().position().x, bb->transform().position().x);
    EXPECT_EQ(b->tag, "BonusBaloon");
    EXPECT_EQ(s.effectCount("balloon"), 1);
    s.frame();
    EXPECT_NEAR(b->transform().position().y, 14, 0.1) << "starts at the fixed height";
    s.run(1.9);
    EXPECT_FALSE(bal->collider->enabled()) << "cannot be touched on the way";
    s.run(0.2);
    EXPECT_TRUE(bal->collider->enabled());
    EXPECT_NEAR(b->transform().position().y, blockY + 6, 1e-4);
  }
}

// ---- the mushroom --------------------------------------------------------------------------------

TEST(Mushrooms, GrowsOutWalksRightTurnsAtAWallAndIsCollected) {
  // A wall stands on the floor at x 10; the player waits at x 3.5 under the block.
  LiveScene s(blockMap("bonus_blocks", "mush", obj(10, rowOf(-5), 1, 2)));
  settleWithLifes(s, 0);
  auto* bb = s.component<Block_Bonus>("bonus block");
  const float y0 = bb->transform().position().y;
  const double born = hopUntil(s, [&] { return !s.all("bonus mushroom").empty(); }) - kFrame;
  ASSERT_GT(born, 0);
  // Give the life back at once so the pickup counts from a normal player.
  s.player().lifes = 1;
  Ref<GameObject> m(s.first("bonus mushroom"));
  auto* mb = m->getComponent<MushroomBonus>();
  EXPECT_EQ(s.effectCount("sprout"), 1);
  EXPECT_FALSE(mb->coll->enabled());
  EXPECT_FALSE(mb->collider2->enabled());
  s.runTo(born + 0.5);
  EXPECT_NEAR(m->transform().position().y, y0 + 0.81f, 0.01) << "halfway up after half a second";
  s.runTo(born + 1.0);
  EXPECT_NEAR(m->transform().position().y, y0 + 1.62f, 1e-3);
  s.frame();
  EXPECT_TRUE(mb->coll->enabled());
  EXPECT_TRUE(mb->collider2->enabled());
  EXPECT_FALSE(mb->started);
  auto* r = m->getComponentInChildren<SpriteRenderer>();
  EXPECT_EQ(r->sortingLayer, "Default");
  EXPECT_EQ(r->orderInLayer, 5);
  s.runTo(born + 1.15);
  EXPECT_TRUE(mb->started);
  EXPECT_TRUE(mb->goRight);
  EXPECT_NEAR(mb->rigid->velocity().x, 5, 1e-3);
  // Off the block, down to the floor, into the wall and back towards the waiting player.
  ASSERT_TRUE(s.runUntil([&] { return m && !mb->goRight; }, 3.0));
  EXPECT_GT(m->transform().position().x, 8.5f);
  EXPECT_LT(mb->rigid->velocity().x, 0);
  const int score0 = score();
  ASSERT_TRUE(s.runUntil([&] { return !m; }, 3.0)) << "collected";
  s.frame();
  EXPECT_EQ(score() - score0, 100);
  EXPECT_EQ(s.player().lifes, 2);
  EXPECT_TRUE(s.player().canShot);
}

TEST(Mushrooms, ContactsTurnItOrMakeItHop) {
  struct Case {
    const char* tag;
    bool goRight;
    Vec2 v;         // velocity when the contact starts
    float otherDx;  // other collider's centre relative to the mushroom's
    Vec2 after;     // velocity after
    bool goRightAfter;
  };
  const Case cases[] = {
      {"Physics", true, {5, 0}, 0.8f, {-5, 0}, false},
      {"Physics", false, {-5, -2}, -0.8f, {5, -2}, true},
      {"BlockTrigger", true, {5, 0}, -0.3f, {5, 9}, true},       // the block's middle is left of it: hop right
      {"BlockTrigger", true, {5, 0}, 0.3f, {-5, 9}, true},       // right of it: hop left, still "going right"
      {"BlockTrigger", true, {5, 1}, -0.3f, {5, 1}, true},       // rising: nothing
      {"BlockTrigger", false, {-5, -3}, 0.3f, {-5, -3}, false},  // falling: nothing
      {"Coin", true, {5, 0}, 0.8f, {5, 0}, true},
      {"Player", true, {5, 0}, 0.8f, {5, 0}, true},
  };
  // Floating high above an empty map with gravity off, so only the contact changes its motion.
  LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(40, rowOf(-7)))));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " v (" + std::to_string(c.v.x) + ", " + std::to_string(c.v.y) + ")");
    GameObject* m = s.world().instantiate("bonus mushroom", {10, 5, 0});
    s.run(1.2);
    auto* mb = m->getComponent<MushroomBonus>();
    ASSERT_TRUE(mb->started);
    mb->rigid->setGravityScale(0);
    mb->goRight = c.goRight;
    mb->rigid->setVelocity(c.v);
    const Rect mine = mb->coll->bounds();
    GameObject& other = s.world().createObject("probe");
    other.tag = c.tag;
    auto* oc = other.addComponent<BoxCollider2D>(Vec2{0.2f, 0.2f});
    oc->setTrigger(true);
    other.transform().setPosition({mine.x + mine.w / 2 + c.otherDx, 20, 0});
    mb->TriggerEnter2D(*oc);
    EXPECT_NEAR(mb->rigid->velocity().x, c.after.x, 1e-4);
    EXPECT_NEAR(mb->rigid->velocity().y, c.after.y, 1e-4);
    EXPECT_EQ(mb->goRight, c.goRightAfter);
    s.world().destroy(*m);
    s.world().destroy(other);
    s.frame();
  }
}

TEST(Mushrooms, GoWhenStoppedOrFallenOutOfTheLevel) {
  LiveScene s(tmxMap(60, layer("physics", floorBox(0, 20) + floorBox(30, 60)) + layer("player", obj(40, rowOf(-7)))));
  // One walks off the floor's right end and falls; one is stopped dead once walking.
  Ref<GameObject> faller(s.world().instantiate("bonus mushroom", {17, -7, 0}));
  Ref<GameObject> stopped(s.world().instantiate("bonus mushroom", {5, -7, 0}));
  s.run(1.2);
  ASSERT_TRUE(faller && stopped);
  stopped->getComponent<MushroomBonus>()->rigid->setVelocity({0, 0});
  s.frame();
  EXPECT_FALSE(stopped);
  float lowest = 0;
  ASSERT_TRUE(s.runUntil(
      [&] {
        if (faller) lowest = std::min(lowest, faller->transform().position().y);
        return !faller;
      },
      4.0));
  EXPECT_LE(lowest, -13.5f);
  EXPECT_GT(lowest, -15.f);
}

// ---- the star --------------------------------------------------------------------------------------

TEST(Stars, BoundAlongAndMakeThePlayerProtected) {
  LiveScene s(blockMap("bonus_blocks", "star"));
  settleWithLifes(s);
  hop(s);
  ASSERT_TRUE(s.runUntil([&] { return !s.all("bonus star").empty(); }, 1.0));
  Ref<GameObject> star(s.first("bonus star"));
  EXPECT_EQ(star->tag, "Shield");
  s.run(1.1);
  // Out of the block it bounds right: count the landings over two seconds.
  int landings = 0;
  float prevVy = 0, prevX = star->transform().position().x;
  bool alwaysRight = true;
  auto* rb = star->getComponent<Rigidbody2D>();
  for (int i = 0; i < 120; ++i) {
    s.frame();
    const float vy = rb->velocity().y;
    if (prevVy < 0 && vy > 5) ++landings;
    prevVy = vy;
    const float x = star->transform().position().x;
    alwaysRight = alwaysRight && x >= prevX - 1e-4f;
    prevX = x;
  }
  EXPECT_GE(landings, 2);
  EXPECT_TRUE(alwaysRight);
  EXPECT_NEAR(rb->velocity().x, 4, 1e-3);
  EXPECT_FALSE(s.player().isProtectedByStar);
  // The player runs after it and catches it.
  const int score0 = score();
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return !star; }, 4.0));
  s.let(Key::Right);
  s.frame();
  EXPECT_TRUE(s.player().isProtectedByStar);
  EXPECT_EQ(score() - score0, 250);
}

// ---- an enemy on a bumped block ------------------------------------------------------------------

TEST(BonusBlocks, AnEnemyStandingOnABumpedBlockIsKnockedOut) {
  // A row of blocks with walls at its ends, a walker pacing on it; the player comes in under the
  // block the walker is on.
  std::string row;
  for (int x = 2; x <= 10; ++x) row += obj(x, rowOf(-3), 1, 1, "coin");
  LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60) + obj(1, rowOf(-1), 1, 2) + obj(11, rowOf(-1), 1, 2)) +
                             layer("player", obj(3.5, rowOf(-7))) + layer("enemies", obj(6, rowOf(-2), 1, 1, "worm")) +
                             layer("bonus_blocks", row)));
  settleWithLifes(s);
  GameObject* worm = s.first("mushroom-walker");
  ASSERT_NE(worm, nullptr);
  auto* e = worm->getComponent<EnemyControllerBase>();
  ASSERT_TRUE(s.runUntil([&] { return e->started && !e->paused; }, 2.0));
  EXPECT_NEAR(worm->transform().position().y, -3, 0.05) << "walking on the blocks";
  // Under the block it stands on, then a hop.
  const float x = worm->transform().position().x;
  s.player().transform().setPosition({std::floor(x) + 0.5f, -7, 0});
  s.run(0.1);
  const int score0 = score();
  hop(s);
  ASSERT_TRUE(s.runUntil([&] { return e->isDead(); }, 1.0)) << "knocked out by the bump";
  EXPECT_EQ(s.effectCount("enemy_die"), 1);
  s.frame();
  EXPECT_GE(score() - score0, 50 + 100) << "the coin and the enemy";
  Ref<GameObject> gone(worm);
  ASSERT_TRUE(s.runUntil([&] { return !gone; }, 4.0)) << "falls out of the level";
}

TEST(BonusBlocks, AnUnbumpedBlockLeavesWhatStandsOnItAlone) {
  // The walker paces a row of unused blocks without harm: their bump triggers sit inside the block.
  // The player stands still under the row, near enough to wake it.
  std::string row;
  for (int x = 2; x <= 10; ++x) row += obj(x, rowOf(-3), 1, 1, "coin");
  LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60) + obj(1, rowOf(-1), 1, 2) + obj(11, rowOf(-1), 1, 2)) +
                             layer("player", obj(12.5, rowOf(-7))) + layer("enemies", obj(6, rowOf(-2), 1, 1, "worm")) +
                             layer("bonus_blocks", row)));
  GameObject* worm = s.first("mushroom-walker");
  auto* e = worm->getComponent<EnemyControllerBase>();
  ASSERT_TRUE(s.runUntil([&] { return e->started && !e->paused; }, 2.0));
  float minX = 100, maxX = -100;
  for (int i = 0; i < 6 * 60; ++i) {
    s.frame();
    minX = std::min(minX, worm->transform().position().x);
    maxX = std::max(maxX, worm->transform().position().x);
  }
  EXPECT_FALSE(e->isDead());
  EXPECT_NEAR(worm->transform().position().y, -3, 0.05);
  EXPECT_LT(minX, 3.f) << "it walked the row from wall to wall";
  EXPECT_GT(maxX, 10.f);
  for (GameObject* b : s.all("bonus block")) EXPECT_TRUE(b->getComponent<Block_Bonus>()->active);
}

// ---- the pool behind the coin sparkles ---------------------------------------------------------

TEST(BonusBlocks, CoinSparklesComeFromThePool) {
  // Six coin blocks in a row, hit one after the other: one sparkle object serves them all.
  std::string row;
  for (int x = 3; x <= 8; ++x) row += obj(x, rowOf(-3), 1, 1, "coin");
  LiveScene s(tmxMap(
      60, layer("physics", floorBox(0, 60)) + layer("player", obj(3.5, rowOf(-7))) + layer("bonus_blocks", row)));
  settleWithLifes(s);
  const size_t objectsBefore = s.world().objectCount();
  for (int i = 0; i < 6; ++i) {
    s.player().transform().setPosition({3.5f + static_cast<float>(i), -7, 0});
    s.run(0.2);
    hop(s);
    s.run(1.2);
  }
  EXPECT_EQ(score(), 300);
  ObjectPool& pool = ObjectPool::of(s.world());
  EXPECT_EQ(pool.createdCount(), 1u);
  EXPECT_EQ(pool.reusedCount(), 5u);
  EXPECT_EQ(pool.idleCount("coin sparkle"), 1u);
  EXPECT_EQ(s.world().objectCount(), objectsBefore + 1) << "only the one pooled sparkle stays";
}

// ---- the shipped first level -----------------------------------------------------------------------

TEST(FirstLevel, HoldsEveryRewardAndEachBlockCanBeHitFromTheGroundUnderIt) {
  std::ifstream in(std::string(HQ_SOURCE_DIR) + "/data/Maps/level01.tmx", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  LiveScene s(text.str());
  // Only the blocks matter here: the walkers are taken out of the way.
  for (GameObject* e : s.world().findAllWithTag("Enemy")) s.world().destroy(*e);
  s.run(0.5);
  std::vector<Block_Bonus*> blocks;
  for (GameObject* o : s.all("bonus block")) blocks.push_back(o->getComponent<Block_Bonus>());
  for (GameObject* o : s.all("hidden block")) blocks.push_back(o->getComponent<Block_Bonus_Hidden>());
  ASSERT_GE(blocks.size(), 5u);
  std::set<Enums::BonusType> kinds;
  bool anyHidden = false;
  for (Block_Bonus* b : blocks) {
    kinds.insert(b->type);
    anyHidden = anyHidden || dynamic_cast<Block_Bonus_Hidden*>(b) != nullptr;
    const Vec3 at = b->transform().position();
    SCOPED_TRACE("block at " + std::to_string(at.x) + ", " + std::to_string(at.y));
    s.player().transform().setPosition({at.x + 0.5f, -6.9f, 0});
    s.run(0.4);
    ASSERT_GE(s.player().feetContact, 1) << "ground under it";
    const double hit = hopUntil(s, [&] { return !b->active; });
    EXPECT_GT(hit, 0) << "reachable with a short jump";
    s.run(1.5);
    ASSERT_FALSE(s.player().isDead);
  }
  EXPECT_EQ(kinds.size(), 5u) << "coin, diamond, star, mushroom and balloon";
  EXPECT_TRUE(anyHidden);
}

TEST(FirstLevel, TheBalloonCarriesThePlayerUpToTheCloudsAndTheirEndBringsHimBack) {
  std::ifstream in(std::string(HQ_SOURCE_DIR) + "/data/Maps/level01.tmx", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  LiveScene s(text.str());
  for (GameObject* e : s.world().findAllWithTag("Enemy")) s.world().destroy(*e);
  s.run(0.5);
  Block_Bonus* balloonBlock = nullptr;
  for (GameObject* o : s.all("bonus block"))
    if (o->getComponent<Block_Bonus>()->type == Enums::BonusType::Baloon) balloonBlock = o->getComponent<Block_Bonus>();
  ASSERT_NE(balloonBlock, nullptr);
  const Vec3 at = balloonBlock->transform().position();
  s.player().transform().setPosition({at.x + 0.5f, -6.9f, 0});
  s.run(0.4);
  ASSERT_GT(hopUntil(s, [&] { return !balloonBlock->active; }), 0);
  s.run(2.5);
  // Up onto the used block, then a jump into the balloon hanging over its left edge.
  s.player().transform().setPosition({at.x + 0.3f, at.y + 0.05f, 0});
  s.run(0.5);
  ASSERT_GE(s.player().feetContact, 1);
  s.hold(Key::Space);
  ASSERT_TRUE(s.runUntil([&] { return s.player().isEnteringBonus; }, 1.0)) << "caught the balloon";
  s.let(Key::Space);
  const GameManager& gm = GameManager::Instance();
  ASSERT_TRUE(s.runUntil([&] { return s.playerPos().x > gm.bonusMapPosition; }, 3.0)) << "up in the clouds";
  EXPECT_EQ(gm.BonusLevelType, Enums::BonusLevelType::Clouds);
  s.run(1.0);
  EXPECT_GE(s.player().feetContact, 1) << "standing on the cloud bricks";
  // Walking to the strip's far end brings him back to the main level, past the spikes.
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return s.playerPos().x < gm.bonusMapPosition; }, 6.0));
  s.let(Key::Right);
  s.run(1.0);
  EXPECT_FALSE(s.player().isDead);
  EXPECT_NEAR(s.playerPos().x, gm.bonusCloudsSpawn.x, 0.5);
  EXPECT_NEAR(s.playerPos().y, -7, 0.05);
}
