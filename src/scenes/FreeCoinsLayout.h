#pragma once

namespace hq {

class World;
class Transform;
class GameObject;
class GameMenusController;

/// The level-bonus roulette over the level, hidden until the level's end shows it.
void buildBonusPanel(World& w, Transform& root, GameMenusController& menus);
/// The store's free-coin offer, drawn into its slot.
void buildFreeCoinOffer(World& w, GameObject& slot);

}  // namespace hq
