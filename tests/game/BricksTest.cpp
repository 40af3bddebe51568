// Breakable bricks and collapsing ice blocks in the real game scene.
#include <gtest/gtest.h>

#include <cmath>

#include "LiveScene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/DestroyBlock.h"
#include "world/DestroyBlockTile.h"
#include "world/Stand_Destroy_Block.h"

using namespace hq;
using namespace hq::test;

namespace {

constexpr double rowOf(double worldY) { return 10 - worldY; }

/// A floor, the player standing at x 3.5 and a brick whose underside is one unit above his head.
std::string brickMap(const std::string& p1 = "0", const std::string& p2 = "") {
  return tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3.5, rowOf(-7))) +
                        layer("destroyable_blocks", obj(3, rowOf(-3), 1, 1, p1, p2)));
}

/// A short jump straight up into whatever is above.
void hop(LiveScene& s) {
  s.hold(Key::Space);
  s.run(4.0 / 60);
  s.let(Key::Space);
}

Vec3 visualPos(DestroyBlock& b) { return b.child->transform().position(); }

}  // namespace

TEST(Bricks, ALivingPlayerShattersABrickIntoFourFallingPieces) {
  for (int lifes : {1, 2, 3}) {
    SCOPED_TRACE("lifes " + std::to_string(lifes));
    LiveScene s(brickMap("2"));
    settleWithLifes(s, lifes);
    GameObject* brick = s.first("breakable block");
    auto* db = brick->getComponent<DestroyBlock>();
    ASSERT_EQ(db->spriteType, 2);
    EXPECT_EQ(db->render->sprite, db->normalSprites[2]);
    hop(s);
    ASSERT_TRUE(s.runUntil([&] { return !db->active; }, 1.0));
    const double hit = s.time();
    EXPECT_EQ(s.effectCount("break"), 1);
    EXPECT_EQ(s.effectCount("bump"), 0);
    EXPECT_FALSE(db->render->enabled()) << "hidden at once";
    auto pieces = s.all("brick piece");
    ASSERT_EQ(pieces.size(), 4u);
    // Around the brick's middle (3.5, -3.5), flying up and apart, each with the brick set's piece look.
    const Vec2 at[] = {{3, -3}, {4, -3}, {3, -4}, {4, -4}};
    for (size_t i = 0; i < 4; ++i) {
      const Vec3 p = pieces[i]->transform().position();
      EXPECT_NEAR(p.x, at[i].x, 0.35);
      EXPECT_GT(p.y, at[i].y - 0.1);
      EXPECT_EQ(pieces[i]->getComponentInChildren<SpriteRenderer>()->sprite, db->destroyedSprites[2]);
    }
    EXPECT_LT(pieces[0]->transform().position().x, 3);
    EXPECT_GT(pieces[1]->transform().position().x, 4);
    // The brick goes 0.2 s after the hit, the pieces once they have fallen below the world's floor.
    Ref<GameObject> gone(brick);
    ASSERT_TRUE(s.runUntil([&] { return !gone; }, 0.5));
    EXPECT_NEAR(s.time() - hit, 0.2, 1.5 / 60);
    std::vector<Ref<GameObject>> refs(pieces.begin(), pieces.end());
    float lowest = 0;
    ASSERT_TRUE(s.runUntil(
        [&] {
          bool any = false;
          for (auto& r : refs)
            if (r) {
              any = true;
              lowest = std::min(lowest, r->transform().position().y);
            }
          return !any;
        },
        4.0));
    EXPECT_LE(lowest, -13.5f);
    EXPECT_GT(lowest, -16.f) << "gone soon after passing y = -14";
    EXPECT_EQ(GameManager::Instance().score, 0) << "breaking a brick scores nothing by itself";
  }
}

TEST(Bricks, WithNoLifeCountAHitOnlyBumps) {
  // Not reachable in play (a living player has a life count of 1 at least), but the rule is kept.
  LiveScene s(brickMap());
  settleWithLifes(s, 0);
  auto* db = s.component<DestroyBlock>("breakable block");
  const Vec3 rest = visualPos(*db);
  hop(s);
  float highest = rest.y;
  ASSERT_TRUE(s.runUntil(
      [&] {
        highest = std::max(highest, visualPos(*db).y);
        return s.effectCount("bump") == 1;
      },
      1.0));
  s.run(0.35);
  EXPECT_TRUE(db->active);
  EXPECT_TRUE(db->render->enabled());
  EXPECT_TRUE(s.all("brick piece").empty());
  EXPECT_EQ(s.effectCount("break"), 0);
  EXPECT_NEAR(visualPos(*db).y, rest.y, 1e-4) << "back in place after the bump";
  EXPECT_EQ(visualPos(*db).x, rest.x);
  EXPECT_EQ(db->render->sprite, db->normalSprites[0]);
}

