/*
 * Follows trigger overlaps from beginning to end: an enter, a stay on each later step and one
 * exit, told to both sides unless a side can no longer listen. Scenes are built with the
 * PhysicsScene helpers, and the Journal of each Thing records what its object hears. Waits through
 * `run` are in frames of 1/60 s while the counts are in physics steps of 0.02 s, so 60 frames give
 * 50 steps. Where a test needs exactly one step it calls `frame(kStep)` instead. The cases cover
 * what starts an overlap, what blocks or ends it and what an idle one costs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

using namespace hq;
using namespace hq::test;

namespace {

// Enter once, a stay on every step in between, exit once; `journal` saw `other` that way.
void expectOneCrossing(const Journal& j, const std::string& other, const char* name) {
  EXPECT_EQ(j.events, (std::vector<std::string>{"enter:" + other, "exit:" + other})) << name;
  // `at` below throws on a missing key, so the helper leaves here if either step was not recorded.
  ASSERT_TRUE(j.enterStep.count(other) && j.exitStep.count(other)) << name;
  EXPECT_GT(j.exitStep.at(other), j.enterStep.at(other) + 5) << name;
  // Stays fill the steps strictly in between: an enter at step 21 and an exit at step 42 leave 42
  // - 21 - 1 = 20.
  EXPECT_EQ(j.stayCount(other), j.exitStep.at(other) - j.enterStep.at(other) - 1) << name;
}

}  // namespace

TEST(Triggers, MoverCrossesAStaticZoneOnce) {
  struct Case {
    const char* name;
    BodyType mover;
    bool moverTrigger, zoneTrigger;
    bool reported;
  };
  // One trigger among the two shapes is enough, on either side, but at least one body must not be
  // static.
  const Case cases[] = {
      {"kinematic body through a static trigger", BodyType::Kinematic, false, true, true},
      {"kinematic trigger past a static marker", BodyType::Kinematic, true, false, true},
      {"kinematic trigger through a static trigger", BodyType::Kinematic, true, true, true},
      {"weightless dynamic body through a static trigger", BodyType::Dynamic, false, true, true},
      {"static-type body through a static trigger is never reported", BodyType::Static, false, true, false},
  };
  for (const Case& c : cases) {
    World w;
    Thing zone = staticBox(w, "zone", {0, 0}, {1, 1}, c.zoneTrigger);
    Thing mover = body(w, "mover", {-3, 0}, {1, 1}, c.mover, c.moverTrigger);
    mover.body->setGravityScale(0);
    if (c.mover == BodyType::Static) {
      // Dragged along by its transform, as a level script would.
      for (int f = 0; f < 90; ++f) {
        // A static body does not move by velocity, so its transform is moved over the same 7.5
        // units in 90 frames.
        mover.object->transform().translate({5 * kFrame, 0, 0});
        w.frame(kFrame);
      }
    } else {
      mover.body->setVelocity({5, 0});
      run(w, 90);  // 1.5 s: from x = -3 to 4.5
    }
    if (!c.reported) {
      EXPECT_TRUE(mover.journal->events.empty()) << c.name;
      EXPECT_TRUE(zone.journal->events.empty()) << c.name;
      continue;
    }
    expectOneCrossing(*mover.journal, "zone", c.name);
    expectOneCrossing(*zone.journal, "mover", c.name);
    // Two boxes of width 1 with the collision skin: about 2 units of overlap at 5 units/s.
    EXPECT_NEAR(mover.journal->stayCount("zone"), 20, 2) << c.name;
  }
}

TEST(Triggers, KinematicBossTurnsAtStaticMarkers) {
  // The reason the pass is ours: Box2D reports nothing between kinematic and static bodies.
  struct Boss : Behaviour {
    float speed = 6;
    int turns = 0;
    // Set again on every step, so a turn made in the enter hook moves the boss back from the next
    // step on.
    void fixedUpdate() override { getComponent<Rigidbody2D>()->setVelocity({speed, 0}); }
    void onTriggerEnter2D(Collider2D& other) override {
      if (other.gameObject().tag != "EnemyObstacle") return;
      // This relies on a single enter per visit: a second one while still touching would send the
      // boss back into the marker.
      speed = -speed;
      ++turns;
    }
  };
  World w;
  for (float x : {-4.f, 4.f}) {
    Thing m = staticBox(w, "marker", {x, 0}, {0.5f, 0.5f}, true);
    m.object->tag = "EnemyObstacle";
  }
  Thing boss = body(w, "boss", {0, 0}, {1, 1}, BodyType::Kinematic);
  auto* b = boss.object->addComponent<Boss>();
  float minX = 0, maxX = 0;
  for (int f = 0; f < 300; ++f) {
    w.frame(kFrame);
    minX = std::min(minX, pos2(*boss.object).x);
    maxX = std::max(maxX, pos2(*boss.object).x);
  }
  // Touching starts at 4 - 0.25 - 0.5 = 3.25. The first leg takes about 0.54 s and each full one
  // about 1.08 s, so 5 s has room for more than three turns.
  EXPECT_GE(b->turns, 3);
  EXPECT_GT(maxX, 3.1f);
  EXPECT_LT(maxX, 3.6f);  // turned on touching the marker, not after passing it
  EXPECT_LT(minX, -3.1f);
  EXPECT_GT(minX, -3.6f);
}

TEST(Triggers, FeetTriggerOnAChildReportsToItsObjectAndToTheBody) {
  World w;
  Thing floor = ground(w);
  Thing player = body(w, "player", {0, 2}, {1, 2}, BodyType::Dynamic);
  player.box->setOffset({0, 1});  // origin at the feet
  player.body->setFreezeRotation(true);
  GameObject& feet = w.createObject("feet", &player.object->transform());
  // Reaches from -0.1 to 0.1 around the player's origin, so its lower half is inside the ground
  // when the player stands.
  auto* feetBox = feet.addComponent<BoxCollider2D>(Vec2{0.8f, 0.2f});
  feetBox->setTrigger(true);
  auto* feetJournal = feet.addComponent<Journal>();
  EXPECT_EQ(feetBox->attachedRigidbody(), player.body);

  run(w, 90);
  EXPECT_NEAR(pos2(*player.object).y, 0, 0.03);
  // The feet also overlap the player's own box, yet shapes of one body are not reported to each
  // other.
  EXPECT_EQ(feetJournal->events, std::vector<std::string>{"enter:ground"});
  // The body's object hears its feet as well as its own solid landing (in whichever step each came).
  EXPECT_EQ(player.journal->events.size(), 2u);
  EXPECT_EQ(player.journal->count("hit:ground"), 1);
  EXPECT_EQ(player.journal->count("enter:ground"), 1);
  EXPECT_EQ(floor.journal->events.size(), 2u);
  EXPECT_EQ(floor.journal->count("hit:player"), 1);
  EXPECT_EQ(floor.journal->count("enter:feet"), 1);

  // Jump: the feet leave the ground, then land again.
  player.body->setVelocity({0, 8});
  // A third of a second after take-off the feet are about 2 units up. The whole jump lasts about
  // 1.6 s, which the next 100 frames complete.
  run(w, 20);
  EXPECT_EQ(feetJournal->count("exit:ground"), 1);
  run(w, 100);
  EXPECT_EQ(feetJournal->count("enter:ground"), 2);
  EXPECT_EQ(player.journal->count("enter:ground"), 2);

  // A scripted move with the body kinematic: the feet slide along the ground still touching it.
  player.body->setKinematic(true);
  player.body->setVelocity({0, 0});
  TweenParams p;
  p.ease = Ease::Linear;
  w.tweens().moveX(*player.object, 6, 1.f, p);
  const int staysBefore = feetJournal->stayCount("ground");
  run(w, 70);
  EXPECT_NEAR(pos2(*player.object).x, 6, 1e-4);
  EXPECT_EQ(feetJournal->count("exit:ground"), 1);
  EXPECT_GE(feetJournal->stayCount("ground") - staysBefore, 55);
  w.tweens().moveY(*player.object, 3, 0.5f, p);
  run(w, 40);
  EXPECT_EQ(feetJournal->count("exit:ground"), 2);
}

// Each case starts from an established overlap, acts on one side and then checks both. The side
// left alone must get its exit whatever happened to the other.
TEST(Triggers, EveryWayOfEndingAnOverlapReportsOneExit) {
  enum Who { Zone, Mover };
  struct Case {
    const char* name;
    Who acted;
    std::function<void(World&, Thing&)> act;
    bool actedSideHears;  // the side acted on still gets its exit
  };
  const Case cases[] = {
      {"zone stops being a trigger", Zone, [](World&, Thing& t) { t.box->setTrigger(false); }, true},
      {"zone collider disabled", Zone, [](World&, Thing& t) { t.box->setEnabled(false); }, true},
      {"zone object deactivated", Zone, [](World&, Thing& t) { t.object->setActive(false); }, false},
      {"zone object destroyed", Zone, [](World& w, Thing& t) { w.destroy(*t.object); }, false},
      {"zone collider destroyed", Zone, [](World& w, Thing& t) { w.destroy(*t.box); }, true},
      {"mover deactivated, destroyed a frame later", Mover,
       [](World& w, Thing& t) {
         t.object->setActive(false);
         // A whole step passes here, so the exit is told before the destroy, which must not cause
         // another one.
         w.frame(kStep);
         w.destroy(*t.object);
       },
       false},
      {"mover object destroyed, body and all", Mover, [](World& w, Thing& t) { w.destroy(*t.object); }, false},
      {"mover body switched off", Mover, [](World&, Thing& t) { t.body->setSimulated(false); }, true},
      {"mover collider disabled", Mover, [](World&, Thing& t) { t.box->setEnabled(false); }, true},
      {"mover body destroyed", Mover, [](World& w, Thing& t) { w.destroy(*t.body); }, true},
      {"mover teleported away", Mover,
       [](World&, Thing& t) {
         t.object->transform().setPosition({50, 0, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    World w;
    Thing zone = staticBox(w, "zone", {0, 0}, {3, 3}, true);
    Thing mover = body(w, "mover", {0, 0}, {1, 1}, BodyType::Kinematic);
    run(w, 10);
    ASSERT_EQ(mover.journal->events, std::vector<std::string>{"enter:zone"}) << c.name;
    ASSERT_GT(mover.journal->stayCount("zone"), 3) << c.name;
    Thing& acted = c.acted == Zone ? zone : mover;
    Thing& other = c.acted == Zone ? mover : zone;
    Ref<Journal> actedJournal(acted.journal);  // may be destroyed below
    Journal* otherJournal = other.journal;
    // Copied now, as the object may be gone by the time the names are compared.
    const std::string actedName = acted.object->name, otherName = other.object->name;
    c.act(w, acted);
    run(w, 2);
    // Taken once the change has been through a step; this number must not grow during the next 20
    // frames.
    const int stays = otherJournal->stayCount(actedName);
    run(w, 20);
    EXPECT_EQ(otherJournal->count("exit:" + actedName), 1) << c.name;
    EXPECT_EQ(otherJournal->events.back(), "exit:" + actedName) << c.name;
    EXPECT_EQ(otherJournal->stayCount(actedName), stays) << c.name;  // no stays after the exit
    if (c.actedSideHears) {
      ASSERT_TRUE(actedJournal) << c.name;
      EXPECT_EQ(actedJournal->count("exit:" + otherName), 1) << c.name;
    } else if (actedJournal) {
      EXPECT_EQ(actedJournal->count("exit:" + otherName), 0) << c.name;  // inactive objects hear nothing
    }
  }
}

TEST(Triggers, LayerMatrixAndIgnoredPairsBlockTriggers) {
  struct Case {
    const char* name;
    bool ignoreLayers, ignorePair;
  };
  for (const Case c :
       {Case{"open", false, false}, Case{"layers ignored", true, false}, Case{"pair ignored", false, true}}) {
    World w;
    Thing coin = staticBox(w, "coin", {0, 0}, {1, 1}, true);
    coin.object->layer = 3;
    Thing mover = body(w, "mover", {-2, 0}, {1, 1}, BodyType::Kinematic);
    mover.object->layer = 4;
    mover.body->setVelocity({5, 0});
    if (c.ignoreLayers) Physics2D::ignoreLayerCollision(4, 3);
    if (c.ignorePair) Physics2D::ignoreCollision(*coin.box, *mover.box);
    // The mover goes from -2 to 3, right across the coin, so silence can only come from the
    // ignore.
    run(w, 60);
    const bool open = !c.ignoreLayers && !c.ignorePair;
    EXPECT_EQ(mover.journal->count("enter:coin"), open ? 1 : 0) << c.name;
    EXPECT_EQ(coin.journal->count("enter:mover"), open ? 1 : 0) << c.name;
  }
}

TEST(Triggers, SwitchingTheLayerOfAnOverlappingColliderEndsItsOverlap) {
  World w;
  Physics2D::ignoreLayerCollision(0, 7);
  staticBox(w, "zone", {0, 0}, {3, 3}, true);
  Thing mover = body(w, "mover", {0, 0}, {1, 1}, BodyType::Kinematic);
  run(w, 10);
  ASSERT_EQ(mover.journal->count("enter:zone"), 1);
  // Neither shape moves here, so the layer change alone has to end the overlap, and the change
  // back has to start a new one.
  mover.object->layer = 7;
  run(w, 10);
  EXPECT_EQ(mover.journal->events, (std::vector<std::string>{"enter:zone", "exit:zone"}));
  mover.object->layer = 0;
  run(w, 10);
  EXPECT_EQ(mover.journal->count("enter:zone"), 2);
}

TEST(Triggers, RestingBodiesInsideAZoneCostNothingAndStillStay) {
  World w;
  ground(w);
  staticBox(w, "water", {0, 1}, {10, 3}, true);
  std::vector<Thing> crates;
  for (int i = 0; i < 4; ++i) crates.push_back(body(w, "crate", {-3.f + 2 * i, 0.55f}, {1, 1}, BodyType::Dynamic));
  run(w, 120);
  PhysicsSystem& ps = PhysicsSystem::install(w);
  for (auto& c : crates) ASSERT_TRUE(c.body->isSleeping());
  const int before = crates[0].journal->stayCount("water");
  run(w, 60);
  EXPECT_EQ(ps.stats().awakeBodies, 0);
  EXPECT_EQ(ps.stats().triggerQueries, 0);  // nothing moved: the overlaps carry over as they were
  // One pair per crate; the water also overlaps the ground, but both are static and are not
  // counted.
  EXPECT_EQ(ps.stats().triggerPairs, 4);
  EXPECT_EQ(crates[0].journal->stayCount("water") - before, 50);
  EXPECT_EQ(crates[0].journal->count("enter:water"), 1);
  // Waking one up and pushing it out ends just its overlap.
  crates[3].body->setVelocity({20, 0});
  // The last crate is the rightmost, so it slides out past x = 5.5 without pushing the others.
  run(w, 60);
  EXPECT_EQ(crates[3].journal->count("exit:water"), 1);
  EXPECT_EQ(crates[0].journal->count("exit:water"), 0);
}

TEST(Triggers, OverlappingTriggersTellEachSideOncePerStep) {
  World w;
  Thing a = body(w, "a", {0, 0}, {1, 1}, BodyType::Kinematic, true);
  Thing b = body(w, "b", {0.5f, 0}, {1, 1}, BodyType::Kinematic, true);
  run(w, 60);
  EXPECT_EQ(a.journal->events, std::vector<std::string>{"enter:b"});
  EXPECT_EQ(b.journal->events, std::vector<std::string>{"enter:a"});
  // 50 steps make one enter and 49 stays. Both sides are kinematic triggers, so a pair handled
  // once from each side would show up as doubled counts.
  EXPECT_EQ(a.journal->stayCount("b"), 49);
  EXPECT_EQ(b.journal->stayCount("a"), 49);
}

TEST(Triggers, AStepThatSwapsOverlapsDeliversTheEnterBeforeTheExit) {
  World w;
  staticBox(w, "left", {0, 0}, {2, 1});
  staticBox(w, "right", {2.05f, 0}, {2, 1});
  // A fast foot that goes from touching only the left box to touching only the right one in one step.
  Thing foot = body(w, "foot", {0.45f, 0.55f}, {0.2f, 0.2f}, BodyType::Kinematic, true);
  foot.body->setVelocity({20, 0});
  // Each frame is one step of 0.4 units: the foot's centre goes from 0.45 to 0.85, over the left
  // box alone, then to 1.25, where its left side at 1.15 is past that box's end at 1.
  w.frame(kStep);
  EXPECT_EQ(foot.journal->events, std::vector<std::string>{"enter:left"});
  w.frame(kStep);
  // The new overlap is told first, so a listener that counts the grounds it touches does not drop
  // to zero between the two boxes.
  EXPECT_EQ(foot.journal->events, (std::vector<std::string>{"enter:left", "enter:right", "exit:left"}));
}

TEST(Triggers, TurnedShapesUseTheirOutlineNotTheirBoundingBox) {
  World w;
  Thing zone = staticBox(w, "zone", {0, 0}, {1, 1}, true);
  Thing diamond = body(w, "diamond", {1.15f, 1.15f}, {1, 1}, BodyType::Kinematic);
  diamond.object->transform().setRotation(Quat::euler(0, 0, 45));
  struct Spot {
    float at;      // the diamond's centre sits at (at, at), diagonal from the zone's corner (0.5, 0.5)
    bool overlap;  // its flat side is 0.5 from its centre, so it touches once at < 0.5 + 0.5 / sqrt(2)
  };
  // At 0.84 the zone's corner is 0.34 * sqrt(2) = 0.48 from the centre, under 0.5; at 0.9 it is
  // 0.57. The last spot moves back out to produce the exit.
  for (const Spot s : {Spot{1.15f, false}, Spot{0.9f, false}, Spot{0.84f, true}, Spot{1.15f, false}}) {
    diamond.object->transform().setPosition({s.at, s.at, 0});
    w.frame(kStep);
    // Stays plus enters minus exits is positive while inside. It returns to zero on leaving only
    // because the diamond spends a single step inside, which brings no stay.
    EXPECT_EQ(zone.journal->stayCount("diamond") + zone.journal->count("enter:diamond") -
                      zone.journal->count("exit:diamond") >
                  0,
              s.overlap)
        << s.at;
    EXPECT_TRUE(diamond.box->bounds().overlaps(zone.box->bounds())) << s.at;  // boxes overlap throughout
    const auto hits = PhysicsSystem::install(w).overlapBox({0, 0}, {1, 1}, 0, kAllLayers, true);
    EXPECT_EQ(std::find(hits.begin(), hits.end(), diamond.box) != hits.end(), s.overlap) << s.at;
  }
  EXPECT_EQ(zone.journal->events, (std::vector<std::string>{"enter:diamond", "exit:diamond"}));
}
