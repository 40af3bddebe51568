// Trampolines, swim bubbles, the spinner, pooled short-lived objects and the switch-off behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LiveScene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/AutoDestroy.h"
#include "world/BaseObject.h"
#include "world/ObjectPool.h"
#include "world/Rotate.h"
#include "world/SwimBubble.h"
#include "world/Trampoline.h"

using namespace hq;
using namespace hq::test;

namespace {

// World y 0 lies on map row 10 and rows grow downwards, so a height of -3 becomes row 13 and the
// floor height of -7 row 17.
constexpr double rowOf(double worldY) { return 10 - worldY; }

// One frame in seconds. The timing tolerances are multiples of it: 1.5 frames is 0.025 s, well
// below the 0.1 s between two squash frames.
constexpr double kFrame = 1.0 / 60;

/// A floor and a trampoline standing on it at x 5; the player dropped onto it from `dropY`.
std::string trampolineMap(double dropY = -3) {
  // The player's column 5.5 puts him over the trampoline at 5, so that a plain fall brings his
  // feet onto it. With the default height he starts on row 13 and the trampoline stands on row 16.
  return tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(5.5, rowOf(dropY))) +
                        layer("trampoline", obj(5, rowOf(-6))));
}

// Finds the displayed sprite by comparing it with the list, so index 0 is the rest pose. The first
// match wins, and -1 means the renderer shows something outside the list.
int shownFrame(Trampoline& t) {
  for (size_t i = 0; i < t.sprites.size(); ++i)
    if (t.render->sprite == t.sprites[i]) return static_cast<int>(i);
  return -1;
}

// Both lookups are dereferenced unchecked, so the player needs a child called "Feet" that carries
// a box collider.
Collider2D& feetOf(LiveScene& s) {
  return *s.player().transform().find("Feet")->gameObject().getComponent<BoxCollider2D>();
}

/// The highest the player's feet get within `seconds`.
float highestWithin(LiveScene& s, double seconds) {
  // Starting from the present height keeps the result from falling below it when the player only
  // drops. The search runs the scene forward, so later checks see the state after `seconds`, not
  // before.
  float top = s.playerPos().y;
  const double end = s.time() + seconds;
  while (s.time() < end) {
    s.frame();
    top = std::max(top, s.playerPos().y);
  }
  return top;
}

}  // namespace

// ---- trampolines ---------------------------------------------------------------------------------

TEST(Trampolines, SquashFrameByFrameCarryingThePlayerDownThenThrowHimUp) {
  LiveScene s(trampolineMap());
  auto* t = s.component<Trampoline>("trampoline");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->sprites.size(), 4u);
  EXPECT_EQ(shownFrame(*t), 0);
  // Both the squash depth and the final reset are measured against this offset, so it has to be
  // read before the landing.
  const Vec2 rest = t->coll->offset();
  EXPECT_EQ(t->initOffset, rest);
  ASSERT_TRUE(s.runUntil([&] { return t->started; }, 1.0));
  // The landing is noticed only after a frame has run, so one frame is taken off to estimate when
  // it began.
  const double landed = s.time() - kFrame;
  EXPECT_TRUE(t->collides);
  EXPECT_EQ(s.effectCount("trampoline1"), 1);
  const float feet0 = s.playerPos().y;
  // Frames 1, 2 and 3 every 0.1 s, each 0.3 lower, the player going down with the pad.
  for (int f = 1; f <= 3; ++f) {
    // The limit of 0.2 s is twice the expected step and only stops a stuck animation; the next
    // check is the one that holds the timing tight.
    ASSERT_TRUE(s.runUntil([&] { return shownFrame(*t) == f; }, 0.2)) << "frame " << f;
    EXPECT_NEAR(s.time() - landed, 0.1 * f, 1.5 * kFrame) << "frame " << f;
    EXPECT_NEAR(t->coll->offset().y, rest.y - 0.3f * static_cast<float>(f), 1e-4);
    // Two frames let the player follow the lowered pad before his height is compared. They take
    // about 0.033 s, so the next squash frame, 0.1 s after this one, is not missed.
    s.run(2 * kFrame);
    EXPECT_NEAR(s.playerPos().y, feet0 - 0.3f * static_cast<float>(f), 0.05) << "frame " << f;
  }
  // The throw, n × 0.1 s after landing: straight up at 60, the rest pose and the collider back.
  const float x = s.playerPos().x;
  // The flag drops on the throw itself. With four sprites that is 0.4 s after landing: three
  // squash steps and then the reset.
  ASSERT_TRUE(s.runUntil([&] { return !t->started; }, 0.2));
  EXPECT_NEAR(s.time() - landed, 0.4, 1.5 * kFrame);
  EXPECT_EQ(s.effectCount("trampoline2"), 1);
  EXPECT_EQ(shownFrame(*t), 0);
  EXPECT_EQ(t->coll->offset(), rest);
  EXPECT_NEAR(s.player().velocity().y, 60, 1e-3);
  EXPECT_EQ(s.player().velocity().x, 0);
  // The floor's height, used as the common base for the throw and the jump, although the throw
  // starts from the pad above it.
  const float ground = -7;
  const float top = highestWithin(s, 2.0);
  EXPECT_NEAR(s.playerPos().x, x, 0.05) << "a vertical throw";
  // A held jump from the floor, for comparison.
  LiveScene j(tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(5.5, rowOf(-7)))));
  // A separate scene without a trampoline. Half a second lets the player settle on the floor, and
  // the key then stays down for the whole measurement to give the jump its full height.
  j.run(0.5);
  j.hold(Key::Space);
  const float jumpTop = highestWithin(j, 1.5);
  j.let(Key::Space);
  // Makes sure the jump really happened. Without this, a jump height near zero would let almost
  // any throw pass the comparison below.
  EXPECT_GT(jumpTop - ground, 3.f);
  EXPECT_GT(top - ground, 1.5f * (jumpTop - ground)) << "trampoline " << top - ground << ", jump " << jumpTop - ground;
}

