// Static triggers share bodies and are looked at only when something about them changes.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

using namespace hq;
using namespace hq::test;

// The zone is a child of `holder` so that a parent's move can be tried too. Each change must reach
// a crate that sleeps, and must end its overlap once or, if the two still meet, leave it alone.
TEST(StillTriggers, ChangingAStaticZoneUnderASleepingCrateIsNoticed) {
  struct Case {
    const char* name;
    std::function<void(World&, Thing& zone, GameObject& holder)> act;
    int exits;
  };
  const Case cases[] = {
      {"zone moved away",
       [](World&, Thing& z, GameObject&) {
         z.object->transform().setPosition({30, 1, 0});
       },
       1},
      {"zone moved but still around it",
       [](World&, Thing& z, GameObject&) {
         // The zone now spans -2.5 to 3.5 and still holds the crate's -0.5 to 0.5, so neither an
         // exit nor a second enter may come.
         z.object->transform().setPosition({0.5f, 1, 0});
       },
       0},
      {"holder of the zone moved away",
       [](World&, Thing&, GameObject& h) {
         h.transform().setPosition({30, 0, 0});
       },
       1},
      {"zone shrunk off it",
       [](World&, Thing& z, GameObject&) {
         z.box->setSize({1, 1});
         z.box->setOffset({8, 0});
       },
       1},
      {"zone disabled", [](World&, Thing& z, GameObject&) { z.box->setEnabled(false); }, 1},
      {"zone destroyed", [](World& w, Thing& z, GameObject&) { w.destroy(*z.object); }, 1},
      {"zone made solid", [](World&, Thing& z, GameObject&) { z.box->setTrigger(false); }, 1},
  };
  for (const Case& c : cases) {
    World w;
    ground(w);
    GameObject& holder = w.createObject("holder");
    Thing zone = makeThing(w, "zone", {0, 1}, {6, 3}, nullptr, true, &holder.transform());
    Thing crate = body(w, "crate", {0, 0.55f}, {1, 1}, BodyType::Dynamic);
    run(w, 120);
    // An awake crate could notice the change by itself, so the case proves its point only if the
    // crate sleeps.
    ASSERT_TRUE(crate.body->isSleeping()) << c.name;
    ASSERT_EQ(crate.journal->count("enter:zone"), 1) << c.name;
    c.act(w, zone, holder);
    run(w, 10);
    EXPECT_EQ(crate.journal->count("exit:zone"), c.exits) << c.name;
    EXPECT_EQ(crate.journal->count("enter:zone"), 1) << c.name;
  }
}

TEST(StillTriggers, AStaticZoneTeleportedOntoASleeperEntersOnce) {
  World w;
  ground(w);
  Thing zone = staticBox(w, "zone", {20, 1}, {3, 3}, true);
  Thing crate = body(w, "crate", {0, 0.55f}, {1, 1}, BodyType::Dynamic);
  run(w, 120);
  ASSERT_TRUE(crate.body->isSleeping());
  zone.object->transform().setPosition({0, 1, 0});
  run(w, 30);
  EXPECT_EQ(crate.journal->count("enter:zone"), 1);
  EXPECT_EQ(crate.journal->count("exit:zone"), 0);
  // 30 frames of 1/60 s hold 25 steps of 0.02 s: the first enters, the other 24 are stays.
  EXPECT_EQ(crate.journal->stayCount("zone"), 24);
}

TEST(StillTriggers, StaticShapesOverlappingFromTheStartReportNothing) {
  World w;
  Thing a = staticBox(w, "a", {0, 0}, {2, 2}, true);
  Thing b = staticBox(w, "b", {0.5f, 0}, {2, 2}, true);
  Thing solid = staticBox(w, "solid", {-0.5f, 0}, {2, 2}, false);
  run(w, 30);
  // Even a static trigger that is moved starts no pair with other static shapes; one side needs a
  // body that is not static.
  b.object->transform().setPosition({0.2f, 0, 0});
  run(w, 30);
  for (const Thing* t : {&a, &b, &solid}) EXPECT_TRUE(t->journal->events.empty()) << t->object->name;
  EXPECT_EQ(PhysicsSystem::install(w).stats().triggerPairs, 0);
}

TEST(StillTriggers, ManyStillCoinsAskNothingWhileAMoverCrossesThem) {
  World w;
  for (int i = 0; i < 500; ++i)
    staticBox(w, "coin", {2.f * static_cast<float>(i % 50), 5.f + 2.f * static_cast<float>(i / 50)}, {1, 1}, true);
  Thing mover = body(w, "mover", {-3, 5}, {1, 1}, BodyType::Kinematic);
  mover.body->setVelocity({20, 0});
  // New shapes may cost queries at first, so a few frames pass before the count is taken.
  run(w, 3);
  PhysicsSystem& ps = PhysicsSystem::install(w);
  run(w, 1);
  EXPECT_LE(ps.stats().triggerQueries, 1);  // the mover alone asks; the coins never do
  run(w, 600);
  // The mover spans y 4.5 to 5.5 and meets only the row at y = 5, which holds 50 of the 500 coins.
  // At 0.4 units per step it cannot jump over one.
  EXPECT_EQ(mover.journal->count("enter:coin"), 50);
  EXPECT_EQ(mover.journal->count("exit:coin"), 50);
}
