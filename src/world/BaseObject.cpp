/*
 * Registers a named step that deactivates the component's own object.
 */
#include "world/BaseObject.h"

namespace hq {

void BaseObject::awake() {
  step("Disable", [this] { Disable(); });
}

void BaseObject::Disable() { gameObject().setActive(false); }

}  // namespace hq
