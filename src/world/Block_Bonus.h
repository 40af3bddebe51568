#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "registry/Enums.h"
#include "registry/MapConfigurable.h"
#include "world/BlockRewards.h"

namespace hq {

class SpriteRenderer;
class Collider2D;

/// A bonus block: hit from below by the player's head it bumps, turns into a used block and releases
/// its reward once.
class Block_Bonus : public Behaviour, public MapConfigurable {
 public:
  /// Bump path: up 0.3 above the block, then back to it.
  std::vector<Vec3> path = std::vector<Vec3>(2);
  /// The block can still be hit.
  bool active = true;
  /// Renderer of the visible part, looked up on creation.
  Ref<SpriteRenderer> render;
  /// The visible part's frame animation (the pulsing sparkle), looked up on creation.
  Ref<Behaviour> anim;
  /// The visible part, the one that bumps; set in the template.
  Ref<GameObject> child;
  /// The used-block look; set in the template.
  Sprite emptySprite;
  /// Reward kind; written by the level loader.
  Enums::BonusType type = Enums::BonusType::Coin;
  /// Templates of the rewards.
  BlockRewards rewards;

  void awake() override;
  /// Property "1" names the reward; a word the game does not know keeps the template's.
  void configure(const tmx::Properties& props) override;
  /// A contact reported by the trigger under the block; a hit runs Collision().
  virtual void TriggerEnter2D(Collider2D& other);
  /// The hit: sound, used look, bump and the reward.
  virtual void Collision();
  /// Creates the reward at the block.
  void instBonus();

 protected:
  /// True when `other` is the living player's head moving up (or, unless `mustRise`, standing still).
  bool isHeadHit(const Collider2D& other, bool mustRise) const;
  /// Moves the visible part up and back along `path`.
  void bump();
};

}  // namespace hq
