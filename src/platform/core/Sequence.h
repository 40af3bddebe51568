#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace hq {

/// What a suspended sequence waits for before it is resumed.
struct WaitCondition {
  enum class Kind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  double until = 0;                 ///< clock value at which a timed wait ends
  long long frame = 0;              ///< frame in which a frame wait was made
  std::function<bool()> predicate;  ///< for Until
  std::shared_ptr<bool> childDone;  ///< for Child
};

/// A timed sequence: a C++20 coroutine that waits with `co_await wait(s)` and friends.
/// Started through Behaviour::startSequence; it ends with its behaviour or object.
class Sequence {
 public:
  struct promise_type {
    WaitCondition wait;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    void* pendingChild = nullptr;  ///< a child sequence the runner must adopt after this resume
    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { destroy(); }

  /// Hands the coroutine over to a runner.
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  /// `co_await otherSequence()` runs it to completion as a child before going on.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;  // defined below

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct Sequence::ChildAwaiter {
  Handle child;
  bool await_ready() const noexcept { return !child; }
  void await_suspend(Handle parent) {
    parent.promise().wait.kind = WaitCondition::Kind::Child;
    parent.promise().wait.childDone = child.promise().done;
    parent.promise().pendingChild = child.address();
  }
  void await_resume() const noexcept {}
};

inline Sequence::ChildAwaiter Sequence::operator co_await() && { return ChildAwaiter{release()}; }

/// Base of the wait awaitables: fills the parent's wait condition.
struct WaitAwaiter {
  WaitCondition cond;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(cond); }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (frozen while the time scale is 0).
WaitAwaiter wait(float seconds);
/// Waits `seconds` of real time, whatever the time scale.
WaitAwaiter waitRealtime(float seconds);
/// Resumes in the next frame.
WaitAwaiter nextFrame();
/// Resumes at the end of this frame, after rendering.
WaitAwaiter endOfFrame();
/// Resumes in the first frame in which `pred` is true.
WaitAwaiter waitUntil(std::function<bool()> pred);

}  // namespace hq
