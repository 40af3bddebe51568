/*
 * Creates a reward from the template for its kind; a kind without a case creates nothing.
 */
#include "world/BlockRewards.h"

#include "platform/core/World.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "registry/WorldFrame.h"
#include "world/Baloon_Bonus_Block.h"

namespace hq {

void BlockRewards::release(World& w, Enums::BonusType type, Vec3 at) const {
  using BT = Enums::BonusType;
  switch (type) {
    case BT::Coin:
      w.instantiate(coin, at);
      break;
    case BT::Diamond:
      w.instantiate(diamond, at);
      break;
    case BT::Star:
      w.instantiate(star, at);
      break;
    case BT::Mushroom: {
      const PlayerController* pc = GameManager::Instance().playerController.get();
      // With no player controller the count falls to 0, which yields the mushroom.
      const int lifes = pc ? pc->GetLifesCount() : 0;
      w.instantiate(lifes == 0 ? mushroom : flower, at);
      break;
    }
    case BT::Baloon:
      // Spawned above the view in the block's column; start() gets the block's y to work out where
      // to settle.
      if (GameObject* b = w.instantiate(baloon, {at.x, WorldFrame::kAboveViewY, 0}))
        if (auto* bb = b->getComponent<Baloon_Bonus_Block>()) bb->start(at.y);
      break;
    default:
      break;
  }
}

}  // namespace hq