TEST(Trampolines, TheThrowComesAfterOneTenthPerSprite) {
  for (size_t n : {2u, 3u, 4u}) {
    SCOPED_TRACE(std::to_string(n) + " sprites");
    LiveScene s(trampolineMap());
    auto* t = s.component<Trampoline>("trampoline");
    // The list is cut before the landing so that the bounce runs on the shorter one. With two
    // sprites there is the rest pose and a single squash.
    t->sprites.resize(n);
    ASSERT_TRUE(s.runUntil([&] { return t->started; }, 1.0));
    const double landed = s.time() - kFrame;
    const float feet0 = s.playerPos().y;
    float lowest = feet0;
    // The time limit ends the loop one second after landing, so a bounce that does not finish
    // fails the checks below and does not hang the test.
    while (t->started && s.time() < landed + 1) {
      s.frame();
      // The flag is tested again after the frame, which keeps the frame of the throw out of the
      // minimum.
      if (t->started) lowest = std::min(lowest, s.playerPos().y);
    }
    EXPECT_NEAR(s.time() - landed, 0.1 * static_cast<double>(n), 1.5 * kFrame);
    // The rest pose lowers nothing, so n sprites give n - 1 steps down: three sprites sink the
    // player by 0.6 and throw him after 0.3 s.
    EXPECT_NEAR(feet0 - lowest, 0.3f * static_cast<float>(n - 1), 0.06);
    EXPECT_EQ(s.effectCount("trampoline2"), 1);
  }
}

TEST(Trampolines, APlayerWhoLeavesEarlyIsNotThrownAndTheSpringStillResets) {
  LiveScene s(trampolineMap());
  auto* t = s.component<Trampoline>("trampoline");
  const Vec2 rest = t->coll->offset();
  ASSERT_TRUE(s.runUntil([&] { return t->started; }, 1.0));
  const double landed = s.time() - kFrame;
  // This lies between the first squash step at 0.1 s and the second at 0.2 s, so the pad is
  // already lowered when he leaves and has something to reset.
  s.run(0.12);
  // Off it sideways, past the first squash frame.
  s.player().transform().setPosition({9.5f, -6.9f, 0});
  // Time for the contact to end and for him to drop the last 0.1 to the floor before his height is
  // taken as the reference.
  s.run(0.05);
  EXPECT_FALSE(t->collides);
  const float y = s.playerPos().y;
  ASSERT_TRUE(s.runUntil([&] { return !t->started; }, 0.5));
  // The animation keeps its full length of 0.4 s with nobody on the pad.
  EXPECT_NEAR(s.time() - landed, 0.4, 1.5 * kFrame);
  // One frame more, so that a throw applied just after the reset would still show up. It would
  // give him an upward speed of 60, far over the limit of 1.
  s.frame();
  EXPECT_EQ(s.effectCount("trampoline2"), 0);
  EXPECT_LT(s.player().velocity().y, 1.f);
  EXPECT_NEAR(s.playerPos().y, y, 0.05) << "left on the floor, not carried down any more";
  EXPECT_EQ(shownFrame(*t), 0);
  EXPECT_EQ(t->coll->offset(), rest);
}

