#pragma once
#include <memory>

namespace hq {

/// Base of the service objects that live for the whole process, across scene changes. Instance()
/// records the first object made; a second one offered through Adopt() is dropped.
template <typename T>
class PersistentSingleton {
 public:
  /// The recorded instance, made on first use.
  static T& Instance() {
    if (!slot()) slot().reset(new T());
    return *slot();
  }
  /// Records `object` when none is recorded yet and returns true; otherwise drops it.
  static bool Adopt(std::unique_ptr<T> object) {
    if (slot()) return false;
    slot() = std::move(object);
    return true;
  }
  /// True once an instance exists.
  static bool HasInstance() { return slot() != nullptr; }
  /// Ends the recorded instance (process teardown, and tests that need a fresh process state).
  static void Destroy() { slot().reset(); }

 protected:
  PersistentSingleton() = default;

 private:
  static std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace hq
