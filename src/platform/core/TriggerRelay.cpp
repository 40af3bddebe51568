#include "platform/core/TriggerRelay.h"

namespace hq {

GameObject* TriggerRelay::target() const {
  // A target that was named and is gone takes nothing; the transform's parent stands in only for none.
  if (parent.livenessPtr()) return parent.get();
  if (Transform* up = transform().parent()) return &up->gameObject();
  return nullptr;
}

void TriggerRelay::onTriggerEnter2D(Collider2D& other) {
  if (GameObject* to = target()) relay(Contact::Enter, *to, other);
}

void TriggerRelay::onTriggerStay2D(Collider2D& other) {
  if (GameObject* to = target()) relay(Contact::Stay, *to, other);
}

void TriggerRelay::onTriggerExit2D(Collider2D& other) {
  if (GameObject* to = target()) relay(Contact::Exit, *to, other);
}

}  // namespace hq
