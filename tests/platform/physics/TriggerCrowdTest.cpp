// A crowd of movers meets the same shapes however many still shapes lie far away: the trigger pass may
// find its pairs by sweeping or by asking the broad phase, and both must read alike.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "PhysicsScene.h"

using namespace hq;
using namespace hq::test;

namespace {

constexpr int kMovers = 12;
constexpr int kPosts = 8;
constexpr int kFarBoxes = 300;  // enough still shapes that the askers are a small share of them
constexpr int kFrames = 150;

// Every contact every shape got, with the step it came in, and its stays.
std::string crowdJournal(bool staticTriggers, bool farAway) {
  World w;
  PhysicsSystem::install(w).setGravity({0, 0});
  std::vector<Thing> things;
  for (int i = 0; i < kPosts; ++i)  // a row of posts, every other one a trigger when asked for
    things.push_back(staticBox(w, "post" + std::to_string(i), {2.5f * static_cast<float>(i), 0}, {1, 1},
                               staticTriggers && i % 2 == 0));
  for (int i = 0; i < kMovers; ++i) {
    // Movers cross the row and one another at different speeds and heights, some turning, half triggers.
    const float fi = static_cast<float>(i);
    Thing t = body(w, "mover" + std::to_string(i), {-3 + 0.7f * fi, -1.2f + 0.2f * fi}, {0.8f, 0.6f},
                   BodyType::Kinematic, i % 2 == 1);
    t.body->setVelocity({2.f + 0.37f * fi, (i % 3 - 1) * 0.4f});
    if (i % 4 == 0) t.body->setAngularVelocity(45.f * fi);
    things.push_back(t);
  }
  // Two boxes exactly abutting a post's sides: within the skin, so they touch it.
  things.push_back(body(w, "leftEdge", {-1, 0}, {1, 1}, BodyType::Kinematic, true));
  things.push_back(body(w, "rightEdge", {3.5f, 0}, {1, 1}, BodyType::Kinematic, true));
  if (farAway)
    for (int i = 0; i < kFarBoxes; ++i) staticBox(w, "far" + std::to_string(i), {static_cast<float>(i), -50}, {1, 1});
  run(w, kFrames);
  std::ostringstream out;
  for (const Thing& t : things) {
    out << t.object->name << ":";
    for (const std::string& e : t.journal->events) out << " " << e;
    for (const auto& [name, n] : t.journal->stays) out << " stay:" << name << "x" << n;
    for (const auto& [name, step] : t.journal->enterStep) out << " in:" << name << "@" << step;
    for (const auto& [name, step] : t.journal->exitStep) out << " out:" << name << "@" << step;
    out << "\n";
  }
  return out.str();
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(TriggerCrowd, FarStillShapesChangeNothingAMoverMeets) {
  for (const bool staticTriggers : {false, true}) {
    const std::string near = crowdJournal(staticTriggers, false);
    const std::string withFar = crowdJournal(staticTriggers, true);
    EXPECT_EQ(near, withFar) << "static triggers: " << staticTriggers;
    // The scene is busy: movers pass posts and each other, entering and leaving many times.
    EXPECT_GT(occurrences(near, "enter:post"), kMovers) << near;
    EXPECT_GT(occurrences(near, "enter:mover"), kMovers) << near;
    EXPECT_GT(occurrences(near, "exit:post"), kMovers) << near;
    EXPECT_NE(near.find("leftEdge: enter:post0"), std::string::npos) << near;
    EXPECT_NE(near.find("rightEdge: enter:post1"), std::string::npos) << near;
  }
}

TEST(TriggerCrowd, AHundredsStrongMeetingIsToldInCreationOrder) {
  constexpr int kBoxes = 300;  // ids past one byte, so the order is kept across every digit of a key
  World w;
  std::vector<GameObject*> boxes;
  for (int i = 0; i < kBoxes; ++i) {
    // Scattered along x against creation order, all inside the sweeper's reach once it arrives.
    const float x = 20 + 0.05f * static_cast<float>((i * 37) % kBoxes);
    boxes.push_back(staticBox(w, "box" + std::to_string(i), {x, 0}, {0.5f, 0.5f}).object);
  }
  Thing sweeper = body(w, "sweeper", {0, 0}, {1, 1}, BodyType::Kinematic, true);
  run(w, 2);
  ASSERT_TRUE(sweeper.journal->events.empty());
  sweeper.object->transform().setPosition({27.5f, 0, 0});  // a teleport over the whole crowd, 16 units wide
  sweeper.box->transform().setLocalScale({17, 1, 1});
  run(w, 2);
  std::vector<std::string> want;
  for (GameObject* b : boxes) want.push_back("enter:" + b->name);
  EXPECT_EQ(sweeper.journal->events, want);
}
