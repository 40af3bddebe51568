#include "platform/engine/FrameLimiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace hq;
using namespace std::chrono;

namespace {

// A clock that only moves when the loop "works" or the limiter sleeps.
struct FakeClock {
  FrameLimiter::Clock::time_point t{};
  std::vector<FrameLimiter::Clock::duration> sleeps;
  FrameLimiter limiter{[this] { return t; },
                       [this](FrameLimiter::Clock::duration d) {
                         sleeps.push_back(d);
                         t += d;
                       }};
  void work(microseconds d) { t += d; }
};

}  // namespace

TEST(FrameLimiter, FastFramesAreStretchedToTheRateOnAverage) {
  for (int rate : {60, 144}) {
    SCOPED_TRACE(rate);
    FakeClock c;
    c.limiter.setRate(rate);
    const auto start = c.t;
    constexpr int kFrames = 600;
    // Uneven work, always under a frame: the limiter sleeps the rest of each frame.
    for (int i = 0; i < kFrames; ++i) {
      c.work(microseconds(i % 3 == 0 ? 4000 : 500));
      c.limiter.wait();
    }
    const double seconds = duration<double>(c.t - start).count();
    EXPECT_NEAR(seconds, kFrames / static_cast<double>(rate), 1.5 / rate);
    EXPECT_EQ(c.sleeps.size(), static_cast<size_t>(kFrames - 1));  // the first frame sets the pace
  }
}

TEST(FrameLimiter, ASlowFrameIsNotMadeUpWithABurst) {
  FakeClock c;
  c.limiter.setRate(60);
  c.limiter.wait();
  c.work(milliseconds(500));  // a stall far past the deadline
  c.limiter.wait();
  const size_t before = c.sleeps.size();
  // The frames after the stall are each paced a whole frame apart, not run back to back.
  for (int i = 0; i < 3; ++i) {
    const auto t0 = c.t;
    c.work(microseconds(100));
    c.limiter.wait();
    EXPECT_NEAR(duration<double>(c.t - t0).count(), 1.0 / 60, 1e-4);
  }
  EXPECT_EQ(c.sleeps.size(), before + 3);
}

TEST(FrameLimiter, FramesSlowerThanTheRateAreNotDelayed) {
  FakeClock c;
  c.limiter.setRate(60);
  c.limiter.wait();
  const size_t before = c.sleeps.size();
  for (int i = 0; i < 10; ++i) {
    c.work(milliseconds(40));
    c.limiter.wait();
  }
  EXPECT_EQ(c.sleeps.size(), before);
}

TEST(FrameLimiter, ABadRateFallsBackToSixty) {
  FakeClock c;
  c.limiter.setRate(0);
  EXPECT_EQ(c.limiter.rate(), 60);
  c.limiter.setRate(-5);
  EXPECT_EQ(c.limiter.rate(), 60);
}
