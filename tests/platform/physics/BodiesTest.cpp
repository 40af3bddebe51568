/*
 * Runs small physics worlds and compares bodies, colliders and queries with values worked out by
 * hand or by a plain integration loop. Scenes are built with the helpers from PhysicsScene.h and
 * driven frame by frame, where run() advances by frames and the physics takes its own fixed steps
 * inside them: 60 frames give 50 steps, or one second. Calls to frame(kStep) are used where a test
 * needs to look at a single step. Much of it is about the two-way link between transform and body:
 * steps write the transform, while outside writes to the transform move the body.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsScene.h"

using namespace hq;
using namespace hq::test;

namespace {

// Box2D's integration, one fixed step at a time: v += h * g * scale, then v *= 1 / (1 + h * drag).
struct Expect {
  Vec2 v, p;
};
Expect integrate(Vec2 v, Vec2 p, float gravityScale, float drag, int steps) {
  for (int i = 0; i < steps; ++i) {
    v.y += kStep * -9.81f * gravityScale;
    // With a drag of 3 each step divides the speed by 1.06, so 10 falls to about 0.54 in 50 steps.
    v = v * (1.f / (1.f + kStep * drag));
    p += v * kStep;
  }
  return {v, p};
}

}  // namespace

TEST(Bodies, MotionFollowsGravityScaleDragImpulseAndMass) {
  struct Case {
    const char* name;
    BodyType type;
    float gravityScale, drag, mass;
    Vec2 size, velocity, impulse;
    Vec2 startVelocity;  // what the impulse and mass should have produced
  };
  // In the impulse case (4, -2) divided by mass 2 gives (2, -1). The 3 x 2 box would weigh 6 if
  // its area counted at density 1, but with mass 1 an impulse of 4 must give a speed of 4.
  const Case cases[] = {
      {"gravity scale 0 keeps its velocity", BodyType::Dynamic, 0, 0, 1, {1, 1}, {3, 0}, {}, {3, 0}},
      {"gravity scale 2 falls twice as fast", BodyType::Dynamic, 2, 0, 1, {1, 1}, {}, {}, {}},
      {"drag slows a sliding body", BodyType::Dynamic, 0, 3, 1, {1, 1}, {10, 0}, {}, {10, 0}},
      {"impulse divides by the mass", BodyType::Dynamic, 0, 0, 2, {1, 1}, {}, {4, -2}, {2, -1}},
      {"mass is the body's, not its area's", BodyType::Dynamic, 0, 0, 1, {3, 2}, {}, {4, 0}, {4, 0}},
      {"kinematic ignores gravity and impulses", BodyType::Kinematic, 1, 0, 1, {1, 1}, {2, 1}, {5, 5}, {2, 1}},
  };
  for (const Case& c : cases) {
    World w;
    Thing t = body(w, "b", {0, 10}, c.size, c.type);
    t.body->setGravityScale(c.gravityScale);
    t.body->setDrag(c.drag);
    // The mass has to be set before the impulse, which is divided by it at the moment it is added.
    t.body->setMass(c.mass);
    t.body->setVelocity(c.velocity);
    t.body->addForce(c.impulse, ForceMode::Impulse);
    // No step has run yet, so this shows that velocity and impulse take effect at once.
    EXPECT_NEAR(t.body->velocity().x, c.startVelocity.x, 1e-5) << c.name;
    EXPECT_NEAR(t.body->velocity().y, c.startVelocity.y, 1e-5) << c.name;
    run(w, 60);
    const int steps = t.journal->fixedSteps;
    // The expected path is only comparable if the step count is right, so a wrong count stops the
    // test here.
    ASSERT_EQ(steps, 50) << c.name;
    const bool kinematic = c.type == BodyType::Kinematic;
    // A kinematic body ignores gravity whatever its scale says, so the reference is integrated
    // with 0.
    const Expect e = integrate(c.startVelocity, {0, 10}, kinematic ? 0 : c.gravityScale, c.drag, steps);
    EXPECT_NEAR(t.body->velocity().x, e.v.x, 1e-3) << c.name;
    EXPECT_NEAR(t.body->velocity().y, e.v.y, 1e-3) << c.name;
    EXPECT_NEAR(pos2(*t.object).x, e.p.x, 1e-3) << c.name;
    EXPECT_NEAR(pos2(*t.object).y, e.p.y, 1e-3) << c.name;
    EXPECT_NEAR(t.body->mass(), c.mass, 1e-6) << c.name;
  }
}

TEST(Bodies, AngularVelocityIsInDegreesAndTurnsTheTransformAboutZ) {
  struct Case {
    bool freeze;
    float expectDegrees;
  };
  for (const Case c : {Case{false, 90}, Case{true, 0}}) {
    World w;
    Thing t = body(w, "spinner", {0, 0}, {1, 1}, BodyType::Dynamic);
    t.body->setGravityScale(0);
    t.body->setAngularDrag(0);
    t.body->setFreezeRotation(c.freeze);
    t.body->setAngularVelocity(90);
    // With the rotation frozen, the velocity set after it reads back as 0.
    EXPECT_NEAR(t.body->angularVelocity(), c.freeze ? 0 : 90, 1e-3);
    run(w, 60);  // 50 steps = 1 s
    EXPECT_NEAR(t.body->rotation(), c.expectDegrees, 1e-2);
    const Quat q = t.object->transform().rotation();
    EXPECT_NEAR(q.zDegrees(), c.expectDegrees, 1e-2);
    // Exact zeros: a body without tilt may turn about z alone, and not even rounding may leak into
    // the other axes.
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
  }
}

TEST(Bodies, MirroredBodyKeepsItsHalfTurnAboutYWhileItSpins) {
  World w;
  Thing t = body(w, "mirrored", {0, 0}, {1, 1}, BodyType::Dynamic);
  t.body->setGravityScale(0);
  t.body->setAngularDrag(0);
  // Half a turn about y shows the object from behind, which mirrors it in the plane. It is the
  // quaternion (0, 1, 0, 0), so the y checked after the step is exactly 1.
  t.object->transform().setRotation(Quat::euler(0, 180, 0));
  w.frame(kStep);
  EXPECT_NEAR(t.body->rotation(), 0, 1e-4);  // a flip is no turn in the plane
  EXPECT_EQ(t.object->transform().rotation().y, 1);
  t.body->setAngularVelocity(45);
  run(w, 60);
  const Quat q = t.object->transform().rotation();
  // Still mirrored: the local x axis points left of the turned up axis.
  const Vec3 right = q.rotate({1, 0, 0}), up = q.rotate({0, 1, 0});
  // This is the z part of right x up. It is +1 for an unmirrored object and -1 for a mirrored one,
  // however far it has turned about z.
  EXPECT_LT(right.x * up.y - right.y * up.x, 0);
  // The angle is read from the up axis because the flip about y reverses the right axis but leaves
  // up alone. At 45 degrees up is about (-0.71, 0.71), and atan2(0.71, 0.71) gives 45 back.
  EXPECT_NEAR(std::atan2(-up.x, up.y) * kRad2Deg, t.body->rotation(), 1e-2);
  EXPECT_NEAR(t.body->rotation(), 45, 0.1);
}

TEST(Bodies, StateSetInAwakeAppliesToTheFirstStep) {
  struct Launcher : Behaviour {
    void awake() override {
      auto* rb = getComponent<Rigidbody2D>();
      rb->setBodyType(BodyType::Kinematic);
      rb->setVelocity({5, 0});
    }
  };
  World w;
  World::registerTemplate("launcher", [](World& wd, Vec3, Quat) {
    GameObject& g = wd.createObject("launcher");
    // Launcher is added before the body it looks up, so this works only if awake() runs once the
    // template has added its components.
    g.addComponent<Launcher>();
    g.addComponent<Rigidbody2D>();
    g.addComponent<BoxCollider2D>();
    return &g;
  });
  GameObject* g = w.instantiate("launcher", {3, 4, 2});
  ASSERT_NE(g, nullptr);
  w.frame(kStep);  // exactly one step
  EXPECT_FLOAT_EQ(g->transform().position().x, 3 + 5 * kStep);
  EXPECT_FLOAT_EQ(g->transform().position().y, 4);  // kinematic: no gravity
  EXPECT_FLOAT_EQ(g->transform().position().z, 2);  // depth is the transform's own
}

// A jump to a new place must neither stop a body nor give it the speed of the jump. Both body
// types are moved once by a direct write and once by a tween.
TEST(Bodies, TeleportsByTransformOrTweenKeepTheVelocity) {
  struct Case {
    const char* name;
    BodyType type;
    bool tween;
  };
  for (const Case c :
       {Case{"dynamic, written", BodyType::Dynamic, false}, Case{"dynamic, tweened", BodyType::Dynamic, true},
        Case{"kinematic, written", BodyType::Kinematic, false},
        Case{"kinematic, tweened", BodyType::Kinematic, true}}) {
    World w;
    Thing t = body(w, "mover", {0, 0}, {1, 1}, c.type);
    t.body->setGravityScale(0);
    t.body->setVelocity({1, 0});
    run(w, 6);
    if (c.tween) {
      TweenParams p;
      p.ease = Ease::Linear;
      w.tweens().moveY(*t.object, 5, 0.5f, p);
      // 40 frames are about 0.67 s, longer than the 0.5 s tween, so it has finished when the check
      // below runs.
      run(w, 40);
      EXPECT_FALSE(w.tweens().isTweening(*t.object)) << c.name;
    } else {
      t.object->transform().setPosition({20, 5, 0});
      const int before = t.journal->fixedSteps;
      w.frame(kStep);
      ASSERT_EQ(t.journal->fixedSteps, before + 1);
      // The jump to 20 comes first and the step then adds its own motion of 1 * 0.02, giving
      // 20.02.
      EXPECT_FLOAT_EQ(pos2(*t.object).x, 20 + kStep) << c.name;
    }
    run(w, 3);
    EXPECT_FLOAT_EQ(pos2(*t.object).y, 5) << c.name;
    EXPECT_FLOAT_EQ(t.body->velocity().x, 1) << c.name;
    EXPECT_FLOAT_EQ(t.body->velocity().y, 0) << c.name;
  }
}

TEST(Bodies, ABodyUnderAMovingParentIsTeleportedWithIt) {
  World w;
  GameObject& carrier = w.createObject("carrier");
  // The passenger has its own body, but its transform hangs below the carrier, so moving the
  // carrier changes its world position without a write to the passenger itself.
  Thing t = makeThing(w, "passenger", {0, 0}, {1, 1}, &kDynamic, false, &carrier.transform());
  t.body->setGravityScale(0);
  t.body->setVelocity({1, 0});
  run(w, 6);
  const float x = pos2(*t.object).x;
  carrier.transform().setPosition({10, 3, 0});
  w.frame(kStep);
  // The carrier adds 10 and the step adds 0.02 of the passenger's own motion.
  EXPECT_NEAR(pos2(*t.object).x, x + 10 + kStep, 1e-4);
  EXPECT_NEAR(pos2(*t.object).y, 3, 1e-5);
  EXPECT_FLOAT_EQ(t.body->velocity().x, 1);
  EXPECT_NEAR(t.object->transform().localPosition().x, x + kStep, 1e-4);  // written back in the parent's frame
}

TEST(Bodies, TweenedKinematicPlatformCarriesWhatStandsOnIt) {
  World w;
  Thing lift = body(w, "lift", {0, 0}, {4, 1}, BodyType::Kinematic);
  Thing rider = body(w, "rider", {0, 1.05f}, {1, 1}, BodyType::Dynamic);
  run(w, 30);
  // Taken after the rider has settled. Both boxes are 1 high, so their centres rest about 0.5 +
  // 0.5 = 1 apart.
  const float gap = pos2(*rider.object).y - pos2(*lift.object).y;
  ASSERT_NEAR(gap, 1, 0.03);
  TweenParams p;
  p.ease = Ease::Linear;
  w.tweens().moveY(*lift.object, 4, 2.f, p);
  // The lift is driven there by velocity, not teleported into the rider: the rider is never pushed into it.
  // (A tween writes at 60 Hz against 50 steps, so the lift's pace is uneven and the rider hops a little.)
  float lowest = gap, highest = gap;
  for (int f = 0; f < 110; ++f) {
    w.frame(kFrame);
    // At 1 this is the position after the latest step. The transforms would not do here: the tween
    // also writes the lift in frames without a step, so the two could belong to different moments.
    const float g = rider.body->interpolatedPosition(1).y - lift.body->interpolatedPosition(1).y;
    lowest = std::min(lowest, g);
    highest = std::max(highest, g);
  }
  EXPECT_GT(lowest, gap - 0.01f);
  EXPECT_LT(highest, gap + 0.2f);
  // 110 frames are 1.83 s at 2 units per second, about 3.67 of the 4 units, so the lift was still
  // moving during all the measurements.
  EXPECT_GT(pos2(*lift.object).y, 3.4f);
  run(w, 150);  // the lift stops dead at the top; the rider settles on it
  EXPECT_FLOAT_EQ(pos2(*lift.object).y, 4);
  EXPECT_NEAR(pos2(*rider.object).y - 4, gap, 0.03);
}

TEST(Bodies, MovePositionDrivesABodyThereInOneStepAndPushesWhatIsInTheWay) {
  World w;
  ground(w);
  Thing pusher = body(w, "pusher", {0, 0.5f}, {1, 1}, BodyType::Kinematic);
  Thing crate = body(w, "crate", {1.05f, 0.5f}, {1, 1}, BodyType::Dynamic);
  run(w, 30);
  // Installing twice returns the same system, so tests can call install() simply to reach the one
  // the world already has.
  EXPECT_EQ(&PhysicsSystem::install(w), &PhysicsSystem::install(w));
  for (int i = 1; i <= 10; ++i) {
    // 0.05 per step is a speed of 2.5. The gap to the crate is also 0.05, so the first move only
    // closes it and the later ones push.
    pusher.body->movePosition({0.05f * i, 0.5f});
    w.frame(kStep);
    EXPECT_FLOAT_EQ(pos2(*pusher.object).x, 0.05f * i);
    EXPECT_EQ(pusher.body->velocity(), Vec2(0, 0));  // its own velocity is untouched
  }
  // The pusher ends at x = 0.5 with its right side at 1, which puts the crate near 1.5. The limit
  // of 1.4 leaves room for a slight overlap in the contact.
  EXPECT_GT(pos2(*crate.object).x, 1.4f);
}

// A collider without a body above it is static. Adding a Rigidbody2D has to take over the
// colliders on its object and below, and removing it has to hand them back as static shapes.
TEST(Bodies, AddingOrRemovingABodyRehomesTheCollidersBelowIt) {
  World w;
  ground(w);
  GameObject& crate = w.createObject("crate");
  crate.transform().setPosition({0, 3, 0});
  auto* box = crate.addComponent<BoxCollider2D>();
  GameObject& lid = w.createObject("lid", &crate.transform());
  // The lid is 0.5 high, so 0.75 above the crate's centre puts it flush on the top side at 0.5.
  lid.transform().setLocalPosition({0, 0.75f, 0});
  auto* lidBox = lid.addComponent<BoxCollider2D>(Vec2{1, 0.5f});
  run(w, 30);
  EXPECT_FLOAT_EQ(pos2(crate).y, 3);  // static so far
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* rb = crate.addComponent<Rigidbody2D>();
  // The collider on the child changes its owner right away, without a frame in between.
  EXPECT_EQ(lidBox->attachedRigidbody(), rb);
  EXPECT_NEAR(rb->mass(), 1, 1e-6);
  run(w, 120);
  EXPECT_NEAR(pos2(crate).y, 0.5f, 0.03);  // fell and landed, lid and all
  EXPECT_NEAR(pos2(lid).y, 1.25f, 0.03);
  w.destroy(*rb);
  // The checks on the removed body wait for two frames, so they do not depend on the destruction
  // taking effect at once.
  run(w, 2);
  EXPECT_EQ(lidBox->attachedRigidbody(), nullptr);
  const Vec2 rest = pos2(crate);
  lid.transform().setLocalPosition({0, 5, 0});  // now a static shape that goes where its object goes
  run(w, 2);
  // The crate rests at about 0.5 and the lid is 5 above it, so the query has to find it near 5.5.
  EXPECT_EQ(PhysicsSystem::install(w).overlapPoint({0, 5.5f}), lidBox);
  EXPECT_EQ(pos2(crate), rest);
}

TEST(Bodies, AColliderMovedUnderAnotherBodyBelongsToThatBody) {
  World w;
  Thing left = body(w, "left", {0, 0}, {1, 1}, BodyType::Kinematic);
  Thing right = body(w, "right", {10, 0}, {1, 1}, BodyType::Kinematic);
  staticBox(w, "post", {13, 3}, {1, 1});
  GameObject& flag = w.createObject("flag", &left.object->transform());
  flag.transform().setLocalPosition({0, 3, 0});
  flag.addComponent<BoxCollider2D>()->setTrigger(true);
  run(w, 6);
  // Passing false keeps the local position, so the flag jumps from above the left body to (10, 3).
  flag.transform().setParent(&right.object->transform(), false);  // local (0, 3) above the right body
  // The flag's right side is at 10.5 and the post begins at 12.5, so they meet after 0.4 s. By the
  // end the flag has passed the post, which still has to count as one enter. The body's own box
  // stays at y = 0 and never reaches the post.
  right.body->setVelocity({5, 0});
  run(w, 60);
  // The flag's overlaps go to the body it now hangs on, not to the one it left.
  EXPECT_EQ(right.journal->count("enter:post"), 1);
  EXPECT_EQ(left.journal->count("enter:post"), 0);
}

TEST(Bodies, BodyTypeSwitchesAtRunTime) {
  World w;
  Thing t = body(w, "b", {0, 10}, {1, 1}, BodyType::Dynamic);
  run(w, 30);
  const Vec2 falling = t.body->velocity();
  // Half a second of fall gives about -4.9. A clear speed is needed here, or keeping it through
  // the switch would prove nothing.
  ASSERT_LT(falling.y, -4);
  t.body->setKinematic(true);
  run(w, 30);
  EXPECT_FLOAT_EQ(t.body->velocity().y, falling.y);  // kept, and no more gravity
  t.body->setBodyType(BodyType::Static);
  const Vec2 parked = pos2(*t.object);
  run(w, 30);
  EXPECT_EQ(pos2(*t.object), parked);
  t.body->setKinematic(false);
  run(w, 30);
  // Even a start from rest falls about 1.27 in 25 steps, so the limit of 1 does not depend on
  // which speed the body has after being static.
  EXPECT_LT(pos2(*t.object).y, parked.y - 1);
}

// Builds the same stack twice, each time in a new World, with spin, bounce, an impulse and a
// teleport in the middle. Any state carried over between worlds, or any order that varies from run
// to run, would show up in the results.
TEST(Bodies, IdenticalRunsAreBitIdentical) {
  auto runOnce = [] {
    World w;
    ground(w);
    std::vector<Thing> boxes;
    for (int i = 0; i < 6; ++i) {
      boxes.push_back(body(w, "box" + std::to_string(i), {0.3f * i, 1.f + 1.1f * i}, {1, 1}, BodyType::Dynamic));
      boxes.back().body->setAngularVelocity(30.f * i);
      boxes.back().box->setBounciness(0.1f * i);
    }
    boxes[2].body->addForce({3, 1}, ForceMode::Impulse);
    std::vector<float> out;
    for (int f = 0; f < 240; ++f) {
      w.frame(kFrame);
      if (f == 100) boxes[4].object->transform().setPosition({-3, 6, 0});
    }
    for (auto& b : boxes) {
      const Vec3 p = b.object->transform().position();
      const Quat q = b.object->transform().rotation();
      out.insert(out.end(), {p.x, p.y, q.z, q.w, b.body->velocity().x, b.body->velocity().y});
    }
    return out;
  };
  const auto a = runOnce();
  const auto b = runOnce();
  ASSERT_EQ(a.size(), b.size());
  // Compares the bytes and not the values within a tolerance, so a difference in the last bit is
  // enough to fail.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

TEST(Bodies, TimeScaleZeroTakesNoSteps) {
  World w;
  Thing t = body(w, "b", {0, 10}, {1, 1}, BodyType::Dynamic);
  run(w, 10);
  const Vec2 p = pos2(*t.object), v = t.body->velocity();
  // The time scale is static and not part of the world, so it has to go back to 1 before the test
  // ends or later tests would stand still.
  Time::setTimeScale(0);
  run(w, 60);
  EXPECT_EQ(pos2(*t.object), p);
  EXPECT_EQ(t.body->velocity(), v);
  Time::setTimeScale(1);
  run(w, 3);
  EXPECT_LT(pos2(*t.object).y, p.y);
}

TEST(Bodies, InterpolationRunsBetweenTheLastTwoStepsAndNotAcrossTeleports) {
  World w;
  Thing t = body(w, "b", {0, 0}, {1, 1}, BodyType::Dynamic);
  t.body->setGravityScale(0);
  t.body->setVelocity({2, 0});
  run(w, 10);
  const float now = pos2(*t.object).x;
  EXPECT_FLOAT_EQ(t.body->interpolatedPosition(1).x, now);
  // At speed 2 a step covers 0.04, so 0 gives the position one step back and 0.5 the point 0.02
  // behind the current one.
  EXPECT_NEAR(t.body->interpolatedPosition(0).x, now - 2 * kStep, 1e-5);
  EXPECT_NEAR(t.body->interpolatedPosition(0.5f).x, now - kStep, 1e-5);
  const float alpha = Time::fixedAlpha();
  EXPECT_GE(alpha, 0);
  EXPECT_LE(alpha, 1);
  t.object->transform().setPosition({50, 0, 0});
  w.frame(kStep);
  // The start of the interpolation moves along with the teleport. If it stayed at the old
  // position, the body would be seen sweeping across the whole distance to 50.
  EXPECT_FLOAT_EQ(t.body->interpolatedPosition(0).x, 50);
  EXPECT_FLOAT_EQ(t.body->interpolatedPosition(1).x, 50 + 2 * kStep);
}

TEST(Bodies, RestingBodiesSleepUntilWokenOrPushed) {
  World w;
  ground(w);
  Thing t = body(w, "sleeper", {0, 0.6f}, {1, 1}, BodyType::Dynamic);
  // The box starts 0.1 above its resting height, and two seconds are enough to land, settle and
  // fall asleep.
  run(w, 120);
  EXPECT_TRUE(t.body->isSleeping());
  PhysicsSystem& ps = PhysicsSystem::install(w);
  EXPECT_EQ(ps.stats().awakeBodies, 0);
  const Vec2 p = pos2(*t.object);
  run(w, 30);
  // Exact equality holds because a sleeping body is not moved at all, not even by rounding.
  EXPECT_EQ(pos2(*t.object), p);
  t.body->wakeUp();
  EXPECT_FALSE(t.body->isSleeping());
  run(w, 120);
  EXPECT_TRUE(t.body->isSleeping());
  t.body->setVelocity({0, 3});  // a velocity wakes it
  EXPECT_FALSE(t.body->isSleeping());
  run(w, 5);
  EXPECT_GT(pos2(*t.object).y, p.y + 0.1f);
}

TEST(Bodies, ChildColliderSitsAtItsOffsetAndScaleOnTheParentsBody) {
  World w;
  staticBox(w, "ledge", {3, -0.5f}, {2, 1});  // ground only under x = 2..4
  GameObject& root = w.createObject("root");
  root.transform().setPosition({0, 4, 0});
  // The root has a scale and a body but no collider of its own, so the arm's box is what the body
  // collides with. The scale doubles both the offset and the box: 1.5 becomes 3 and 1 x 1 becomes
  // 2 x 2.
  root.transform().setLocalScale({2, 2, 1});
  auto* rb = root.addComponent<Rigidbody2D>();
  GameObject& arm = w.createObject("arm", &root.transform());
  arm.transform().setLocalPosition({1.5f, 0, 0});
  auto* box = arm.addComponent<BoxCollider2D>(Vec2{1, 1});
  EXPECT_EQ(box->attachedRigidbody(), rb);
  const Rect b = box->bounds();
  // Centre (3, 4) and half size 1 give a left side at 2 and a lower side at 3.
  EXPECT_NEAR(b.x, 2, 1e-5);
  EXPECT_NEAR(b.w, 2, 1e-5);
  EXPECT_NEAR(b.y, 3, 1e-5);
  run(w, 120);
  // The 2 x 2 box at world x = 3 rests on the ledge, holding the body up at y = 1.
  EXPECT_NEAR(pos2(root).y, 1, 0.03);
  // The body stays level although its origin at x = 0 hangs in the air. Its centre of mass
  // therefore has to lie at the arm's box; at the origin it would tip over the ledge's left edge
  // at x = 2.
  EXPECT_NEAR(pos2(arm).x, 3, 1e-3);
}

TEST(Bodies, MovingOrReparentingAStaticColliderMovesItsShape) {
  World w;
  Thing wall = staticBox(w, "wall", {0, 0}, {1, 1});
  // Casts from y = 5 down to y = -5 and returns the topmost hit in that column, which tells where
  // the shape is now.
  auto down = [&](float x) { return PhysicsSystem::install(w).raycast({x, 5}, {0, -1}, 10); };
  ASSERT_TRUE(down(0));
  EXPECT_NEAR(down(0).point.y, 0.5f, 1e-4);
  wall.object->transform().setPosition({10, 0, 0});
  w.frame(kStep);
  EXPECT_FALSE(down(0));
  EXPECT_TRUE(down(10));
  GameObject& shelf = w.createObject("shelf");
  shelf.transform().setPosition({20, 2, 0});
  // With false the wall keeps its local (10, 0), so it lands at (30, 2) and its top at 2.5. The
  // wall's own position is not written; the new parent alone moves the shape.
  wall.object->transform().setParent(&shelf.transform(), false);  // local (10, 0) under the shelf
  w.frame(kStep);
  EXPECT_FALSE(down(10));
  ASSERT_TRUE(down(30));
  EXPECT_EQ(down(30).collider, wall.box);
  EXPECT_NEAR(down(30).point.y, 2.5f, 1e-4);
}

TEST(Bodies, SleeperFallsWhenItsFloorIsTakenAway) {
  World w;
  Thing floor = ground(w, 4);
  Thing t = body(w, "sleeper", {0, 0.6f}, {1, 1}, BodyType::Dynamic);
  run(w, 120);
  ASSERT_TRUE(t.body->isSleeping());
  // Nothing touches the sleeper when the floor jumps away, so the loss of the contact has to wake
  // it. Otherwise it would go on sleeping in the air.
  floor.object->transform().setPosition({100, -0.5f, 0});
  run(w, 60);
  EXPECT_LT(pos2(*t.object).y, -1);
}

TEST(Bodies, QueriesFindTheRightColliders) {
  World w;
  Thing near = staticBox(w, "near", {3, 0}, {1, 1});
  Thing far = staticBox(w, "far", {6, 0}, {1, 1});
  Thing coin = staticBox(w, "coin", {1.5f, 0}, {0.5f, 0.5f}, true);
  far.object->layer = 5;
  w.frame(kStep);
  PhysicsSystem& ps = PhysicsSystem::install(w);
  struct Ray {
    uint32_t mask;
    bool triggers;
    float distance;
    Collider2D* expect;
    float expectDistance;
  };
  const Ray rays[] = {
      {kAllLayers, false, 20, near.box, 2.5f},
      {kAllLayers, true, 20, coin.box, 1.25f},
      {kAllLayers & ~1u, false, 20, far.box, 5.5f},  // layer 0 masked out
      {kAllLayers, false, 2, nullptr, 0},            // too short
  };
  for (const Ray& r : rays) {
    // The direction has length 2, but distances still count in world units: near is hit at 2.5 and
    // not at 1.25, so the length of the direction must not matter.
    const RaycastHit2D hit = ps.raycast({0, 0}, {2, 0}, r.distance, r.mask, r.triggers);
    EXPECT_EQ(hit.collider, r.expect);
    if (hit) {
      EXPECT_NEAR(hit.distance, r.expectDistance, 1e-4);
      // The normal points back against the ray, out of the side that was hit.
      EXPECT_NEAR(hit.normal.x, -1, 1e-5);
      EXPECT_NEAR(hit.point.x, r.expectDistance, 1e-4);
    }
  }
  // A direction of zero length cannot be normalised and gives no hit.
  EXPECT_FALSE(ps.raycast({0, 0}, {0, 0}, 10));
  EXPECT_EQ(ps.overlapPoint({3.2f, 0.3f}), near.box);
  EXPECT_EQ(ps.overlapPoint({1.5f, 0}), nullptr);
  EXPECT_EQ(ps.overlapPoint({1.5f, 0}, kAllLayers, true), coin.box);
  // Centre and full size: 4.5 with a width of 5 covers 2 to 7, which takes in near and far but
  // ends short of the coin.
  EXPECT_EQ(ps.overlapBox({4.5f, 0}, {5, 0.2f}), (std::vector<Collider2D*>{near.box, far.box}));
  // A width of 1.9 covers 3.55 to 5.45 and stays 0.05 clear of the box on either side.
  EXPECT_EQ(ps.overlapBox({4.5f, 0}, {1.9f, 0.2f}), std::vector<Collider2D*>{});  // the gap between them
  EXPECT_EQ(ps.overlapBox({4.5f, 0}, {5, 0.2f}, 0, 1u << 5), std::vector<Collider2D*>{far.box});
  EXPECT_TRUE(near.box->overlapPoint({3.4f, -0.4f}));
  EXPECT_FALSE(near.box->overlapPoint({3.6f, 0}));
  // The static form takes no world, yet it has to find the collider in this one.
  EXPECT_EQ(Physics2D::raycast({0, 0}, {1, 0}).collider, near.box);
}
