/*
 * Registers the player, world and enemy templates in one call.
 */
#include "content/templates/Templates.h"

namespace hq {

void registerTemplates() {
  registerPlayerTemplates();
  registerWorldTemplates();
  registerEnemyTemplates();
}

}  // namespace hq
