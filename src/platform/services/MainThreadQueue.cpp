/*
 * Collects callbacks under a mutex and swaps the batch out before running it, so a callback can
 * post more work without deadlocking on the lock.
 */
#include "platform/services/MainThreadQueue.h"

namespace hq {

MainThreadQueue::MainThreadQueue() : main_(std::this_thread::get_id()) {}

void MainThreadQueue::post(std::function<void()> fn) {
  const std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> now;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    now.swap(pending_);
  }
  for (auto& fn : now)
    if (fn) fn();
}

}  // namespace hq
