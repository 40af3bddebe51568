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

/// A breakable brick: hit from below it shatters into four pieces, or bumps and gives its reward.
/// A coin brick keeps giving coins for 3 s after its first hit, then gives a last one and empties.
class DestroyBlock : public Behaviour, public MapConfigurable {
 public:
  /// Intact look, one per sprite set.
  std::vector<Sprite> normalSprites;
  /// Used look, one per sprite set.
  std::vector<Sprite> bonusSprites;
  /// Look of the flying pieces, one per sprite set.
  std::vector<Sprite> destroyedSprites;
  /// Which sprite set this brick uses; from the map.
  int spriteType = 0;
  /// Template of one flying piece.
  std::string destroyTile = "brick piece";
  /// Bump path: up 0.3 above the brick, then back.
  std::vector<Vec3> path = std::vector<Vec3>(2);
  /// The brick still reacts to hits.
  bool active = true;
  /// Renderer of the visible part, looked up on start.
  Ref<SpriteRenderer> render;
  /// The visible part, the one that bumps.
  Ref<GameObject> child;
  /// Used look, from `bonusSprites`.
  Sprite emptySprite;
  /// A coin brick may still give more than one coin.
  bool canCoin = true;
  /// The coin brick's 3 s have started.
  bool startedTimer = false;
  /// The brick holds a reward; from the map.
  bool hasBonus = false;
  /// The reward kind; from the map.
  Enums::BonusType type = Enums::BonusType::Coin;
  /// Templates of the rewards.
  BlockRewards rewards;

  /// Seconds a coin brick keeps paying after its first hit.
  static constexpr float kCoinSeconds = 3;

  void start() override;
  /// Property "1" picks the look; a non-empty property "2" hides a reward inside.
  void configure(const tmx::Properties& props) override;
  /// A contact reported by the trigger under the brick; a rising player's head hits it.
  void TriggerEnter2D(Collider2D& other);
  /// The hit: bump, reward or shatter.
  void Collision();
  /// Gives the reward.
  void instBonus();
  /// Hides the brick at once and removes it a moment later.
  Sequence DestroyWithDelay();
  /// Ends the coin brick's paying time after 3 s.
  Sequence disableCoin();

 private:
  void bump();
  Vec3 centre() const;
};

}  // namespace hq
