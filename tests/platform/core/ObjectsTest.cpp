/*
 * Drives a World frame by frame and checks how objects live in it: hook order, activation,
 * destruction, lookups, transforms and scenes. Probe components write their hooks into a journal
 * owned by the test, which is cleared between phases and then compared whole, so an extra hook
 * fails a test just as a missing one does. Calls such as destroy and loadScene take effect at the
 * end of a frame, which is why the tests run a frame before looking at the result. Changes of
 * activation show up in the journal at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace hq;

namespace {

// Records every hook it receives into a shared journal.
struct Probe : Behaviour {
  // Not owned. It must stay valid until the component is gone, because onDestroy still writes to
  // it.
  std::vector<std::string>* journal;
  std::string id;
  Probe(std::vector<std::string>* j, std::string i) : journal(j), id(std::move(i)) {}
  void note(const char* what) { journal->push_back(id + ":" + what); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void fixedUpdate() override { note("fixed"); }
  void onDestroy() override { note("destroy"); }
};

// Overrides no hook, so it serves as a plain type to look up and as a silent neighbour among
// components that do.
struct Other : Behaviour {};

}  // namespace

TEST(Objects, LifecycleOrderAcrossFrames) {
  std::vector<std::string> j;  // outlives the world, which reports destroys into it
  World w;
  GameObject& o = w.createObject("a");
  o.addComponent<Probe>(&j, "p");
  // On an active object, awake and onEnable run inside addComponent. The start hook waits for the
  // first frame.
  EXPECT_EQ(j, (std::vector<std::string>{"p:awake", "p:enable"}));
  j.clear();
  w.frame(0.02f);  // exactly one physics step
  EXPECT_EQ(j, (std::vector<std::string>{"p:start", "p:fixed", "p:update", "p:late"}));
  j.clear();
  o.setActive(false);
  w.frame(0.02f);
  EXPECT_EQ(j, (std::vector<std::string>{"p:disable"}));
  j.clear();
  o.setActive(true);
  w.destroy(o);
  w.frame(0.02f);
  // Destroy was requested before the frame, yet the object still gets its full round of hooks;
  // disable and destroy come after the late update. There is no second start, since the component
  // already started before it was switched off.
  EXPECT_EQ(j, (std::vector<std::string>{"p:enable", "p:fixed", "p:update", "p:late", "p:disable", "p:destroy"}));
  EXPECT_EQ(w.objectCount(), 0u);
}

// Needy is added before Other, so an awake run straight from addComponent would find no Other.
// Seeing it proves that instantiate holds awakes back until the template function has returned.
TEST(Objects, BatchDefersAwakeUntilTheTemplateIsComplete) {
  std::vector<std::string> j;  // outlives the world, which reports destroys into it
  World w;
  struct Needy : Behaviour {
    bool sawOther = false;
    void awake() override { sawOther = getComponent<Other>() != nullptr; }
  };
  // The template ignores the position and rotation it is handed. The object still ends up at (3,
  // 4, 0) below, so instantiate does the placing itself.
  World::registerTemplate("needy", [](World& wd, Vec3, Quat) {
    GameObject& g = wd.createObject("n");
    g.addComponent<Needy>();
    g.addComponent<Other>();
    return &g;
  });
  GameObject* g = w.instantiate("needy", {3, 4, 0});
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->getComponent<Needy>()->sawOther);
  EXPECT_EQ(g->transform().position(), Vec3(3, 4, 0));
  EXPECT_EQ(w.instantiate("no such template", {}), nullptr);
}

TEST(Objects, InactiveObjectsWakeOnlyWhenActivated) {
  std::vector<std::string> j;  // outlives the world, which reports destroys into it
  World w;
  GameObject& parent = w.createObject("parent");
  GameObject& child = w.createObject("child", &parent.transform());
  parent.setActive(false);
  // The child's own switch is on, but an inactive parent is enough to hold back awake, and frames
  // passing do not change that.
  child.addComponent<Probe>(&j, "c");
  EXPECT_TRUE(j.empty());
  w.frame(1 / 60.f);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  // Lookup by name passes over inactive objects, so a null here does not mean the object is gone.
  EXPECT_EQ(w.find("child"), nullptr);
  parent.setActive(true);
  // The postponed awake runs inside setActive, ahead of enable and without waiting for a frame.
  EXPECT_EQ(j, (std::vector<std::string>{"c:awake", "c:enable"}));
  EXPECT_EQ(w.find("child"), &child);
}

TEST(Objects, RefsReadNullOnceTheTargetIsGone) {
  World w;
  GameObject& a = w.createObject("a");
  auto* comp = a.addComponent<Other>();
  Ref<GameObject> ra(&a);
  Ref<Other> rc(comp);
  Ref<Behaviour> rb = rc;  // upcast keeps the same target
  // Destroys the component alone; its object lives on, as the check on ra shows afterwards.
  w.destroy(*comp);
  EXPECT_TRUE(rc);  // still there until the end of the frame
  w.frame(1 / 60.f);
  EXPECT_FALSE(rc);
  // The upcast reference goes null together with the one it was made from.
  EXPECT_FALSE(rb);
  EXPECT_TRUE(ra);
  w.destroy(a);
  w.frame(1 / 60.f);
  EXPECT_FALSE(ra);
  EXPECT_EQ(ra.get(), nullptr);
}

TEST(Objects, DestroyingAParentTakesItsChildren) {
  World w;
  GameObject& p = w.createObject("p");
  GameObject& c = w.createObject("c", &p.transform());
  Ref<GameObject> rc(&c);
  w.destroy(p);
  w.destroy(c);  // named twice in one frame: must not double free
  w.frame(1 / 60.f);
  EXPECT_FALSE(rc);
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST(Objects, DelayedDestroyUsesScaledTime) {
  World w;
  GameObject& a = w.createObject("a");
  Ref<GameObject> r(&a);
  w.destroy(a, 0.5f);
  // Twenty frames are 0.333 s, short of the 0.5 s delay.
  for (int i = 0; i < 20; ++i) w.frame(1 / 60.f);
  EXPECT_TRUE(r);
  Time::setTimeScale(0);
  // A full second passes in real time while scaled time stands still, so the countdown must not
  // move.
  for (int i = 0; i < 60; ++i) w.frame(1 / 60.f);
  EXPECT_TRUE(r);
  Time::setTimeScale(1);
  // Brings the scaled total to 32 frames, or 0.533 s, just past the delay.
  for (int i = 0; i < 12; ++i) w.frame(1 / 60.f);
  EXPECT_FALSE(r);
}

TEST(Objects, LookupsByNameTagAndType) {
  World w;
  GameObject& a = w.createObject("hero");
  a.tag = "Player";
  a.addComponent<Other>();
  GameObject& b = w.createObject("coin");
  b.tag = "Coin";
  GameObject& b2 = w.createObject("coin");
  b2.tag = "Coin";
  EXPECT_EQ(w.find("hero"), &a);
  EXPECT_EQ(w.findWithTag("Player"), &a);
  EXPECT_EQ(w.findAllWithTag("Coin").size(), 2u);
  // The lookup by type returns the very component that sits on the object, not a copy.
  EXPECT_EQ(w.findObjectOfType<Other>(), a.getComponent<Other>());
  // Switching an object off also takes it out of tag lookups, so one of the two coins remains.
  b2.setActive(false);
  EXPECT_EQ(w.findAllWithTag("Coin").size(), 1u);
}

TEST(Objects, TransformHierarchyComposesPositionRotationScale) {
  World w;
  GameObject& p = w.createObject("p");
  GameObject& c = w.createObject("c", &p.transform());
  p.transform().setPosition({10, 0, 0});
  p.transform().setLocalRotation(Quat::euler(0, 0, 90));
  p.transform().setLocalScale({2, 2, 1});
  c.transform().setLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), a quarter turn
  // makes it (0, 2), and the parent's offset gives (10, 2). Another order would give a different
  // point.
  const Vec3 wp = c.transform().position();
  EXPECT_NEAR(wp.x, 10, 1e-5);
  EXPECT_NEAR(wp.y, 2, 1e-5);
  // Setting a world position has to run the parent's transform backwards: the offset (-10, 0)
  // turned back a quarter is (0, 10), and halved it becomes the local position (0, 5).
  c.transform().setPosition({0, 0, 0});
  EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 0, 1e-5);
  // Re-parenting keeps the world pose.
  c.transform().setParent(nullptr);
  EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
  EXPECT_EQ(p.transform().childCount(), 0u);
  // A half turn about y, as used for mirroring, reads back exactly.
  const Quat flip = Quat::euler(0, 180, 0);
  // A half turn has a half angle of 90 degrees, whose sine of 1 lands in the y part.
  EXPECT_NEAR(flip.y, 1, 1e-6);
  // The tolerance is zero, so no rotation at all must give an exact 0.
  EXPECT_NEAR(Quat::euler(0, 0, 0).y, 0, 0);
}

TEST(Objects, ScenesUnloadTheirObjectsButKeepPersistentOnes) {
  std::vector<std::string> j;  // outlives the world, which reports destroys into it
  World w;
  World::registerScene("One", [&](World& wd) { wd.createObject("from-one"); });
  World::registerScene("Two", [&](World& wd) { wd.createObject("from-two").addComponent<Probe>(&j, "two"); });
  // loadSceneNow builds the scene before it returns, so its objects can be looked up straight
  // away. loadScene further down only queues the change.
  ASSERT_TRUE(w.loadSceneNow("One"));
  GameObject& keep = w.createObject("keeper");
  // The keeper was created while scene One was loaded and would be unloaded with it without this
  // call.
  w.dontDestroyOnLoad(keep);
  // Held through a Ref because the object is destroyed on the scene change, when a raw pointer
  // would dangle.
  Ref<GameObject> one(w.find("from-one"));
  w.loadScene("Two");
  EXPECT_TRUE(one);  // deferred to the end of the frame
  w.frame(1 / 60.f);
  EXPECT_FALSE(one);
  EXPECT_NE(w.find("keeper"), nullptr);
  EXPECT_NE(w.find("from-two"), nullptr);
  EXPECT_EQ(w.sceneName(), "Two");
  // An unregistered name is reported through the return value.
  EXPECT_FALSE(w.loadSceneNow("Missing"));
}

TEST(Objects, MovingUnderAnInactiveParentSwitchesTheWholeBranch) {
  std::vector<std::string> j;  // outlives the world, which reports destroys into it
  World w;
  GameObject& off = w.createObject("off");
  off.setActive(false);
  GameObject& branch = w.createObject("branch");
  GameObject& leaf = w.createObject("leaf", &branch.transform());
  leaf.addComponent<Probe>(&j, "leaf");
  // Uses up the one-time start, so that the later frames list only the recurring hooks.
  w.frame(0.02f);
  j.clear();

  // Neither branch nor leaf had its own switch touched. The new parent alone turns the branch off,
  // and that reaches the component two levels down during the call.
  branch.transform().setParent(&off.transform());
  EXPECT_FALSE(branch.activeInHierarchy());
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_EQ(j, (std::vector<std::string>{"leaf:disable"}));
  w.frame(0.02f);
  EXPECT_EQ(j, (std::vector<std::string>{"leaf:disable"}));  // no hooks while the branch is off

  // Switching the old grandparent on from above reaches the leaf through two levels.
  j.clear();
  GameObject& top = w.createObject("top");
  off.transform().setParent(&top.transform());
  // With top switched off first, turning its child on changes nothing in effect: leaf still has an
  // inactive ancestor and must hear nothing.
  top.setActive(false);
  off.setActive(true);
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_TRUE(j.empty());
  top.setActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());
  // Only enable is repeated; awake belongs to the first activation.
  EXPECT_EQ(j, (std::vector<std::string>{"leaf:enable"}));
  j.clear();
  w.frame(0.02f);
  EXPECT_EQ(j, (std::vector<std::string>{"leaf:fixed", "leaf:update", "leaf:late"}));

  // A destroyed child leaves its parent's list; its lone sibling stays.
  GameObject& sibling = w.createObject("sibling", &branch.transform());
  w.destroy(leaf);
  w.frame(0.02f);
  ASSERT_EQ(branch.transform().childCount(), 1u);
  EXPECT_EQ(branch.transform().child(0), &sibling.transform());
}

TEST(Objects, HooksRunInRegistrationOrderWhateverEachTypeOverrides) {
  // Overrides a single hook, so it must show up in the update pass and leave no gap or entry in
  // the others.
  struct OnlyUpdate : Behaviour {
    std::vector<std::string>* journal;
    std::string id;
    OnlyUpdate(std::vector<std::string>* j, std::string i) : journal(j), id(std::move(i)) {}
    void update() override { journal->push_back(id + ":update"); }
  };
  std::vector<std::string> j;  // outlives the world, which reports destroys into it
  World w;
  GameObject& a = w.createObject("a");
  a.addComponent<Probe>(&j, "p1");
  a.addComponent<Other>();
  GameObject& b = w.createObject("b");
  b.addComponent<OnlyUpdate>(&j, "u");
  // Added to the first object after the second object got its component. Its place behind "u"
  // below shows that order follows the adding of components, not their grouping by object.
  auto* p2 = a.addComponent<Probe>(&j, "p2");
  w.frame(0.02f);
  j.clear();
  w.frame(0.02f);
  // Each pass runs over all components before the next begins, so hooks are grouped by kind and
  // not by component.
  EXPECT_EQ(j, (std::vector<std::string>{"p1:fixed", "p2:fixed", "p1:update", "u:update", "p2:update", "p1:late",
                                         "p2:late"}));
  // One component destroyed alone drops out at once; the others keep their order.
  w.destroy(*p2);
  // In this frame p2 still gets its last hooks and is torn down, so the journal is cleared once
  // more before the order is checked.
  w.frame(0.02f);
  j.clear();
  w.frame(0.02f);
  EXPECT_EQ(j, (std::vector<std::string>{"p1:fixed", "p1:update", "u:update", "p1:late"}));
}

TEST(Objects, WideSceneUnloadsEveryObjectAndEachHookOnce) {
  std::vector<std::string> j;  // outlives the world, which reports destroys into it
  World w;
  World::registerScene("Wide", [&](World& wd) {
    GameObject& root = wd.createObject("root");
    for (int i = 0; i < 3; ++i) {
      GameObject& c = wd.createObject("c" + std::to_string(i), &root.transform());
      c.addComponent<Probe>(&j, "c" + std::to_string(i));
      wd.createObject("g", &c.transform()).addComponent<Probe>(&j, "g" + std::to_string(i));
    }
  });
  World::registerScene("Nothing", [](World&) {});
  ASSERT_TRUE(w.loadSceneNow("Wide"));
  // One root, three children and three grandchildren.
  EXPECT_EQ(w.objectCount(), 7u);
  // Drops the awake and enable entries from building the scene, leaving only the teardown to
  // compare.
  j.clear();
  ASSERT_TRUE(w.loadSceneNow("Nothing"));
  EXPECT_EQ(w.objectCount(), 0u);
  // Depth first, children before their parent, each torn down exactly once.
  EXPECT_EQ(j, (std::vector<std::string>{"g0:disable", "g0:destroy", "c0:disable", "c0:destroy", "g1:disable",
                                         "g1:destroy", "c1:disable", "c1:destroy", "g2:disable", "g2:destroy",
                                         "c2:disable", "c2:destroy"}));
  w.frame(0.02f);
  // Six probes with two hooks each make 12. The extra frame must add nothing, which would show a
  // second teardown or a leftover component. The root carries no probe and so does not appear.
  EXPECT_EQ(j.size(), 12u);
}