TEST(Bricks, TheBumpRisesThreeTenthsAndSettlesInThreeTenthsOfASecond) {
  LiveScene s(brickMap());
  settleWithLifes(s, 0);
  auto* db = s.component<DestroyBlock>("breakable block");
  const Vec3 rest = visualPos(*db);
  EXPECT_EQ(db->path[0], (db->transform().position() + Vec3{0, 0.3f, 0}));
  EXPECT_EQ(db->path[1], db->transform().position());
  hop(s);
  ASSERT_TRUE(s.runUntil([&] { return s.world().tweens().isTweening(*db->child); }, 1.0));
  const double hit = s.time();
  float highest = rest.y;
  double settled = -1;
  while (s.time() < hit + 0.5) {
    s.frame();
    const float y = visualPos(*db).y;
    highest = std::max(highest, y);
    if (settled < 0 && !s.world().tweens().isTweening(*db->child)) settled = s.time();
  }
  EXPECT_NEAR(highest - rest.y, 0.3, 0.02);
  // Seen from between frames: the tween starts inside a frame's physics step and ends on a frame.
  EXPECT_NEAR(settled - hit, 0.3, 2.5 / 60);
  EXPECT_NEAR(visualPos(*db).y, rest.y, 1e-4);
}

TEST(Bricks, AFallingPlayerDoesNotBreakABrick) {
  // The head must be moving up (or still) as it arrives: dropping past a brick's underside does nothing.
  LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3.5, rowOf(-1))) +
                             layer("destroyable_blocks", obj(3, rowOf(-3), 1, 1, "0"))));
  // He starts with his head inside the trigger under the brick, already falling.
  auto* db = s.component<DestroyBlock>("breakable block");
  s.run(1.0);
  EXPECT_TRUE(db->active);
  EXPECT_EQ(s.effectCount("break") + s.effectCount("bump"), 0);
}

// ---- bricks with a reward -----------------------------------------------------------------------

namespace {

/// Hops into the brick once the player is back on the floor; true when the head reached the brick's
/// trigger (the brick then either reacts or, when used, stays silent).
void hopWhenLanded(LiveScene& s) {
  ASSERT_TRUE(
      s.runUntil([&] { return s.player().feetContact >= 1 && std::fabs(s.player().velocity().y) < 0.01f; }, 2.0));
  hop(s);
  s.run(0.2);
}

}  // namespace

TEST(Bricks, ACoinBrickPaysPerHitForThreeSecondsThenEmpties) {
  struct Case {
    std::vector<double> hits;  // seconds after the first hit
    int coins;                 // coins it gives in all
    bool activeAfter;
  };
  const Case cases[] = {
      {{0}, 1, true},                  // one hit: one coin, still full
      {{0, 1.0, 2.0}, 3, true},        // within the 3 s every hit pays
      {{0, 1.0, 2.0, 3.4}, 4, false},  // the first hit after them pays a last coin and empties it
      {{0, 3.4, 4.4}, 2, false},       // an emptied brick gives nothing more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.hits));
    LiveScene s(brickMap("1", "coin"));
    settleWithLifes(s, 1);
    auto* db = s.component<DestroyBlock>("breakable block");
    ASSERT_TRUE(db->hasBonus);
    ASSERT_EQ(db->type, Enums::BonusType::Coin);
    const GameManager& gm = GameManager::Instance();
    const int coins0 = gm.coins;
    double first = -1;
    int popped = 0;
    for (double at : c.hits) {
      if (first >= 0) s.runTo(first + at - 0.05);
      const int before = gm.coinCollect;
      hopWhenLanded(s);
      if (first < 0) {
        ASSERT_EQ(gm.coinCollect, 1) << "the first hit pays";
        first = s.time() - 0.2;
        EXPECT_TRUE(db->startedTimer);
      }
      popped += gm.coinCollect - before;
      EXPECT_LE(gm.coinCollect - before, 1) << "one coin per hit";
    }
    s.run(1.0);
    EXPECT_EQ(popped, c.coins);
    EXPECT_EQ(gm.coinCollect, c.coins);
    EXPECT_EQ(gm.coins - coins0, c.coins);
    EXPECT_EQ(gm.score, 50 * c.coins);
    EXPECT_EQ(s.effectCount("coin"), c.coins);
    EXPECT_EQ(s.effectCount("bump"), c.coins) << "a used brick is silent";
    EXPECT_EQ(s.effectCount("break"), 0);
    EXPECT_TRUE(s.all("brick piece").empty());
    EXPECT_EQ(db->active, c.activeAfter);
    EXPECT_EQ(db->canCoin, s.time() - first < DestroyBlock::kCoinSeconds);
    EXPECT_EQ(db->render->sprite, c.activeAfter ? db->normalSprites[1] : db->bonusSprites[1]);
  }
}

