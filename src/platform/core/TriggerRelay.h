#pragma once
#include <type_traits>

#include "platform/core/GameObject.h"

namespace hq {

/// A trigger box on a child object that hands its contacts on to the object it belongs to: the one in
/// `parent`, or the transform's parent when that is unset. The child keeps its own size, layer and tag
/// while the owner decides what a contact means. The contacts arrive at the owner through the calls a
/// TriggerRelayTo names, not through the owner's own trigger hooks, which keep reporting the owner's
/// own contacts alone.
class TriggerRelay : public Behaviour {
 public:
  /// Where contacts go; never set means the transform's parent, set and since destroyed means nowhere.
  Ref<GameObject> parent;

  /// The object that receives the contacts now, or null when there is none.
  GameObject* target() const;

  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerStay2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;

 protected:
  enum class Contact { Enter, Stay, Exit };
  /// Hands one contact to `to`.
  virtual void relay(Contact kind, GameObject& to, Collider2D& other) = 0;
};

/// Hands each contact to the first T on the target through the member function given for its kind;
/// nullptr passes that kind on to nobody. T is looked up at every contact, so it may be added after
/// the relay, as templates do.
template <class T, auto Enter, auto Stay = nullptr, auto Exit = nullptr>
class TriggerRelayTo : public TriggerRelay {
 protected:
  void relay(Contact kind, GameObject& to, Collider2D& other) override {
    switch (kind) {
      case Contact::Enter:
        call<Enter>(to, other);
        break;
      case Contact::Stay:
        call<Stay>(to, other);
        break;
      case Contact::Exit:
        call<Exit>(to, other);
        break;
    }
  }

 private:
  template <auto Fn>
  static void call(GameObject& to, Collider2D& other) {
    if constexpr (!std::is_null_pointer_v<decltype(Fn)>) {
      if (T* t = to.getComponent<T>()) (t->*Fn)(other);
    }
  }
};

}  // namespace hq