TEST(Trampolines, LandingAgainDuringABounceStartsNoSecondOne) {
  LiveScene s(trampolineMap());
  auto* t = s.component<Trampoline>("trampoline");
  ASSERT_TRUE(s.runUntil([&] { return t->started; }, 1.0));
  s.run(0.15);
  // The trigger methods are called by hand to leave and re-enter in the middle of the squash. Only
  // `collides` follows the contact; `started` has to stay set, or the second entry would play
  // "trampoline1" again.
  t->onTriggerExit2D(feetOf(s));
  EXPECT_FALSE(t->collides);
  t->onTriggerEnter2D(feetOf(s));
  EXPECT_TRUE(t->collides);
  ASSERT_TRUE(s.runUntil([&] { return !t->started; }, 0.5));
  s.run(0.3);
  EXPECT_EQ(s.effectCount("trampoline1"), 1);
  EXPECT_EQ(s.effectCount("trampoline2"), 1);
  EXPECT_EQ(shownFrame(*t), 0);
}

TEST(Trampolines, IgnoreADeadPlayerAndAnythingButFeet) {
  LiveScene s(trampolineMap(-3));
  auto* t = s.component<Trampoline>("trampoline");
  s.player().isDead = true;
  // A collider of the same player that is not his feet, to show that belonging to the player is
  // not enough.
  Collider2D& head = *s.player().transform().find("Head")->gameObject().getComponent<BoxCollider2D>();
  t->onTriggerEnter2D(head);
  EXPECT_FALSE(t->collides);
  t->onTriggerEnter2D(feetOf(s));
  EXPECT_TRUE(t->collides) << "the feet are noted";
  // The frames are needed for the check to mean anything: right after the trigger call, `started`
  // could be false simply because nothing had acted on the contact yet.
  s.run(0.3);
  EXPECT_FALSE(t->started) << "but a dead player starts no bounce";
  EXPECT_EQ(s.effectCount("trampoline1"), 0);
}

// ---- swim bubbles ------------------------------------------------------------------------------

TEST(SwimBubbles, RiseToFifteenAtTenUnitsASecondAndVanish) {
  for (float y0 : {5.f, -5.f, 14.f}) {
    SCOPED_TRACE("from y " + std::to_string(y0));
    LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, rowOf(-7)))));
    // The reference turns false once the object is destroyed, which is how the end of the bubble
    // is seen below.
    Ref<GameObject> b(s.world().instantiate("bubble", {10, y0, 0}));
    ASSERT_TRUE(b && b->getComponent<SwimBubble>());
    // At ten units a second each unit takes 0.1 s: 1 s from y 5, 2 s from -5 and 0.1 s from 14.
    const double rise = (15.0 - y0) * 0.1;
    // Half the time must give half the height, which shows an even speed: from y 5 the bubble is
    // at 10 after 0.5 s. No frame has run before this, so scene time equals the bubble's age.
    s.runTo(rise / 2);
    EXPECT_NEAR(b->transform().position().y, (y0 + 15.f) / 2, 0.01);
    EXPECT_EQ(b->transform().position().x, 10);
    // Two frames before the end it must still exist, so vanishing too early fails here and
    // vanishing too late fails on the time below.
    s.runTo(rise - 2 * kFrame);
    ASSERT_TRUE(b);
    ASSERT_TRUE(s.runUntil([&] { return !b; }, 0.2));
    EXPECT_NEAR(s.time(), rise, 1.5 * kFrame);
  }
}

TEST(SwimBubbles, ASwimStrokeBreathesOneOut) {
  LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, rowOf(-7)))));
  s.run(0.5);
  // The map has no water, so the state is set by hand and the stroke is called directly.
  s.player().isSwimming = true;
  s.player().Jump();
  auto bubbles = s.all("bubble");
  ASSERT_EQ(bubbles.size(), 1u);
  Ref<GameObject> b(bubbles.front());
  const float y0 = b->transform().position().y;
  s.run(0.5);
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->transform().position().y, y0 + 5, 0.1);
  // From near the floor at -7 the climb to 15 takes about 2.2 s. Half a second is already spent,
  // so 2 s are enough.
  ASSERT_TRUE(s.runUntil([&] { return !b; }, 2.0));
}

// ---- the spinner ---------------------------------------------------------------------------------

