// One physics step of a level-sized world: 200 bodies, 400 colliders, triggers dispatched to behaviours.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/physics/Physics2D.h"

using namespace hq;

namespace {

constexpr int kLanes = 16;       // walker lanes: ground box, two end markers
constexpr int kYards = 4;        // where the dormant bodies rest
constexpr int kWalkers = 60;     // awake dynamic bodies, each with a feet trigger
constexpr int kPlatforms = 20;   // kinematic, each with a top trigger
constexpr int kSleepers = 120;   // dynamic, asleep
constexpr int kCoins = 68;       // static triggers along the lanes
constexpr int kWalkerLayer = 8;  // walkers pass through each other

// Walks at a constant speed and turns at the lane's end markers, as ground enemies do.
struct Walker : Behaviour {
  float speed = 3;
  Rigidbody2D* rb = nullptr;
  int feet = 0;
  void awake() override { rb = getComponent<Rigidbody2D>(); }
  void fixedUpdate() override { rb->setVelocity({speed, rb->velocity().y}); }
  void onTriggerEnter2D(Collider2D& other) override {
    const float ahead = other.gameObject().transform().position().x - transform().position().x;
    if (other.gameObject().tag == "EnemyObstacle" && ahead * speed > 0) speed = -speed;
    if (other.gameObject().tag == "Physics") ++feet;
  }
  void onTriggerExit2D(Collider2D& other) override {
    if (other.gameObject().tag == "Physics") --feet;
  }
};

// Rises and sinks between two heights.
struct Platform : Behaviour {
  float low = 20, high = 24, speed = 2;
  Rigidbody2D* rb = nullptr;
  void awake() override { rb = getComponent<Rigidbody2D>(); }
  void fixedUpdate() override {
    const float y = transform().position().y;
    if ((speed > 0 && y >= high) || (speed < 0 && y <= low)) speed = -speed;
    rb->setVelocity({0, speed});
  }
};

struct Level {
  std::unique_ptr<World> world;
  PhysicsSystem* physics = nullptr;
  int bodies = 0, colliders = 0;
};

GameObject& staticBox(World& w, const char* name, const char* tag, Vec2 p, Vec2 size, bool trigger, int& colliders) {
  GameObject& o = w.createObject(name);
  o.tag = tag;
  o.transform().setPosition({p.x, p.y, 0});
  o.addComponent<BoxCollider2D>(size)->setTrigger(trigger);
  ++colliders;
  return o;
}

Level build(bool moving) {
  Level L;
  L.world = std::make_unique<World>();
  World& w = *L.world;
  L.physics = &PhysicsSystem::install(w);
  L.physics->ignoreLayerCollision(kWalkerLayer, kWalkerLayer);
  int& n = L.colliders;
  // Ground lanes 12 wide, 14 apart, with turn-around markers just past both ends.
  for (int i = 0; i < kLanes; ++i) {
    const float cx = i * 14.f;
    staticBox(w, "ground", "Physics", {cx, -0.5f}, {12, 1}, false, n);
    staticBox(w, "marker", "EnemyObstacle", {cx - 6.5f, 0.5f}, {0.5f, 0.5f}, true, n);
    staticBox(w, "marker", "EnemyObstacle", {cx + 6.5f, 0.5f}, {0.5f, 0.5f}, true, n);
  }
  for (int i = 0; i < kCoins; ++i) {
    const int lane = i % kLanes;
    staticBox(w, "coin", "Coin", {lane * 14.f - 4.5f + 3.f * (i / kLanes), 0.8f}, {0.5f, 0.5f}, true, n);
  }
  // Walkers with a feet trigger on a child, as the player and the enemies carry.
  for (int i = 0; i < kWalkers; ++i) {
    const int lane = i % kLanes, slot = i / kLanes;
    GameObject& o = w.createObject("walker");
    o.tag = "Enemy";
    o.layer = kWalkerLayer;
    o.transform().setPosition({lane * 14.f - 4.f + 2.5f * slot, 0.51f, 0});
    auto* rb = o.addComponent<Rigidbody2D>();
    rb->setFreezeRotation(true);
    o.addComponent<BoxCollider2D>(Vec2{1, 1});
    o.addComponent<Walker>()->speed = moving ? ((i % 2) ? 3.f : -3.f) : 0.f;
    GameObject& feet = w.createObject("feet", &o.transform());
    feet.layer = kWalkerLayer;
    feet.transform().setLocalPosition({0, -0.5f, 0});
    feet.addComponent<BoxCollider2D>(Vec2{0.8f, 0.2f})->setTrigger(true);
    ++L.bodies;
    n += 2;
  }
  // Kinematic platforms in the sky with a trigger area on top.
  for (int i = 0; i < kPlatforms; ++i) {
    GameObject& o = w.createObject("platform");
    o.tag = "Physics";
    o.transform().setPosition({i * 11.f, 20.f + 0.2f * i, 0});
    o.addComponent<Rigidbody2D>()->setKinematic(true);
    o.addComponent<BoxCollider2D>(Vec2{3, 0.5f});
    o.addComponent<Platform>()->speed = moving ? 2.f : 0.f;
    GameObject& top = w.createObject("platformTop", &o.transform());
    top.transform().setLocalPosition({0, 0.35f, 0});
    top.addComponent<BoxCollider2D>(Vec2{3, 0.2f})->setTrigger(true);
    ++L.bodies;
    n += 2;
  }
  // Yards of dormant bodies, resting in a row, far from everything else.
  for (int y = 0; y < kYards; ++y)
    staticBox(w, "yard", "Physics", {kLanes * 14.f + 40.f + 40.f * y, -0.5f}, {36, 1}, false, n);
  for (int i = 0; i < kSleepers; ++i) {
    const int yard = i % kYards, slot = i / kYards;
    GameObject& o = w.createObject("sleeper");
    o.tag = "Enemy";
    o.transform().setPosition({kLanes * 14.f + 40.f + 40.f * yard - 17.f + 1.1f * slot, 0.5f, 0});
    o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>(Vec2{0.9f, 1});
    ++L.bodies;
    ++n;
  }
  // Let the dormant bodies settle and fall asleep, the walkers reach their stride.
  for (int f = 0; f < 200; ++f) w.frame(Time::fixedDeltaTime);
  return L;
}

void BM_PhysicsStep(benchmark::State& state) {
  Level L = build(state.range(0) != 0);
  for (auto _ : state) L.world->frame(Time::fixedDeltaTime);  // exactly one physics step per frame
  const PhysicsStats& s = L.physics->stats();
  state.counters["bodies"] = L.bodies;
  state.counters["colliders"] = L.colliders;
  state.counters["awake"] = s.awakeBodies;
  state.counters["triggerPairs"] = s.triggerPairs;
  state.counters["triggerQueries"] = s.triggerQueries;
  state.counters["contacts"] = s.contacts;
}
// 1: the level in motion (60 walkers, 20 platforms awake); 0: the same world with every body at rest.
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
