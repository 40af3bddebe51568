#include "platform/engine/FrameLimiter.h"

#include <thread>

namespace hq {
namespace {
constexpr int kDefaultRate = 60;
}

FrameLimiter::FrameLimiter(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {
  if (!now_) now_ = [] { return Clock::now(); };
  if (!sleep_) sleep_ = [](Clock::duration d) { std::this_thread::sleep_for(d); };
}

void FrameLimiter::setRate(int fps) {
  const int r = fps >= 1 ? fps : kDefaultRate;
  if (r != rate_) started_ = false;
  rate_ = r;
}

void FrameLimiter::wait() {
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
  const Clock::time_point t = now_();
  if (!started_ || t - next_ > period) {
    // First frame, or a late one: pace from now on rather than race to catch up.
    next_ = t;
    started_ = true;
    return;
  }
  next_ += period;
  if (next_ > t) sleep_(next_ - t);
}

}  // namespace hq
