#pragma once
#include <chrono>
#include <functional>

namespace hq {

/// Paces a loop to a frame rate: wait() returns when the next frame is due, sleeping the rest of the frame.
/// Deadlines run on from each other so the rate holds on average; after a stall it starts afresh instead of
/// racing to catch up.
class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;
  using Sleep = std::function<void(Clock::duration)>;

  /// Real clock and sleep unless given others (tests).
  explicit FrameLimiter(Now now = {}, Sleep sleep = {});
  /// Frames per second; values below 1 count as 60.
  void setRate(int fps);
  int rate() const { return rate_; }
  /// Call once per frame, after presenting.
  void wait();

 private:
  Now now_;
  Sleep sleep_;
  int rate_ = 60;
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace hq
