/*
 * Decides what a head hit does to a brick. configure() stores the map's choices, start() turns
 * them into sprites, and TriggerEnter2D() filters contacts before Collision() picks between paying
 * a reward, a plain bump and shattering. For a brick without a reward, the player's lifes count
 * decides between the last two. Coin bricks stay open across several hits through canCoin and
 * startedTimer, while clearing active ends the brick's reactions.
 */
#include "world/DestroyBlock.h"

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tmx/TmxMap.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/Rewards.h"
#include "registry/Tags.h"
#include "world/BlockBump.h"
#include "world/DestroyBlockTile.h"

namespace hq {
namespace {

// A broken brick lingers, hidden, before it is removed.
constexpr float kBrokenLingerSeconds = 0.2f;

void sound(SoundId id) { GameEvents::Instance().sound(id); }

int playerLifes() {
  const PlayerController* pc = GameManager::Instance().playerController.get();
  return pc ? pc->GetLifesCount() : 0;
}

/// One flying piece: where it starts from the brick's centre, how it flies and spins.
struct Piece {
  Vec2 offset;
  Vec2 velocity;
  float spin;
};
constexpr Piece kPieces[4] = {
    {{-0.5f, 0.5f}, {-2, 17}, 70},
    {{0.5f, 0.5f}, {2, 17}, -70},
    {{-0.5f, -0.5f}, {-2, 14}, 70},
    {{0.5f, -0.5f}, {2, 14}, -70},
};

Sprite pick(const std::vector<Sprite>& set, int i) {
  if (set.empty()) return {};
  // An index outside the set falls back to the first sprite: with 2 sprites, 5 and -1 both give
  // sprite 0.
  return set[i >= 0 && static_cast<size_t>(i) < set.size() ? static_cast<size_t>(i) : 0];
}

}  // namespace

void DestroyBlock::configure(const tmx::Properties& props) {
  spriteType = static_cast<int>(props.getInt("1", 0));
  const std::string_view bonus = props.value("2");
  if (bonus.empty()) return;
  // Set even for an unknown word, in which case type keeps its previous value.
  hasBonus = true;
  if (const Rewards::Kind* r = Rewards::find(bonus)) type = r->type;
}

void DestroyBlock::start() {
  if (GameObject* c = child.get()) render = Ref<SpriteRenderer>(c->getComponentInChildren<SpriteRenderer>());
  // Depends on spriteType, so configure() must have run by now.
  emptySprite = pick(bonusSprites, spriteType);
  if (SpriteRenderer* r = render.get()) r->sprite = pick(normalSprites, spriteType);
  path = blockbump::path(transform().position());
}

// Map objects hang right and down from their anchor, so the brick's middle is half a tile in.
Vec3 DestroyBlock::centre() const { return transform().position() + Vec3{0.5f, -0.5f, 0}; }

void DestroyBlock::TriggerEnter2D(Collider2D& other) {
  if (!active || !other.compareTag(Tags::PlayerHead)) return;
  const GameManager& gm = GameManager::Instance();
  const PlayerController* pc = gm.playerController.get();
  if (!pc || pc->GetDead()) return;
  const GameObject* p = gm.player.get();
  const Rigidbody2D* body = p ? p->getComponent<Rigidbody2D>() : nullptr;
  // A head at rest still counts; a falling one is refused.
  if (!body || body->velocity().y < 0) return;
  Collision();
}

void DestroyBlock::bump() { blockbump::play(world(), child.get(), path); }

void DestroyBlock::Collision() {
  if (SpriteRenderer* r = render.get()) r->orderInLayer = 0;
  // Checked first, so a brick with a reward does not shatter, whatever the player's lifes count.
  if (hasBonus) {
    sound(SoundId::HitBlock);
    bump();
    instBonus();
    return;
  }
  // active stays true on this path, so the brick can be hit again.
  if (playerLifes() <= 0) {
    sound(SoundId::HitBlock);
    bump();
    return;
  }
  sound(SoundId::BreakBlock);
  bump();
  const Vec3 c = centre();
  const Sprite pieceSprite = pick(destroyedSprites, spriteType);
  for (const Piece& pc : kPieces) {
    // A brick at (10, 5) has its centre at (10.5, 4.5), so the pieces start at x 10 or 11 and y 5
    // or 4.
    GameObject* piece = world().instantiate(destroyTile, {c.x + pc.offset.x, c.y + pc.offset.y, 0});
    if (!piece) continue;
    if (auto* tile = piece->getComponent<DestroyBlockTile>()) tile->begin(pc.velocity, pc.spin, pieceSprite);
  }
  startSequence(DestroyWithDelay(), "DestroyWithDelay");
  active = false;
}

Sequence DestroyBlock::DestroyWithDelay() {
  if (SpriteRenderer* r = render.get()) r->setEnabled(false);
  co_await wait(kBrokenLingerSeconds);
  world().destroy(gameObject());
}

Sequence DestroyBlock::disableCoin() {
  co_await wait(kCoinSeconds);
  canCoin = false;
}

void DestroyBlock::instBonus() {
  using BT = Enums::BonusType;
  const Vec3 at = transform().position();
  if (type != BT::Coin) {
    if (SpriteRenderer* r = render.get()) r->sprite = emptySprite;
    active = false;
    rewards.release(world(), type, at);
    return;
  }
  if (!startedTimer) {
    startedTimer = true;
    startSequence(disableCoin(), "disableCoin");
  }
  rewards.release(world(), BT::Coin, at);
  // Tested after paying: with hits at 0, 1 and 4 seconds, the first two leave the brick open and
  // the third pays a last coin and closes it.
  if (!canCoin) {
    if (SpriteRenderer* r = render.get()) r->sprite = emptySprite;
    active = false;
  }
}

}  // namespace hq
