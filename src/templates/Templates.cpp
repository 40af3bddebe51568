/*
 * Registers the templates group by group through one call.
 */
#include "templates/Templates.h"

namespace hq {

void registerTemplates() {
  registerPlayerTemplates();
  registerWorldTemplates();
  registerEnemyTemplates();
  registerBulletTemplates();
}

}  // namespace hq