TEST(Rotate, ReadsBackTheEulerAnglesARotationWasBuiltFrom) {
  // The angles must come back signed: -120 is expected as -120, not as 240. The last two cases
  // turn about all three axes at once, where a wrong order of axes would show.
  const Vec3 cases[] = {{0, 0, 0}, {0, 30, 0}, {0, -120, 0}, {20, 0, 0}, {0, 0, 45}, {10, 50, -30}, {-60, 170, 90}};
  for (const Vec3& a : cases) {
    const Vec3 got = Rotate::eulerAngles(Quat::euler(a.x, a.y, a.z));
    EXPECT_NEAR(got.x, a.x, 1e-3) << a.x << " " << a.y << " " << a.z;
    EXPECT_NEAR(got.y, a.y, 1e-3) << a.x << " " << a.y << " " << a.z;
    EXPECT_NEAR(got.z, a.z, 1e-3) << a.x << " " << a.y << " " << a.z;
  }
}

TEST(Rotate, TurnsItsObjectAHundredDegreesASecondAboutTheVerticalAxis) {
  LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, rowOf(-7)))));
  GameObject& o = s.world().createObject("Spinner");
  o.transform().setRotation(Quat::euler(10, 30, 5));
  // Added after the rotation is set, because the component takes its starting angles from the
  // object as it finds it.
  auto* r = o.addComponent<Rotate>();
  EXPECT_NEAR(r->angle.x, 10, 1e-3);
  EXPECT_NEAR(r->angle.y, 30, 1e-3);
  EXPECT_NEAR(r->angle.z, 5, 1e-3);
  s.run(1.0);
  // 30 + 100 degrees. A single frame turns it by about 1.67 degrees, so the tolerance of 0.5 also
  // catches one frame too many or too few.
  EXPECT_NEAR(r->angle.y, 130, 0.5);
  EXPECT_NEAR(r->angle.x, 10, 1e-3);
  EXPECT_NEAR(r->angle.z, 5, 1e-3);
  const Quat want = Quat::euler(r->angle.x, r->angle.y, r->angle.z);
  const Quat got = o.transform().rotation();
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1 and not the four components.
  EXPECT_NEAR(std::abs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w), 1, 1e-5);
}

// ---- pooled short-lived objects ------------------------------------------------------------------

namespace {

// The order of the members matters: the pool is looked up in the scene's world, so the scene has
// to be built first.
struct PoolScene {
  LiveScene s{tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, rowOf(-7))))};
  ObjectPool& pool = ObjectPool::of(s.world());
};

}  // namespace

TEST(AutoDestroy, GoesBackToThePoolWhenItsTimeIsUpAndIsReused) {
  PoolScene p;
  GameObject* a = p.pool.Spawn("coin sparkle", {4, 2, 0});
  ASSERT_NE(a, nullptr);
  auto* ad = a->getComponent<AutoDestroy>();
  ASSERT_NE(ad, nullptr);
  EXPECT_FLOAT_EQ(ad->DelTime, 0.3f);
  // `_temp_del` holds a point in time, not a remaining duration, so it must be set anew on each
  // spawn.
  EXPECT_NEAR(ad->_temp_del, Time::time() + 0.3, 1e-6);
  EXPECT_FALSE(ad->isDestroy);
  // 0.25 s is short of the 0.3 s lifetime; the 0.1 s that follows takes it to 0.35 s, just past
  // it.
  p.s.run(0.25);
  EXPECT_TRUE(a->activeSelf());
  p.s.run(0.1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(ad->isDestroy);
  EXPECT_FALSE(a->isDestroyed()) << "kept, not destroyed";
  EXPECT_EQ(p.pool.idleCount("coin sparkle"), 1u);
  // The next one is the same object, switched back on where it is wanted, with a fresh time.
  GameObject* b = p.pool.Spawn("coin sparkle", {8, -1, 0});
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->transform().position(), (Vec3{8, -1, 0}));
  // Reuse has to clear the flag and the old deadline. With the first deadline kept, the object
  // would already be overdue.
  EXPECT_FALSE(ad->isDestroy);
  EXPECT_NEAR(ad->_temp_del, Time::time() + 0.3, 1e-6);
  EXPECT_EQ(p.pool.createdCount(), 1u);
  EXPECT_EQ(p.pool.reusedCount(), 1u);
  EXPECT_EQ(p.pool.idleCount("coin sparkle"), 0u);
}

