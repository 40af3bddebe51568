#pragma once
// Small builders and a contact journal shared by the physics tests.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/Physics2D.h"

namespace hq::test {

constexpr float kFrame = 1 / 60.f;
constexpr float kStep = Time::fixedDeltaTime;

inline void run(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.frame(kFrame);
}

// Index of the physics step being run (1 for the first), read inside physics hooks.
inline int stepIndex() { return static_cast<int>(std::lround(Time::time() / kStep)); }

// Records the contact hooks an object receives.
struct Journal : Behaviour {
  std::vector<std::string> events;   // "enter:<other object>", "exit:...", "hit:..."
  std::map<std::string, int> stays;  // stays per other object
  std::map<std::string, int> enterStep, exitStep;
  Collision2D lastHit;
  int fixedSteps = 0;

  void fixedUpdate() override { ++fixedSteps; }
  void onTriggerEnter2D(Collider2D& o) override {
    events.push_back("enter:" + o.gameObject().name);
    enterStep[o.gameObject().name] = stepIndex();
  }
  void onTriggerStay2D(Collider2D& o) override { ++stays[o.gameObject().name]; }
  void onTriggerExit2D(Collider2D& o) override {
    events.push_back("exit:" + o.gameObject().name);
    exitStep[o.gameObject().name] = stepIndex();
  }
  void onCollisionEnter2D(const Collision2D& c) override {
    events.push_back("hit:" + c.gameObject->name);
    lastHit = c;
  }
  int count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
  int stayCount(const std::string& other) const {
    auto it = stays.find(other);
    return it == stays.end() ? 0 : it->second;
  }
};

// A box with a collider and a journal; a body unless `type` is null.
struct Thing {
  GameObject* object;
  Rigidbody2D* body;
  BoxCollider2D* box;
  Journal* journal;
};

inline Thing makeThing(World& w, const std::string& name, Vec2 pos, Vec2 size, const BodyType* type,
                       bool trigger = false, Transform* parent = nullptr) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setPosition({pos.x, pos.y, 0});
  Rigidbody2D* rb = nullptr;
  if (type) {
    rb = o.addComponent<Rigidbody2D>();
    rb->setBodyType(*type);
  }
  auto* box = o.addComponent<BoxCollider2D>(size);
  box->setTrigger(trigger);
  auto* j = o.addComponent<Journal>();
  return {&o, rb, box, j};
}

inline constexpr BodyType kDynamic = BodyType::Dynamic;
inline constexpr BodyType kKinematic = BodyType::Kinematic;
inline constexpr BodyType kStaticBody = BodyType::Static;

inline Thing staticBox(World& w, const std::string& name, Vec2 pos, Vec2 size, bool trigger = false) {
  return makeThing(w, name, pos, size, nullptr, trigger);
}
inline Thing body(World& w, const std::string& name, Vec2 pos, Vec2 size, BodyType type, bool trigger = false) {
  return makeThing(w, name, pos, size, &type, trigger);
}

// Ground whose top surface is at y = 0.
inline Thing ground(World& w, float width = 40, float x = 0) { return staticBox(w, "ground", {x, -0.5f}, {width, 1}); }

inline Vec2 pos2(const GameObject& o) { return o.transform().position().xy(); }

}  // namespace hq::test
