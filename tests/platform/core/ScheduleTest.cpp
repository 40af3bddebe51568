/*
 * Covers work that is spread over time: named steps fired by invoke or sendMessage, coroutine
 * sequences, and the fixed physics step. Time moves only when a test calls frame, at sixty frames
 * per second, so due times are expressed as frame counts. Setting the time scale to zero or a half
 * separates the scaled clock from the real one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace hq;

namespace {

constexpr float kFrame = 1 / 60.f;

void run(World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.frame(kFrame);
}

struct Counter : Behaviour {
  int ticks = 0;
  std::vector<int> args;
  void awake() override {
    // Steps are registered per behaviour in awake, so they exist by the time addComponent returns
    // on an active object and invoke can be called right after. The lambdas capture this and are
    // valid only as long as the behaviour.
    step("Tick", [this] { ++ticks; });
    step("Take", [this](const StepArg& a) { args.push_back(argInt(a, -1)); });
  }
};

}  // namespace

TEST(NamedSteps, InvokeOnceAfterScaledDelay) {
  World w;
  auto* c = w.createObject("c").addComponent<Counter>();
  c->invoke("Tick", 0.5f);
  EXPECT_TRUE(c->isInvoking("Tick"));
  run(w, 29);  // 0.483 s
  EXPECT_EQ(c->ticks, 0);
  // Now at 31 frames, or 0.517 s. The check jumps over frame 30, where rounding in the summed
  // frame times would decide whether the step is due.
  run(w, 2);
  EXPECT_EQ(c->ticks, 1);
  EXPECT_FALSE(c->isInvoking("Tick"));
  run(w, 60);
  EXPECT_EQ(c->ticks, 1);
}

TEST(NamedSteps, RepeatingStopsWhenCancelledAndFreezesAtTimeScaleZero) {
  World w;
  auto* c = w.createObject("c").addComponent<Counter>();
  c->invokeRepeating("Tick", 0.f, 0.25f);
  run(w, 60);  // t = 1.0: fired at 0, .25, .5, .75, 1.0
  EXPECT_EQ(c->ticks, 5);
  Time::setTimeScale(0);
  // Two real seconds with no scaled time: the repetition stays registered but must not fire, nor
  // build up a backlog.
  run(w, 120);
  EXPECT_EQ(c->ticks, 5);
  Time::setTimeScale(1);
  c->cancelInvoke("Tick");
  // Time runs again for a whole second, so only the cancel keeps the count at five.
  run(w, 60);
  EXPECT_EQ(c->ticks, 5);
}

TEST(NamedSteps, CancelOnlyTouchesTheCallersOwnSteps) {
  World w;
  GameObject& o = w.createObject("o");
  auto* a = o.addComponent<Counter>();
  auto* b = o.addComponent<Counter>();
  a->invoke("Tick", 0.1f);
  b->invoke("Tick", 0.1f);
  // Without a name this drops everything the caller has pending. The neighbour shares the object,
  // the type and the step name, so the owner must be part of what is matched.
  a->cancelInvoke();
  EXPECT_FALSE(a->isInvoking());
  EXPECT_TRUE(b->isInvoking("Tick"));
  run(w, 10);
  EXPECT_EQ(a->ticks, 0);
  EXPECT_EQ(b->ticks, 1);
}

TEST(NamedSteps, SendMessageReachesEveryBehaviourWithTheStep) {
  World w;
  GameObject& o = w.createObject("o");
  auto* a = o.addComponent<Counter>();
  auto* b = o.addComponent<Counter>();
  o.sendMessage("Take", 7);
  // A message that no behaviour has registered is ignored; the argument lists below stay as they
  // were.
  o.sendMessage("NoSuchStep");
  EXPECT_EQ(a->args, std::vector<int>{7});
  EXPECT_EQ(b->args, std::vector<int>{7});
}

TEST(NamedSteps, InvocationsDieWithTheirObject) {
  // The tally lives outside the world so it can still be read once the behaviour is gone.
  struct Tally : Behaviour {
    int* ticks;
    explicit Tally(int* t) : ticks(t) {}
    void awake() override {
      step("Tick", [this] { ++*ticks; });
    }
  };
  int doomedTicks = 0, survivorTicks = 0;
  World w;
  GameObject& o = w.createObject("o");
  // Held by Ref because it is asked for again after the object has been destroyed.
  Ref<Behaviour> doomed(o.addComponent<Tally>(&doomedTicks));
  doomed->invokeRepeating("Tick", 0.f, 0.1f);
  auto* survivor = w.createObject("survivor").addComponent<Tally>(&survivorTicks);
  survivor->invokeRepeating("Tick", 0.f, 0.1f);
  run(w, 15);  // t = 0.25: fired at 0, .1, .2
  ASSERT_EQ(doomedTicks, 3);
  // The object lives until the end of the next frame, at 0.267 s. Its next tick would be due at
  // 0.3, so no fourth one slips in.
  w.destroy(o);
  run(w, 30);  // must not touch freed memory either (the sanitizer build checks)
  EXPECT_FALSE(doomed);
  EXPECT_EQ(doomedTicks, 3);
  EXPECT_EQ(survivorTicks, 8);  // the other object's invocation kept its rhythm: .3 … .7
  EXPECT_TRUE(survivor->isInvoking("Tick"));
}

namespace {

// Each member function is a coroutine that leaves a mark after a wait, so the order of marks shows
// when it was resumed.
struct Scripted : Behaviour {
  std::vector<std::string> marks;
  Sequence scaled() {
    marks.push_back("begin");
    co_await wait(0.5f);
    marks.push_back("after-wait");
    co_await nextFrame();
    marks.push_back("next-frame");
  }
  Sequence real() {
    co_await waitRealtime(0.5f);
    marks.push_back("real");
  }
  Sequence child() {
    co_await wait(0.1f);
    marks.push_back("child");
  }
  Sequence parent() {
    // Waiting on another sequence holds the parent until the child has run to its end, so the
    // marks must come out child first.
    co_await child();
    marks.push_back("parent");
  }
  Sequence eof() {
    co_await endOfFrame();
    marks.push_back("eof@" + std::to_string(Time::frameCount()));
  }
};

}  // namespace

TEST(Sequences, ScaledWaitsFreezeButRealtimeWaitsRun) {
  World w;
  auto* s = w.createObject("s").addComponent<Scripted>();
  s->startSequence(s->scaled());
  s->startSequence(s->real());
  EXPECT_EQ(s->marks, std::vector<std::string>{"begin"});  // runs to its first wait at once
  Time::setTimeScale(0);
  // Forty frames are 0.667 s of real time, enough for the real wait of 0.5 s, while the scaled
  // wait has not advanced at all.
  run(w, 40);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"begin", "real"}));
  Time::setTimeScale(1);
  run(w, 30);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"begin", "real", "after-wait"}));
  // nextFrame has to hold the sequence for one more frame even though its earlier wait ended
  // during the last one.
  run(w, 1);
  EXPECT_EQ(s->marks.back(), "next-frame");
  // Sequences that reach their end are removed from the count.
  EXPECT_EQ(w.runningSequences(), 0u);
}

TEST(Sequences, ChildSequencesAndEndOfFrame) {
  World w;
  auto* s = w.createObject("s").addComponent<Scripted>();
  s->startSequence(s->parent());
  // Five frames are 0.083 s, still inside the child's wait of 0.1 s; three more make 0.133 s.
  run(w, 5);
  EXPECT_TRUE(s->marks.empty());
  run(w, 3);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"child", "parent"}));
  s->marks.clear();
  run(w, 1);
  const long long f = Time::frameCount();
  s->startSequence(s->eof());
  run(w, 1);
  // The sequence was started between two frames, so the end it waits for is that of the coming
  // frame, numbered one higher than f.
  EXPECT_EQ(s->marks, std::vector<std::string>{"eof@" + std::to_string(f + 1)});
}

TEST(Sequences, StopByNameAndEndWithDeactivation) {
  World w;
  GameObject& o = w.createObject("s");
  auto* s = o.addComponent<Scripted>();
  // The name passed here is what stopSequence matches. The first part has already run by the time
  // startSequence returns, so "begin" stays in the list after the stop.
  s->startSequence(s->scaled(), "Walk");
  s->stopSequence("Walk");
  run(w, 60);
  EXPECT_EQ(s->marks, std::vector<std::string>{"begin"});
  s->startSequence(s->real());
  o.setActive(false);
  run(w, 60);
  // Deactivation ends a sequence and does not pause it: a further second of active time still
  // brings no "real" mark.
  o.setActive(true);
  run(w, 60);
  EXPECT_EQ(s->marks, std::vector<std::string>{"begin"});
  EXPECT_EQ(w.runningSequences(), 0u);
}

TEST(FixedSteps, FiftyStepsPerSecondAtSixtyFramesAndNoneWhenFrozen) {
  World w;
  struct Steps : Behaviour {
    int n = 0;
    void fixedUpdate() override {
      ++n;
      // Inside a fixed step deltaTime reads as the step length and not as the frame's 1/60 s.
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
  };
  auto* s = w.createObject("s").addComponent<Steps>();
  run(w, 60);
  // One second divided by 0.02 s is 50, so on some of the 60 frames no step runs.
  EXPECT_EQ(s->n, 50);
  Time::setTimeScale(0);
  run(w, 60);
  EXPECT_EQ(s->n, 50);
  Time::setTimeScale(0.5f);
  run(w, 60);
  // Sixty frames at half speed are 0.5 s of scaled time, which adds 25 steps.
  EXPECT_EQ(s->n, 75);
  EXPECT_NEAR(Time::realtime(), 3.0, 1e-4);
  // The scaled clock gained 1, 0 and 0.5 s over the three runs, while the real clock gained a
  // second in each.
  EXPECT_NEAR(Time::time(), 1.5, 1e-4);
}
