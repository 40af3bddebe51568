/*
 * Runs boxes against solid ground in a full World and checks when a collision is reported, to
 * whom, with what data, and what switches it off. Scenes come from the PhysicsScene helpers; after
 * some frames the tests read positions and the Journal each Thing carries. `run` counts frames of
 * 1/60 s while physics goes in fixed steps, so the frame counts leave room for the fall and some
 * settling.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace hq;
using namespace hq::test;

TEST(Contacts, FallingBodyLandsStaysAndReportsOneCollisionToBothSides) {
  World w;
  Thing floor = ground(w);
  Thing box = body(w, "box", {0, 3}, {1, 1}, BodyType::Dynamic);
  run(w, 120);
  EXPECT_NEAR(pos2(*box.object).y, 0.5f, 0.03);
  EXPECT_NEAR(box.body->velocity().y, 0, 1e-3);
  EXPECT_EQ(box.journal->events, std::vector<std::string>{"hit:ground"});
  EXPECT_EQ(floor.journal->events, std::vector<std::string>{"hit:box"});

  // Each journal keeps the report from its own side: `collider` is the other shape and
  // `otherCollider` the listener's own, so the floor's copy below has normal and velocity
  // reversed.
  const Collision2D& c = box.journal->lastHit;
  EXPECT_EQ(c.collider, floor.box);
  EXPECT_EQ(c.otherCollider, box.box);
  EXPECT_EQ(c.gameObject, floor.object);
  EXPECT_EQ(c.rigidbody, nullptr);  // the ground is static
  EXPECT_NEAR(c.normal.x, 0, 1e-5);
  EXPECT_NEAR(c.normal.y, 1, 1e-5);     // from the ground towards the box
  EXPECT_LT(c.relativeVelocity.y, -6);  // fell 2.5 units: about -7 on impact
  ASSERT_GE(c.pointCount, 1);
  EXPECT_NEAR(c.points[0].y, 0, 0.02);
  const Collision2D& g = floor.journal->lastHit;
  EXPECT_EQ(g.rigidbody, box.body);
  EXPECT_NEAR(g.normal.y, -1, 1e-5);
  EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-5);

  const float rest = pos2(*box.object).y;
  run(w, 240);
  EXPECT_EQ(pos2(*box.object).y, rest);
  EXPECT_EQ(box.journal->count("hit:ground"), 1);
}

TEST(Contacts, ChildColliderCollisionReachesItsObjectAndTheBodysObject) {
  World w;
  Thing floor = ground(w);
  Thing player = body(w, "player", {0, 3}, {1, 1}, BodyType::Dynamic);
  player.box->setEnabled(false);  // the child carries the shape
  GameObject& shell = w.createObject("shell", &player.object->transform());
  shell.transform().setLocalPosition({0, -1, 0});
  // With no body on its own object, the shell's box belongs to the player's body, one unit below
  // the player's origin. The shell rests at 0.5, so the player stops at 1.5.
  shell.addComponent<BoxCollider2D>(Vec2{1, 1});
  auto* shellJournal = shell.addComponent<Journal>();
  run(w, 120);
  EXPECT_NEAR(pos2(*player.object).y, 1.5f, 0.03);
  EXPECT_EQ(shellJournal->events, std::vector<std::string>{"hit:ground"});
  EXPECT_EQ(player.journal->events, std::vector<std::string>{"hit:ground"});
  EXPECT_EQ(floor.journal->events, std::vector<std::string>{"hit:shell"});
  EXPECT_EQ(floor.journal->lastHit.rigidbody, player.body);
  EXPECT_EQ(player.journal->lastHit.otherCollider, shell.getComponent<BoxCollider2D>());
}

TEST(Contacts, ReshapingOrTurningARestingBodyIsNoNewCollision) {
  World w;
  ground(w);
  Thing box = body(w, "box", {0, 0.6f}, {1, 1}, BodyType::Dynamic);
  box.body->setFreezeRotation(true);
  box.box->setOffset({0.2f, 0});
  run(w, 60);
  ASSERT_EQ(box.journal->count("hit:ground"), 1);
  box.box->setSize({1.2f, 1});
  run(w, 30);
  box.object->transform().setRotation(Quat::euler(0, 180, 0));  // a flip moves the offset to the left
  run(w, 30);
  // The mirrored offset less half the width of 1.2: -0.2 - 0.6 = -0.8.
  EXPECT_NEAR(box.box->bounds().x, -0.8f, 1e-4);
  box.box->setFriction(0.9f);
  box.body->setMass(3);
  run(w, 30);
  EXPECT_EQ(box.journal->count("hit:ground"), 1);
  EXPECT_NEAR(pos2(*box.object).y, 0.5f, 0.03);
  // Leaving and coming back is a new collision.
  box.body->setVelocity({0, 4});
  // At 4 units/s upwards the box is in the air for about 2 * 4 / 9.8 = 0.8 s, so 1.5 s includes
  // the landing.
  run(w, 90);
  EXPECT_EQ(box.journal->count("hit:ground"), 2);
}

TEST(Contacts, LayersAndIgnoredPairsBlockSolidContacts) {
  struct Case {
    const char* name;
    bool ignoreLayers, ignorePair, restore;
    bool lands;
  };
  const Case cases[] = {
      {"nothing ignored", false, false, false, true},
      {"layers 8 and 9 ignored", true, false, false, false},
      {"the pair ignored", false, true, false, false},
      {"layers ignored, then restored", true, false, true, true},
      {"pair ignored, then restored", false, true, true, true},
  };
  for (const Case& c : cases) {
    World w;
    Thing floor = ground(w);
    floor.object->layer = 9;
    Thing box = body(w, "box", {0, 2}, {1, 1}, BodyType::Dynamic);
    box.object->layer = 8;
    PhysicsSystem& ps = PhysicsSystem::install(w);
    if (c.ignoreLayers) Physics2D::ignoreLayerCollision(8, 9);
    if (c.ignorePair) Physics2D::ignoreCollision(*box.box, *floor.box);
    // Asked with the two sides swapped, since an ignore must hold whichever of them is named
    // first.
    EXPECT_EQ(ps.isLayerCollisionIgnored(9, 8), c.ignoreLayers) << c.name;
    EXPECT_EQ(ps.isCollisionIgnored(*floor.box, *box.box), c.ignorePair) << c.name;
    if (c.restore) {
      // Five frames drop the box only a few hundredths of the 1.5 units to the ground, so the
      // ignores are lifted before the two could meet.
      run(w, 5);
      ps.ignoreLayerCollision(8, 9, false);
      ps.ignoreCollision(*box.box, *floor.box, false);
    }
    run(w, 90);
    EXPECT_EQ(pos2(*box.object).y > 0, c.lands) << c.name;
    EXPECT_EQ(box.journal->count("hit:ground"), c.lands ? 1 : 0) << c.name;
  }
}

TEST(Contacts, BouncinessAndFrictionActAsMaterials) {
  {
    World w;
    ground(w);
    Thing ball = body(w, "ball", {0, 3}, {0.5f, 0.5f}, BodyType::Dynamic);
    ball.box->setBounciness(0.8f);
    float peak = -1;
    bool landed = false;
    for (int f = 0; f < 120; ++f) {
      w.frame(kFrame);
      // Heights count only from the first hit on; otherwise the fall from 3 would pass as the
      // peak.
      landed = landed || ball.journal->count("hit:ground") > 0;
      if (landed) peak = std::max(peak, pos2(*ball.object).y);
    }
    EXPECT_GT(peak, 1.2f);  // bounced back up well over half its drop
  }
  struct Slide {
    float friction;
    bool stillMoving;
  };
  for (const Slide s : {Slide{0, true}, Slide{0.4f, false}}) {
    World w;
    Thing floor = ground(w, 200);
    // Both sides get the same friction, so mixing the two gives that value again. At 0.4 the box
    // loses about 3.9 units/s every second and stops after about 1.3 s of the 2 s run.
    floor.box->setFriction(s.friction);
    Thing box = body(w, "slider", {0, 0.5f}, {1, 1}, BodyType::Dynamic);
    box.box->setFriction(s.friction);
    box.body->setVelocity({5, 0});
    run(w, 120);
    EXPECT_EQ(box.body->velocity().x > 4.9f, s.stillMoving) << s.friction;
    EXPECT_EQ(box.body->velocity().x < 0.01f, !s.stillMoving) << s.friction;
  }
}

TEST(Contacts, SimulatedOffStopsTheBodyAndItsContacts) {
  World w;
  ground(w);
  Thing box = body(w, "box", {0, 3}, {1, 1}, BodyType::Dynamic);
  box.body->setSimulated(false);
  run(w, 60);
  EXPECT_FLOAT_EQ(pos2(*box.object).y, 3);
  // A body that is not simulated is missing from queries too, not just from falling and contacts.
  EXPECT_FALSE(PhysicsSystem::install(w).overlapPoint({0, 3}));
  box.body->setSimulated(true);
  run(w, 120);
  EXPECT_NEAR(pos2(*box.object).y, 0.5f, 0.03);
  EXPECT_EQ(box.journal->count("hit:ground"), 1);
}

TEST(Contacts, GroundTurnedTriggerLetsTheBodyFallThrough) {
  World w;
  Thing floor = ground(w);
  Thing box = body(w, "box", {0, 0.6f}, {1, 1}, BodyType::Dynamic);
  run(w, 60);
  ASSERT_NEAR(pos2(*box.object).y, 0.5f, 0.03);
  floor.box->setTrigger(true);
  // In one second the box falls nearly 5 units, through the 1 unit thick ground and out below it,
  // which gives both the enter and the exit.
  run(w, 60);
  EXPECT_LT(pos2(*box.object).y, -2);
  EXPECT_EQ(box.journal->events, (std::vector<std::string>{"hit:ground", "enter:ground", "exit:ground"}));
  EXPECT_EQ(floor.journal->events, (std::vector<std::string>{"hit:box", "enter:box", "exit:box"}));
}
