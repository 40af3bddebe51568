#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hq {

/// Hands work to the main thread: any thread posts, the main thread runs what was posted once a frame.
/// Ad events start timers and touch scene objects, so they only ever run here.
class MainThreadQueue {
 public:
  /// The thread that calls this becomes the main thread.
  MainThreadQueue();
  void post(std::function<void()> fn);
  /// Runs everything posted before the call, in order; work posted meanwhile waits for the next call.
  void drain();
  bool onMainThread() const { return std::this_thread::get_id() == main_; }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::thread::id main_;
};

}  // namespace hq
