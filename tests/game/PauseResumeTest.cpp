// Keys that change while the game stands still: after the pause the player moves as the keys say.
#include <gtest/gtest.h>

#include "LiveScene.h"
#include "platform/app/App.h"
#include "platform/core/Time.h"

using namespace hq;
using namespace hq::test;

namespace {

// Time runs on after the release too, so the key is seen up before a later tap presses it again.
void tap(LiveScene& s, Key k) {
  s.hold(k);
  s.run(0.05);
  s.let(k);
  s.run(0.05);
}

}  // namespace

TEST(PauseResume, TheWalkFollowsTheKeysHeldWhenPlayResumes) {
  enum class WhilePaused { Nothing, ReleaseRight, LoseFocus, SwapToLeft };
  struct Case {
    const char* what;
    WhilePaused act;
    int direction;  // the way the player walks after the resume: -1, 0 or +1
  };
  const Case cases[] = {
      {"right held throughout", WhilePaused::Nothing, 1},
      {"right let go while paused", WhilePaused::ReleaseRight, 0},
      {"window lost its focus while paused", WhilePaused::LoseFocus, 0},
      {"right let go and left pressed while paused", WhilePaused::SwapToLeft, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LiveScene s(makeFlatMap(200, "", "", 60));
    s.run(0.3);
    s.hold(Key::Right);
    s.run(0.5);
    // The walk must be under way before the pause, or the cases expecting a standstill would pass
    // without testing anything.
    ASSERT_TRUE(s.player().walkActivated);
    tap(s, Key::Escape);
    ASSERT_EQ(Time::timeScale(), 0) << "Escape pauses";
    switch (c.act) {
      case WhilePaused::Nothing:
        break;
      case WhilePaused::ReleaseRight:
        s.let(Key::Right);
        break;
      case WhilePaused::LoseFocus:
        App::notifyBackground(true);
        // Drops Right without a matching let, and nothing presses it again, so this case expects
        // no walking after the resume.
        Input::releaseAll();
        break;
      case WhilePaused::SwapToLeft:
        s.let(Key::Right);
        s.hold(Key::Left);
        break;
    }
    s.run(0.2);
    // Back in the foreground before the second Escape, so that key press does the resuming.
    if (c.act == WhilePaused::LoseFocus) App::notifyBackground(false);
    tap(s, Key::Escape);
    ASSERT_EQ(Time::timeScale(), 1) << "Escape resumes";

    // Leaves the change of motion at the resume out of the measured distance.
    s.run(0.1);
    const float x0 = s.playerPos().x;
    s.run(0.5);
    const float moved = s.playerPos().x - x0;
    EXPECT_EQ(s.player().walkActivated, c.direction != 0);
    // Multiplying by the direction makes one bound serve both ways: 5 units left is -5 * -1 = 5,
    // above 3, while walking the wrong way gives a negative product and fails.
    if (c.direction == 0)
      EXPECT_NEAR(moved, 0, 0.01);
    else
      EXPECT_GT(moved * static_cast<float>(c.direction), 3) << "walks about 5 units in 0.5 s";
  }
}
