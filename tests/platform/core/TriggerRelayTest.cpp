#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../physics/PhysicsScene.h"
#include "platform/core/TriggerRelay.h"

using namespace hq;
using namespace hq::test;

namespace {

// Takes relayed contacts through plain member functions and journals them.
struct Owner : Behaviour {
  std::vector<std::string> got;
  void entered(Collider2D& c) { got.push_back("enter:" + c.gameObject().name); }
  void stayed(Collider2D& c) { got.push_back("stay:" + c.gameObject().name); }
  void left(Collider2D& c) { got.push_back("exit:" + c.gameObject().name); }
};

using FullRelay = TriggerRelayTo<Owner, &Owner::entered, &Owner::stayed, &Owner::left>;
using EnterOnly = TriggerRelayTo<Owner, &Owner::entered>;

}  // namespace

// A head rising through the trigger under a block: the block hears the whole contact, in order.
TEST(TriggerRelay, OwnerHearsEnterStaysAndExitInOrder) {
  World w;
  GameObject& block = w.createObject("block");
  block.transform().setPosition({0, 3, 0});
  Thing under = makeThing(w, "under", {0, 3}, {1, 0.5f}, nullptr, true, &block.transform());
  under.object->addComponent<FullRelay>();
  // Added after the relay, as the templates do.
  auto* owner = block.addComponent<Owner>();
  Thing head = makeThing(w, "head", {0, 0}, {0.5f, 0.5f}, &kKinematic);
  run(w, 1);
  head.body->setVelocity({0, 4});
  run(w, 120);  // 2 s: from y 0 to 8, through the box at 3

  const std::vector<std::string>& g = owner->got;
  ASSERT_GE(g.size(), 3u);
  EXPECT_EQ(g.front(), "enter:head");
  EXPECT_EQ(g.back(), "exit:head");
  for (size_t i = 1; i + 1 < g.size(); ++i) EXPECT_EQ(g[i], "stay:head") << i;
  // The relay passes on exactly what its own object heard.
  EXPECT_EQ(under.journal->count("enter:head"), 1);
  EXPECT_EQ(under.journal->count("exit:head"), 1);
  EXPECT_EQ(static_cast<int>(g.size()) - 2, under.journal->stayCount("head"));
}

// Who receives: the named object, else the transform's parent; a named object that is gone takes
// nothing and does not hand over to the transform's parent.
TEST(TriggerRelay, DeliversToTheNamedTargetElseTheTransformParent) {
  enum class Name { None, Other, OtherGone };
  struct Case {
    const char* what;
    bool childOfHolder;
    Name name;
    int holderHears, otherHears;
  };
  const Case cases[] = {
      {"transform parent", true, Name::None, 1, 0},
      {"named target wins", true, Name::Other, 0, 1},
      {"named target gone", true, Name::OtherGone, 0, 0},
      {"no parent at all", false, Name::None, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    GameObject& holder = w.createObject("holder");
    auto* holderOwner = holder.addComponent<Owner>();
    GameObject& other = w.createObject("other");
    auto* otherOwner = other.addComponent<Owner>();
    GameObject& child = w.createObject("child", c.childOfHolder ? &holder.transform() : nullptr);
    auto* relay = child.addComponent<EnterOnly>();
    if (c.name != Name::None) relay->parent = Ref<GameObject>(&other);
    if (c.name == Name::OtherGone) {
      w.destroy(other);
      run(w, 1);
    }
    Thing toucher = makeThing(w, "toucher", {5, 5}, {1, 1}, nullptr);
    relay->onTriggerEnter2D(*toucher.box);
    EXPECT_EQ(static_cast<int>(holderOwner->got.size()), c.holderHears);
    if (c.name != Name::OtherGone) {  // a destroyed owner cannot be asked
      EXPECT_EQ(static_cast<int>(otherOwner->got.size()), c.otherHears);
    }
  }
}

// A kind given as nullptr is passed on to nobody.
TEST(TriggerRelay, KindsWithoutAFunctionStopAtTheRelay) {
  World w;
  GameObject& block = w.createObject("block");
  auto* owner = block.addComponent<Owner>();
  auto* relay = w.createObject("child", &block.transform()).addComponent<EnterOnly>();
  Thing toucher = makeThing(w, "toucher", {5, 5}, {1, 1}, nullptr);
  relay->onTriggerStay2D(*toucher.box);
  relay->onTriggerExit2D(*toucher.box);
  relay->onTriggerEnter2D(*toucher.box);
  EXPECT_EQ(owner->got, std::vector<std::string>{"enter:toucher"});
}
