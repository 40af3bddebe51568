#pragma once

namespace hq {

/// Registers every object template of the game (idempotent).
void registerTemplates();

void registerPlayerTemplates();
void registerWorldTemplates();
void registerEnemyTemplates();
void registerBulletTemplates();

}  // namespace hq