TEST(Bricks, ABrickWithAnItemGivesItAtTheFirstHitWhateverThePlayersSize) {
  struct Case {
    const char* p2;
    int lifes;
    const char* reward;  // the template it releases
  };
  const Case cases[] = {
      {"star", 1, "bonus star"},       {"star", 2, "bonus star"},     {"diamond", 1, "bonus diamond"},
      {"diamond", 3, "bonus diamond"}, {"mush", 1, "bonus flower"},   {"mush", 2, "bonus flower"},
      {"mush", 0, "bonus mushroom"},   {"baloon", 1, "bonus baloon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.p2) + " with lifes " + std::to_string(c.lifes));
    LiveScene s(brickMap("0", c.p2));
    settleWithLifes(s, c.lifes);
    auto* db = s.component<DestroyBlock>("breakable block");
    ASSERT_TRUE(db->hasBonus);
    hopWhenLanded(s);
    EXPECT_FALSE(db->active);
    EXPECT_EQ(db->render->sprite, db->bonusSprites[0]);
    EXPECT_EQ(db->emptySprite, db->bonusSprites[0]);
    ASSERT_EQ(s.all(c.reward).size(), 1u);
    EXPECT_EQ(s.effectCount("bump"), 1);
    EXPECT_EQ(s.effectCount("break"), 0);
    EXPECT_TRUE(s.first("breakable block")) << "a brick with a reward never shatters";
    if (std::string(c.p2) == "baloon") {
      // Made high above at y 14, it settles 6 above the brick (whose anchor is at y -3).
      EXPECT_GT(s.first(c.reward)->transform().position().y, 4.f);
      s.run(2.2);
      EXPECT_NEAR(s.first(c.reward)->transform().position().y, 3, 1e-3);
      EXPECT_FLOAT_EQ(s.first(c.reward)->transform().position().x, 3);
    }
    // Used now: a second hit releases nothing and makes no sound.
    const int rewards = static_cast<int>(s.all(c.reward).size());
    hopWhenLanded(s);
    EXPECT_EQ(static_cast<int>(s.all(c.reward).size()), rewards);
    EXPECT_EQ(s.effectCount("bump"), 1);
  }
}

// ---- collapsing ice blocks ---------------------------------------------------------------------

namespace {

/// An ice block on the floor at x 3, the player dropped onto it.
std::string iceMap() {
  return tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3.5, rowOf(-5.9))) +
                        layer("stand_destroy_blocks", obj(3, rowOf(-6))));
}