TEST(AutoDestroy, SwitchedOffEarlyItIsReturnedExactlyOnce) {
  PoolScene p;
  GameObject* a = p.pool.Spawn("coin sparkle", {4, 2, 0});
  auto* ad = a->getComponent<AutoDestroy>();
  p.s.run(0.1);
  // Switched off about 0.2 s before its deadline, so the return comes from the switching off and
  // not from the timer.
  a->setActive(false);
  EXPECT_TRUE(ad->isDestroy);
  EXPECT_EQ(p.pool.idleCount("coin sparkle"), 1u);
  // Its time running out, or another return, adds nothing.
  p.s.run(0.5);
  // Returning an idle object must change nothing. Listed twice, it would be handed to two spawns
  // at the same time.
  p.pool.Return(*a);
  EXPECT_EQ(p.pool.idleCount("coin sparkle"), 1u);
  // Two spawns: the first takes it, the second has to make a new one.
  EXPECT_EQ(p.pool.Spawn("coin sparkle", {0, 0, 0}), a);
  // The only idle object has just been taken, so this spawn finds the pool empty and raises the
  // created count to 2.
  GameObject* c = p.pool.Spawn("coin sparkle", {0, 0, 0});
  EXPECT_NE(c, a);
  EXPECT_EQ(p.pool.createdCount(), 2u);
  // Switching the behaviour itself off returns the object too.
  c->getComponent<AutoDestroy>()->setEnabled(false);
  EXPECT_FALSE(c->activeSelf());
  // Only `c` is idle here, because `a` was spawned again above and is still in use.
  EXPECT_EQ(p.pool.idleCount("coin sparkle"), 1u);
}

TEST(AutoDestroy, ADestroyedOneIsNotReturned) {
  PoolScene p;
  Ref<GameObject> a(p.pool.Spawn("coin sparkle", {4, 2, 0}));
  p.s.world().destroy(*a);
  // The frame lets the destruction finish. Had the object gone back to the pool on its way out,
  // the next spawn could hand out a dead object.
  p.s.frame();
  EXPECT_FALSE(a);
  EXPECT_EQ(p.pool.idleCount("coin sparkle"), 0u);
  GameObject* b = p.pool.Spawn("coin sparkle", {0, 0, 0});
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(p.pool.createdCount(), 2u);
}

TEST(AutoDestroy, ThePoolKeepsTheObjectCountFlat) {
  // Fifty sparkles one after another: one object serves them all; without the pool each would be new.
  PoolScene p;
  p.s.run(0.5);
  // Counted after half a second, so that objects that come or go while the scene starts do not
  // disturb the comparison.
  const size_t before = p.s.world().objectCount();
  for (int i = 0; i < 50; ++i) {
    p.pool.Spawn("coin sparkle", {static_cast<float>(i % 10), 0, 0});
    // Longer than the 0.3 s lifetime, so each sparkle is back in the pool before the next is asked
    // for: one creation and 49 reuses.
    p.s.run(0.35);
  }
  EXPECT_EQ(p.s.world().objectCount(), before + 1);
  EXPECT_EQ(p.pool.createdCount(), 1u);
  EXPECT_EQ(p.pool.reusedCount(), 49u);
  // Overlapping lifetimes need as many objects as are alive at once, and no more.
  for (int i = 0; i < 3; ++i) p.pool.Spawn("coin sparkle", {0, 0, 0});
  p.s.run(0.35);
  // The idle object serves the first of the three and the other two are new, which makes 1 + 2 =
  // 3.
  EXPECT_EQ(p.pool.createdCount(), 3u);
  EXPECT_EQ(p.pool.idleCount("coin sparkle"), 3u);
  EXPECT_EQ(p.s.world().objectCount(), before + 3);
}

// ---- switching off by name -------------------------------------------------------------------------

TEST(BaseObject, SwitchesItsObjectOffByName) {
  LiveScene s(tmxMap(60, layer("physics", floorBox(0, 60)) + layer("player", obj(3, rowOf(-7)))));
  GameObject& o = s.world().createObject("Effect");
  o.addComponent<BaseObject>();
  GameObject& other = s.world().createObject("Other");
  other.addComponent<BaseObject>();
  // The method is reached by its name, as a string. The second object carries the same component
  // and must stay on, since the message is meant for one object only.
  o.sendMessage("Disable");
  EXPECT_FALSE(o.activeSelf());
  EXPECT_TRUE(other.activeSelf());
  other.getComponent<BaseObject>()->Disable();
  EXPECT_FALSE(other.activeSelf());
  EXPECT_FALSE(other.isDestroyed());
}
