#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace hq {

/// Shared flag that outlives an object and tells its weak handles whether it is still there.
struct Liveness {
  bool alive = true;
};
using LivenessPtr = std::shared_ptr<Liveness>;

/// Weak handle to a scene object or component: reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: allows `ref = nullptr`
  /// Handle to `p` (which may be null); T must expose `liveness()`.
  Ref(T* p) : ptr_(p), life_(p ? p->liveness() : nullptr) {}  // NOLINT: implicit by design
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.rawUnchecked()), life_(o.livenessPtr()) {}  // NOLINT

  /// The target, or null when it is gone.
  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  T* rawUnchecked() const { return ptr_; }
  const LivenessPtr& livenessPtr() const { return life_; }

 private:
  T* ptr_ = nullptr;
  LivenessPtr life_;
};

}  // namespace hq