int shownFrame(Stand_Destroy_Block& b) {
  for (size_t i = 0; i < b.sprites.size(); ++i)
    if (b.render->sprite == b.sprites[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(IceBlocks, CrackEveryThreeTenthsWhileStoodOnThenDropAndComeBack) {
  LiveScene s(iceMap());
  GameObject* block = s.first("stand-on collapsing block");
  auto* ice = block->getComponent<Stand_Destroy_Block>();
  ASSERT_EQ(ice->sprites.size(), 4u);
  EXPECT_EQ(ice->currentFrame, 1);
  EXPECT_EQ(shownFrame(*ice), 0);
  ASSERT_TRUE(s.runUntil([&] { return ice->collidesWithPlayer; }, 1.0));
  const double landed = s.time();
  // When each crack frame shows, and when the block gives way.
  double shownAt[4] = {-1, -1, -1, -1};
  double droppedAt = -1;
  while (s.time() < landed + 1.5) {
    s.frame();
    const int f = shownFrame(*ice);
    if (f > 0 && shownAt[f] < 0) shownAt[f] = s.time() - landed;
    if (droppedAt < 0 && block->transform().position().y < -20) droppedAt = s.time() - landed;
  }
  for (int f = 1; f < 4; ++f) EXPECT_NEAR(shownAt[f], 0.3 * f, 1.5 / 60) << "frame " << f;
  EXPECT_NEAR(droppedAt, 1.2, 1.5 / 60);
  EXPECT_EQ(s.effectCount("crumble"), 3);
  EXPECT_FLOAT_EQ(block->transform().position().y, -26);
  // The player drops onto the floor below.
  s.run(0.5);
  EXPECT_NEAR(s.playerPos().y, -7, 0.05);
  EXPECT_EQ(s.player().feetContact, 1);
  // Back, whole, 3 s after it dropped.
  ASSERT_TRUE(s.runUntil([&] { return block->transform().position().y > -20; }, 3.0));
  EXPECT_NEAR(s.time() - landed, 1.2 + 3.0, 1.5 / 60);
  EXPECT_FLOAT_EQ(block->transform().position().y, -6);
  EXPECT_EQ(shownFrame(*ice), 0);
  EXPECT_EQ(ice->currentFrame, 1);
  EXPECT_FALSE(ice->collidesWithPlayer);
}

TEST(IceBlocks, SteppingOffPausesTheCracksAndSteppingBackContinuesThem) {
  // The block fills a gap in the floor, so the player can walk off it and back.
  LiveScene s(tmxMap(60, layer("physics", floorBox(0, 3) + floorBox(4, 60)) + layer("player", obj(3.5, rowOf(-6.9))) +
                             layer("stand_destroy_blocks", obj(3, rowOf(-7)))));
  auto* ice = s.component<Stand_Destroy_Block>("stand-on collapsing block");
  ASSERT_TRUE(s.runUntil([&] { return ice->collidesWithPlayer; }, 1.0));
  const double landed = s.time();
  ASSERT_TRUE(s.runUntil([&] { return shownFrame(*ice) == 1; }, 0.5));
  EXPECT_NEAR(s.time() - landed, 0.3, 1.5 / 60);
  // Off the block right after the first crack: the crack already under way still shows, then it rests.
  s.hold(Key::Right);
  ASSERT_TRUE(s.runUntil([&] { return !ice->collidesWithPlayer; }, 0.3));
  s.run(0.05);
  s.let(Key::Right);
  ASSERT_LT(s.time() - landed, 0.6);
  ASSERT_TRUE(s.runUntil([&] { return shownFrame(*ice) == 2; }, 0.5));
  EXPECT_NEAR(s.time() - landed, 0.6, 1.5 / 60);
  s.run(1.0);
  EXPECT_EQ(shownFrame(*ice), 2);
  EXPECT_EQ(ice->currentFrame, 3);
  EXPECT_EQ(s.effectCount("crumble"), 2);
  // Back on: the next crack 0.3 s later, then the drop after one more pause.
  s.hold(Key::Left);
  ASSERT_TRUE(s.runUntil([&] { return ice->collidesWithPlayer; }, 0.5));
  const double back = s.time();
  s.let(Key::Left);
  ASSERT_TRUE(s.runUntil([&] { return shownFrame(*ice) == 3; }, 1.0));
  EXPECT_NEAR(s.time() - back, 0.3, 1.5 / 60);
  EXPECT_EQ(ice->currentFrame, 4);
  GameObject* block = s.first("stand-on collapsing block");
  ASSERT_TRUE(s.runUntil([&] { return block->transform().position().y < -20; }, 1.0));
  EXPECT_NEAR(s.time() - back, 0.6, 1.5 / 60);
}

TEST(IceBlocks, AFootThatTouchesAgainDoesNotSpeedTheCracksUp) {
  LiveScene s(iceMap());
  auto* ice = s.component<Stand_Destroy_Block>("stand-on collapsing block");
  ASSERT_TRUE(s.runUntil([&] { return ice->collidesWithPlayer; }, 1.0));
  const double landed = s.time();
  // The same feet reported again (a bounce on landing): still one crack per 0.3 s.
  auto* feet = s.player().transform().find("Feet")->gameObject().getComponent<Collider2D>();
  ASSERT_TRUE(feet);
  s.run(0.1);
  ice->TriggerEnter2D(*feet);
  ASSERT_TRUE(s.runUntil([&] { return shownFrame(*ice) == 1; }, 1.0));
  EXPECT_NEAR(s.time() - landed, 0.4, 1.5 / 60);
  ASSERT_TRUE(s.runUntil([&] { return shownFrame(*ice) == 2; }, 1.0));
  EXPECT_NEAR(s.time() - landed, 0.7, 1.5 / 60);
  EXPECT_EQ(s.effectCount("crumble"), 2);
}

// A walker pacing a row of bricks that nobody bumps is never hurt by their bump triggers.
TEST(Bricks, AWalkerOnUnbumpedBricksIsUnharmed) {
  hq::test::TempDir dir;
  using hq::test::layer;
  using hq::test::obj;
  std::string bricks;
  for (int x = 10; x < 20; ++x) bricks += obj(x, 14, 1, 1, "0");
  const std::string map =
      hq::test::tmxMap(40, layer("physics", hq::test::floorBox(0, 40) + obj(9, 12, 1, 2) + obj(20, 12, 1, 2)) +
                               layer("player", obj(3, 15)) + layer("destroyable_blocks", bricks) +
                               layer("enemies", obj(14, 13, 1, 1, "worm")));
  hq::sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", map);
  o.seconds = 8;
  hq::Json j = hq::test::parsed(hq::sim::runSim(o));
  int walkers = 0;
  for (const auto& e : j["objects"])
    if (e["template"] == "mushroom-walker") {
      ++walkers;
      EXPECT_EQ(e["lifes"], 1);
      EXPECT_TRUE(e["active"].get<bool>());
      EXPECT_GT(e["y"].get<double>(), -5);  // still up on the bricks
    }
  EXPECT_EQ(walkers, 1);
  EXPECT_EQ(j["registry"]["score"], 0);
}
