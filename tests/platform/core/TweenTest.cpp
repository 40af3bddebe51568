/*
 * Checks the easing curves and the tweens that a World runs on its objects. A test starts a tween
 * through w.tweens(), advances frames of 1/60 s, then reads the transform, the tint or the
 * recorded steps. Frame counts are chosen to fall inside a delay or leg, or a little past its end,
 * where the exact final value is expected.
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

// Holds a colour and nothing else, so a test can read back exactly what a tween wrote through the
// Tintable interface.
struct Paint : Component, Tintable {
  Color c;
  Color tint() const override { return c; }
  void setTint(Color v) override { c = v; }
};

// Receives the start and completion steps that tweens send by name to the behaviours on their
// target.
struct Listener : Behaviour {
  std::vector<std::string> got;
  void awake() override {
    step("Done", [this](const StepArg& a) { got.push_back("Done:" + std::to_string(argInt(a))); });
    step("Began", [this] { got.push_back("Began"); });
  }
};

}  // namespace

TEST(Easing, NamesRoundTripAndEndpointsHold) {
  for (const char* n : {"linear", "easeOutCubic", "easeInOutExpo", "easeOutBounce", "easeInBack", "spring"}) {
    auto e = easeByName(n);
    ASSERT_TRUE(e.has_value()) << n;
    EXPECT_EQ(easeName(*e), n);
    EXPECT_NEAR(evaluateEase(*e, 0), 0, 1e-5) << n;
    EXPECT_NEAR(evaluateEase(*e, 1), 1, 1e-5) << n;
  }
  // Lookup ignores case, while easeName gives back the one spelling used in the list above.
  EXPECT_TRUE(easeByName("EASEOUTCUBIC").has_value());
  EXPECT_FALSE(easeByName("wobble").has_value());
  // Cubic ease-out is 1 - (1 - t)^3, so the midpoint is 1 - 0.125 = 0.875.
  EXPECT_NEAR(evaluateEase(Ease::EaseOutCubic, 0.5f), 0.875f, 1e-5);
  EXPECT_NEAR(evaluateEase(Ease::EaseInOutExpo, 0.5f), 0.5f, 1e-5);
}

TEST(Tweens, MoveOneCoordinateWithDelayThenCompletionStepWithArgument) {
  World w;
  GameObject& o = w.createObject("o");
  auto* l = o.addComponent<Listener>();
  o.transform().setPosition({1, 2, 3});
  TweenParams p;
  p.ease = Ease::Linear;
  p.delay = 0.5f;
  p.onStart = "Began";
  p.onComplete = "Done";
  p.onCompleteArg = 42;
  w.tweens().moveY(o, 12, 1.f, p);
  // At 0.483 s the delay is still running: no movement, and the start step has not been sent
  // either.
  run(w, 29);
  EXPECT_FLOAT_EQ(o.transform().position().y, 2);
  EXPECT_TRUE(l->got.empty());
  run(w, 31);  // halfway through the move
  // One second in total is half a second into the move, so y is halfway from 2 to 12. One frame
  // moves it by 0.167, so the tolerance forgives a frame of drift.
  EXPECT_NEAR(o.transform().position().y, 7, 0.2);
  EXPECT_EQ(o.transform().position().x, 1);
  EXPECT_EQ(l->got, std::vector<std::string>{"Began"});
  // At 91 frames the 1.5 s of delay and move are over, and y must equal the target exactly and not
  // just come near it.
  run(w, 31);
  EXPECT_FLOAT_EQ(o.transform().position().y, 12);
  EXPECT_EQ(l->got, (std::vector<std::string>{"Began", "Done:42"}));
  EXPECT_FALSE(w.tweens().isTweening(o));
}

TEST(Tweens, RealtimeTweensRunWhileFrozen) {
  World w;
  GameObject& a = w.createObject("a");
  GameObject& b = w.createObject("b");
  TweenParams real;
  real.realtime = true;
  real.ease = Ease::Linear;
  w.tweens().moveX(a, 10, 0.5f, real);
  TweenParams scaled;
  scaled.ease = Ease::Linear;
  w.tweens().moveX(b, 10, 0.5f, scaled);
  Time::setTimeScale(0);
  // Forty frames are 0.667 s in real time, past the 0.5 s duration, but no scaled time passes for
  // the second tween.
  run(w, 40);
  EXPECT_FLOAT_EQ(a.transform().position().x, 10);
  EXPECT_FLOAT_EQ(b.transform().position().x, 0);
}

TEST(Tweens, PingPongLoopsAlongAPathAndStopsOnRequest) {
  World w;
  GameObject& o = w.createObject("o");
  TweenParams p;
  p.ease = Ease::Linear;
  p.loop = LoopMode::PingPong;
  // No loop count is given, so the tween goes back and forth until stop is called.
  w.tweens().path(o, {{0, 0, 0}, {0, 1, 0}}, 0.5f, p);
  run(w, 30);  // one leg: at the far end
  EXPECT_NEAR(o.transform().position().y, 1, 0.05);
  run(w, 30);  // back again
  EXPECT_NEAR(o.transform().position().y, 0, 0.05);
  w.tweens().stop(o);
  // A tween still alive would be halfway along the path by now. The object stays where stop left
  // it.
  run(w, 15);
  EXPECT_NEAR(o.transform().position().y, 0, 0.05);
  EXPECT_EQ(w.tweens().count(), 0u);
}

TEST(Tweens, PathPassesThroughEveryPoint) {
  const std::vector<Vec3> pts{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  for (size_t i = 0; i < pts.size(); ++i) {
    // Four points span three segments, so i / 3 is the parameter at which the curve reaches point
    // i.
    const Vec3 p = catmullRomPath(pts, static_cast<float>(i) / 3.f);
    EXPECT_NEAR(p.x, pts[i].x, 1e-4);
    EXPECT_NEAR(p.y, pts[i].y, 1e-4);
  }
}

TEST(Tweens, AlphaColourScaleAndValue) {
  World w;
  GameObject& o = w.createObject("o");
  auto* paint = o.addComponent<Paint>();
  // Its tint must follow the parent's alpha, which shows that the tween reaches down the
  // hierarchy.
  GameObject& child = w.createObject("child", &o.transform());
  auto* childPaint = child.addComponent<Paint>();
  TweenParams lin;
  lin.ease = Ease::Linear;
  w.tweens().alpha(o, 0, 0.5f, lin);
  w.tweens().scale(o, {2, 2, 1}, 0.5f, lin);
  std::vector<float> values;
  TweenParams vp = lin;
  vp.onUpdate = [&](float v) { values.push_back(v); };
  w.tweens().value(o, 1, 0, 0.25f, vp);
  run(w, 31);
  EXPECT_FLOAT_EQ(paint->c.a, 0);
  EXPECT_FLOAT_EQ(childPaint->c.a, 0);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2);
  // A quarter second is about 15 frames, so the callback must have run on the way and not only at
  // the end.
  ASSERT_GE(values.size(), 10u);
  EXPECT_FLOAT_EQ(values.back(), 0);
  EXPECT_GT(values.front(), values.back());
  w.tweens().color(o, Color{1, 0, 0, 1}, 0.1f, lin);
  run(w, 10);
  // The earlier tween left alpha at 0. Getting 1 back shows that a colour tween drives all four
  // parts.
  EXPECT_EQ(paint->c, (Color{1, 0, 0, 1}));
}

TEST(Tweens, RestartLoopRunsTheGivenNumberOfLegs) {
  World w;
  GameObject& o = w.createObject("o");
  auto* l = o.addComponent<Listener>();
  TweenParams p;
  p.ease = Ease::Linear;
  p.loop = LoopMode::Restart;
  p.loopCount = 3;
  p.onComplete = "Done";
  w.tweens().moveX(o, 1, 0.2f, p);
  // Three legs of 0.2 s take 36 frames. At frame 25 two legs are complete, so the silence shows
  // that the step is not sent per leg.
  run(w, 25);
  EXPECT_TRUE(l->got.empty());
  run(w, 15);
  // No argument was set for the completion step, and argInt reads that as 0.
  EXPECT_EQ(l->got, std::vector<std::string>{"Done:0"});
}

TEST(Tweens, ADestroyedTargetEndsItsTweensSilently) {
  World w;
  GameObject& o = w.createObject("o");
  w.tweens().moveX(o, 5, 1.f);
  // The tween has a full second to go, yet it must not hold on to its target or write to it after
  // the object is gone.
  w.destroy(o);
  run(w, 70);
  EXPECT_EQ(w.tweens().count(), 0u);
}
