#include "content/art/GameArt.h"
#include "enemies/EnemyControllerBase.h"
#include "level/MapLoader.h"
#include "platform/render/LineRenderer.h"
#include "registry/Tags.h"
#include "registry/WorldFrame.h"
#include "templates/TemplateKit.h"
#include "templates/Templates.h"
#include "world/AutoDestroy.h"
#include "world/Baloon_Bonus_Block.h"
#include "world/BlockNearDetector.h"
#include "world/Block_Bonus.h"
#include "world/Block_Bonus_Hidden.h"
#include "world/BonusBlockHiddenTrigger.h"
#include "world/BonusBlockTrigger.h"
#include "world/Coin_Bonus_Block.h"
#include "world/DestroyBlock.h"
#include "world/DestroyBlockTile.h"
#include "world/DestroyBlockTrigger.h"
#include "world/Diamond_Bonus_Block.h"
#include "world/Flower_Bonus_Block.h"
#include "world/MovingPlatformHorizontal.h"
#include "world/MovingPlatformVertical.h"
#include "world/MovingPlatformVerticalMultiMain.h"
#include "world/MovingPlatformVerticalMultiSub.h"
#include "world/MovingPlatformZigZag.h"
#include "world/Moving_Platform_Big.h"
#include "world/MushroomBonus.h"
#include "world/Mushroom_Trigger.h"
#include "world/PlatformQuad.h"
#include "world/PlatformQuadLine.h"
#include "world/Platform_Gravity.h"
#include "world/Stand_Destroy_Block.h"
#include "world/Stand_Destroy_Block_Top.h"
#include "world/StarBonus.h"
#include "world/SwimBubble.h"
#include "world/Trampoline.h"

namespace hq {
namespace {

// Map objects are anchored at their top-left corner; a one-tile object's centre is (0.5, -0.5).
constexpr Vec2 kTileCentre{0.5f, -0.5f};

// Markers carry a still kinematic body so that two overlapping ones notice each other and stand down.
GameObject& marker(World& w, const char* name, Transform* parent) {
  GameObject& m = kit::object(w, name, Tags::EnemyObstacle, kit::kLayerDefault, parent);
  kit::body(m, BodyType::Kinematic, 0);
  kit::box(m, {1, 1}, {0, 0}, true);
  m.addComponent<EnemyObstacle>();
  return m;
}

GameObject* makeGroundBox(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "GroundBox", Tags::Physics, kit::kLayerGround);
  kit::box(o, {1, 1}, kTileCentre);
  auto* pco = o.addComponent<PhysicsColliderObject>();
  pco->leftEnemyObstacle = Ref<GameObject>(&marker(w, "LeftObstacle", &o.transform()));
  pco->rightEnemyObstacle = Ref<GameObject>(&marker(w, "RightObstacle", &o.transform()));
  return &o;
}

GameObject* makeEnemyObstacle(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "EnemyObstacle", Tags::EnemyObstacle);
  kit::body(o, BodyType::Kinematic, 0);
  kit::box(o, {1, 1}, kTileCentre, true);
  o.addComponent<EnemyObstacle>();
  return &o;
}

GameObject* makeTrigger(World& w, const char* name, const char* tag, Vec2 size, Vec2 offset) {
  GameObject& o = kit::object(w, name, tag, kit::kLayerPickup);
  kit::box(o, size, offset, true);
  return &o;
}

GameObject* makeCoin(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "Coin", Tags::Coin, kit::kLayerPickup);
  kit::box(o, {0.8f, 0.8f}, kTileCentre, true);
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerPickup, &o.transform());
  s.transform().setLocalPosition(kTileCentre);
  kit::animate(s, kit::sprite(s, "reward/coin/0", kit::kOrderPickups), "reward/coin", 0.1f);
  return &o;
}

GameObject* makeCheckpoint(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "Checkpoint", Tags::Checkpoint, kit::kLayerPickup);
  kit::box(o, {1, 2}, {0.5f, -1}, true);
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerPickup, &o.transform());
  s.transform().setLocalPosition({0.5f, -2, 0});
  kit::sprite(s, "checkpoint/inactive/0", kit::kOrderBlocks);
  return &o;
}

// The flag stands at y 0.8 whatever the map says. The pole and its trigger run from the ground at -7 to
// the map's top edge: the grab bonus grows up to its top band and nobody can jump over the finish. The
// cloth hangs where its slide of 8.75 ends at the ground.
GameObject* makeLevelFinish(World& w, Vec3, Quat) {
  constexpr float kGround = WorldFrame::kGroundY, kRoot = WorldFrame::kFlagRootY, kTop = WorldFrame::kMapTopY;
  constexpr float kKnob = 1, kCloth = 1.2f;  // the knob's sprite is one unit tall and ends the pole
  GameObject& o = kit::object(w, "LevelFinish", Tags::FinishFlag, kit::kLayerPickup);
  kit::box(o, {0.5f, kTop - kGround}, {0.5f, (kTop + kGround) / 2 - kRoot}, true);
  GameObject& pole = kit::object(w, "Pole", "", kit::kLayerPickup, &o.transform());
  pole.transform().setLocalPosition({0.5f, kGround - kRoot, 0});
  SpriteRenderer& pr = kit::sprite(pole, "finish/pole_segment/0", kit::kOrderBlocks);
  pr.drawMode = SpriteDrawMode::Tiled;
  pr.size = {pr.sprite.worldSize().x, kTop - kKnob - kGround};
  GameObject& top = kit::object(w, "PoleTop", "", kit::kLayerPickup, &o.transform());
  top.transform().setLocalPosition({0.5f, kTop - kKnob - kRoot, 0});
  kit::sprite(top, "finish/pole_top/0", kit::kOrderBlocks + 1);
  GameObject& flag = kit::object(w, "WavingFlag", "", kit::kLayerPickup, &o.transform());
  flag.transform().setLocalPosition({0.3f, kCloth - kRoot, 0});
  kit::animate(flag, kit::sprite(flag, "finish/flag/0", kit::kOrderBlocks + 2), "finish/flag", 0.12f);
  return &o;
}

GameObject* makeBlock(World& w, const char* name, const char* spriteName) {
  GameObject& o = kit::object(w, name, Tags::Physics, kit::kLayerGround);
  kit::box(o, {1, 1}, kTileCentre);
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &o.transform());
  s.transform().setLocalPosition(kTileCentre);
  kit::sprite(s, spriteName, kit::kOrderBlocks);
  return &o;
}

// ---- bonus and hidden blocks ----------------------------------------------------------------

// The part of a block that bumps: it sits at the block's anchor so the bump path is the block's own
// position. Its "BlockTrigger" lies just inside the block's top, clear of whatever stands there, and
// only reaches into it while the block is up.
GameObject& bumpingPart(World& w, GameObject& block, const char* spriteName, SpriteRenderer** rendererOut) {
  GameObject& visual = kit::object(w, "Visual", "", kit::kLayerGround, &block.transform());
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &visual.transform());
  s.transform().setLocalPosition(kTileCentre);
  *rendererOut = &kit::sprite(s, spriteName, kit::kOrderBlocks);
  GameObject& top = kit::object(w, "BlockTrigger", Tags::BlockTrigger, kit::kLayerGround, &visual.transform());
  top.transform().setLocalPosition({0.5f, 0, 0});
  kit::box(top, {0.9f, 0.2f}, {0, -0.15f}, true);
  return visual;
}

// Under the block, reaching 0.4 below it: a head rising at full jump speed is seen before the body
// meets the block's underside and stops.
GameObject& hitTrigger(World& w, GameObject& block) {
  GameObject& under = kit::object(w, "HitTrigger", "", kit::kLayerGround, &block.transform());
  kit::box(under, {0.8f, 0.5f}, {0.5f, -1.15f}, true);
  return under;
}

GameObject* makeBonusBlock(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "BonusBlock", Tags::Physics, kit::kLayerGround);
  kit::box(o, {1, 1}, kTileCentre);
  SpriteRenderer* r = nullptr;
  GameObject& visual = bumpingPart(w, o, "block/bonus/0", &r);
  kit::animate(r->gameObject(), *r, "block/bonus", 0.15f);
  hitTrigger(w, o).addComponent<BonusBlockTrigger>()->parent = Ref<GameObject>(&o);
  auto* bb = o.addComponent<Block_Bonus>();
  bb->child = Ref<GameObject>(&visual);
  bb->emptySprite = content::sprite("block/used/0");
  return &o;
}

// Nothing solid and nothing drawn until a rising head finds it; then the edges, the used look and the
// two side detectors that keep a turn-around marker on each free side.
GameObject* makeHiddenBlock(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "HiddenBlock", "", kit::kLayerGround);
  SpriteRenderer* r = nullptr;
  GameObject& visual = bumpingPart(w, o, "block/hidden/0", &r);
  r->setEnabled(false);
  hitTrigger(w, o).addComponent<BonusBlockHiddenTrigger>()->parent = Ref<GameObject>(&o);

  GameObject& edges = kit::object(w, "Edges", Tags::Physics, kit::kLayerGround, &o.transform());
  kit::box(edges, {1, 1}, kTileCentre);
  edges.setActive(false);

  // Markers stand like a ground box's: half a unit beyond each side, half a unit above the top.
  GameObject* markers[2];
  const float markerX[2] = {-0.5f, 1.5f};
  for (int i = 0; i < 2; ++i) {
    GameObject& m = kit::object(w, i == 0 ? "LeftObstacle" : "RightObstacle", Tags::EnemyObstacle, kit::kLayerDefault,
                                &o.transform());
    m.transform().setLocalPosition({markerX[i], 0.5f, 0});
    kit::box(m, {1, 1}, {0, 0}, true);
    m.setActive(false);
    markers[i] = &m;
  }
  // A kinematic holder, so the detectors also notice static neighbours (ground, other blocks).
  GameObject& near = kit::object(w, "NearDetectors", "", kit::kLayerGround, &o.transform());
  kit::body(near, BodyType::Kinematic, 0);
  BlockNearDetector* det[2];
  const float detectorX[2] = {-0.2f, 1.2f};
  for (int i = 0; i < 2; ++i) {
    GameObject& d = kit::object(w, i == 0 ? "LeftDetector" : "RightDetector", "", kit::kLayerGround, &near.transform());
    d.transform().setLocalPosition({detectorX[i], -0.55f, 0});
    kit::box(d, {0.3f, 0.5f}, {0, 0}, true);
    det[i] = d.addComponent<BlockNearDetector>();
    det[i]->enemyObstacle = Ref<GameObject>(markers[i]);
  }
  det[0]->otherTrigger = Ref<BlockNearDetector>(det[1]);
  det[1]->otherTrigger = Ref<BlockNearDetector>(det[0]);
  near.setActive(false);

  auto* hb = o.addComponent<Block_Bonus_Hidden>();
  hb->child = Ref<GameObject>(&visual);
  hb->emptySprite = content::sprite("block/used/0");
  hb->edges = Ref<GameObject>(&edges);
  hb->nearDetectors = Ref<GameObject>(&near);
  return &o;
}

// ---- what the blocks release ----------------------------------------------------------------

// Rewards are made at the block's anchor (its top-left corner) and rise out of it from behind.
constexpr int kOrderEmerging = kit::kOrderBlocks - 1;
// Where a walker's box sits once it has risen 1.62 out of its block: resting just above the block's top.
constexpr Vec2 kRisenBox{0.8f, 0.8f};
constexpr Vec2 kRisenOffset{0.5f, -1.2f};

GameObject& rewardSprite(World& w, GameObject& o, const char* frames, Vec2 at, float secondsPerFrame, int order) {
  GameObject& s = kit::object(w, "Sprite", "", o.layer, &o.transform());
  s.transform().setLocalPosition(at);
  SpriteRenderer& r = kit::sprite(s, std::string(frames) + "/0", order);
  if (secondsPerFrame > 0) kit::animate(s, r, frames, secondsPerFrame);
  return s;
}

// Counts at once and flies up out of the block; nothing touches it.
GameObject* makePoppedCoin(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "BonusCoin");
  rewardSprite(w, o, "reward/coin", kTileCentre, 0.05f, kit::kOrderPickups);
  o.addComponent<Coin_Bonus_Block>();
  return &o;
}

// The little flash a popped coin leaves; pooled, since every coin block makes one.
GameObject* makeCoinSparkle(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "CoinSparkle");
  SpriteRenderer& r = kit::sprite(o, "bullet/burst/0", kit::kOrderPickups + 1);
  r.color = Color::hex(0xffe066);
  kit::animate(o, r, "bullet/burst", 0.06f);
  o.addComponent<AutoDestroy>()->DelTime = 0.3f;
  return &o;
}

GameObject* makeBonusDiamond(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "BonusDiamond", Tags::Diamond, kit::kLayerPickup);
  kit::box(o, {0.8f, 0.8f}, kTileCentre, true);
  rewardSprite(w, o, "reward/diamond", kTileCentre, 0.12f, kOrderEmerging);
  o.addComponent<Diamond_Bonus_Block>();
  return &o;
}

// Held still and untouchable while it grows; then a solid walker on the pickup layer (enemies walk
// through it) with a contact box the player picks it up by.
GameObject* makeBonusMushroom(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "BonusMushroom", "", kit::kLayerPickup);
  kit::body(o, BodyType::Kinematic, 3);
  BoxCollider2D& c = kit::box(o, kRisenBox, kRisenOffset);
  c.setFriction(0);
  c.setEnabled(false);
  rewardSprite(w, o, "reward/mushroom", kRisenOffset, 0, kOrderEmerging);
  GameObject& contact = kit::object(w, "Contact", Tags::Mushroom, kit::kLayerPickup, &o.transform());
  kit::box(contact, kRisenBox, kRisenOffset, true).setEnabled(false);
  contact.addComponent<Mushroom_Trigger>()->parent = Ref<GameObject>(&o);
  o.addComponent<MushroomBonus>()->child = Ref<GameObject>(&contact);
  return &o;
}

// Grows two units to stand on its block; the player takes it like a mushroom.
GameObject* makeBonusFlower(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "BonusFlower", Tags::Mushroom, kit::kLayerPickup);
  kit::box(o, {0.8f, 0.8f}, {0.5f, -1.5f}, true).setEnabled(false);
  rewardSprite(w, o, "reward/flower", {0.5f, -1.5f}, 0.12f, kOrderEmerging);
  o.addComponent<Flower_Bonus_Block>();
  return &o;
}

GameObject* makeBonusStar(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "BonusStar", Tags::Shield, kit::kLayerPickup);
  kit::body(o, BodyType::Kinematic, 3);
  BoxCollider2D& c = kit::box(o, kRisenBox, kRisenOffset);
  c.setFriction(0);
  c.setEnabled(false);
  rewardSprite(w, o, "reward/star", kRisenOffset, 0.08f, kOrderEmerging);
  o.addComponent<StarBonus>();
  return &o;
}

// The balloon hangs over its block's left edge: caught by a jump from the used block, and its string
// comes down near a rider placed at (-0.9, -2.48). The box covers the balloon and its string.
GameObject* makeBonusBaloon(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "BonusBaloon", Tags::BonusBaloon, kit::kLayerPickup);
  kit::box(o, {0.9f, 2.0f}, {-0.2f, -0.2f}, true).setEnabled(false);
  rewardSprite(w, o, "reward/balloon", {-0.2f, -1.2f}, 0.25f, kit::kOrderPickups);
  o.addComponent<Baloon_Bonus_Block>();
  return &o;
}

// ---- bricks and ice blocks ------------------------------------------------------------------

// Brick sprite sets: one look per world style, "block/brick/<state>/<set>".
std::vector<Sprite> brickSet(const char* state) {
  std::vector<Sprite> out;
  for (int i = 0;; ++i) {
    Sprite s = content::sprite(std::string("block/brick/") + state + "/" + std::to_string(i));
    if (!s.valid()) break;
    out.push_back(s);
  }
  return out;
}

// The bumping part sits at the brick's anchor, so the bump path can be the brick's own position; its
// sprite and the "BlockTrigger" on its top hang half a tile in.
GameObject* makeBreakableBlock(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "BreakableBlock", Tags::Physics, kit::kLayerGround);
  kit::box(o, {1, 1}, kTileCentre);
  GameObject& visual = kit::object(w, "Visual", "", kit::kLayerGround, &o.transform());
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &visual.transform());
  s.transform().setLocalPosition(kTileCentre);
  kit::sprite(s, "block/brick/normal/0", kit::kOrderBlocks);
  GameObject& top = kit::object(w, "BlockTrigger", Tags::BlockTrigger, kit::kLayerGround, &visual.transform());
  // Inside the brick's top like a bonus block's, so only a bump reaches what stands on it.
  kit::box(top, {0.9f, 0.2f}, {0.5f, -0.15f}, true);
  // Under the brick, where a jumping player's head arrives.
  GameObject& under = kit::object(w, "HitTrigger", "", kit::kLayerGround, &o.transform());
  kit::box(under, {0.8f, 0.2f}, {0.5f, -1.0f}, true);
  under.addComponent<DestroyBlockTrigger>()->parent = Ref<GameObject>(&o);

  auto* db = o.addComponent<DestroyBlock>();
  db->normalSprites = brickSet("normal");
  db->bonusSprites = brickSet("used");
  db->destroyedSprites = brickSet("piece");
  db->child = Ref<GameObject>(&visual);
  return &o;
}

// A flying brick piece: no collider, so it falls through everything and out of the level.
GameObject* makeBrickPiece(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "BrickPiece", "", kit::kLayerDefault);
  kit::body(o, BodyType::Dynamic, 4);
  kit::sprite(o, "block/brick/piece/0", kit::kOrderBlocks + 1);
  o.addComponent<DestroyBlockTile>();
  return &o;
}

GameObject* makeCollapsingBlock(World& w, Vec3, Quat) {
  GameObject* o = makeBlock(w, "CollapsingBlock", "block/ice/0");
  GameObject& top = kit::object(w, "Top", "", kit::kLayerGround, &o->transform());
  kit::box(top, {0.9f, 0.2f}, {0.5f, 0}, true);
  top.addComponent<Stand_Destroy_Block_Top>()->parent = Ref<GameObject>(o);
  auto* sdb = o->addComponent<Stand_Destroy_Block>();
  sdb->spriteObject = Ref<GameObject>(&o->transform().child(0)->gameObject());
  sdb->sprites = content::frames("block/ice");
  return o;
}

// A one-tile spring standing on the ground: the pad's top is level with the top of the spring drawing's
// rest pose; each squash frame lowers the pad.
GameObject* makeTrampoline(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "Trampoline", Tags::Physics, kit::kLayerGround);
  kit::box(o, {1, 0.5f}, {0.5f, -0.19f});
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &o.transform());
  s.transform().setLocalPosition({0.5f, -1, 0});
  kit::sprite(s, "trampoline/spring/0", kit::kOrderBlocks);
  o.addComponent<Trampoline>()->sprites = content::frames("trampoline/spring");
  return &o;
}

// The air a swimmer breathes out: it rises to the top and goes.
GameObject* makeSwimBubble(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "Bubble");
  SpriteRenderer& r = kit::sprite(o, "bubble/air/0", kit::kOrderPlayer + 1);
  kit::animate(o, r, "bubble/air", 0.1f);
  o.addComponent<SwimBubble>();
  return &o;
}

GameObject* makePlatform(World& w, const char* name, const char* spriteName, float width) {
  GameObject& o = kit::object(w, name, Tags::Physics, kit::kLayerGround);
  kit::body(o, BodyType::Kinematic, 0);
  kit::box(o, {width, 0.5f}, {width / 2, -0.25f});
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &o.transform());
  s.transform().setLocalPosition({width / 2, -0.25f, 0});
  SpriteRenderer& r = kit::sprite(s, spriteName, kit::kOrderBlocks);
  r.drawMode = SpriteDrawMode::Tiled;
  r.size = {width, r.sprite.worldSize().y > 0 ? r.sprite.worldSize().y : 0.5f};
  return &o;
}

// The endless column: three platforms 7.8 apart under one main, the top one placed last.
GameObject* makeVerticalMultiplePlatform(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "VerticalMultiplePlatform", "", kit::kLayerGround);
  auto* main = o.addComponent<MovingPlatformVerticalMultiMain>();
  for (int i = 0; i < 3; ++i) {
    GameObject* p = makePlatform(w, "VerticalMultiplePlatformSub", "platform/multiple/0", 3);
    p->transform().setParent(&o.transform(), false);
    auto* sub = p->addComponent<MovingPlatformVerticalMultiSub>();
    sub->index = i;
    sub->mainPar = Ref<GameObject>(&o);
    main->smalls.emplace_back(p);
  }
  main->last = main->smalls.front();
  return &o;
}

// A wheel platform is held at its top middle, so the octagon it rides is the path of the player's feet.
GameObject* makeWheelPlatform(World& w, Transform& centre) {
  constexpr float kWidth = 2;
  constexpr float kThickness = 0.5f;
  GameObject& o = kit::object(w, "BigMotorPlatformSmall", Tags::Physics, kit::kLayerGround, &centre);
  kit::body(o, BodyType::Kinematic, 0);
  kit::box(o, {kWidth, kThickness}, {0, -kThickness / 2});
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &o.transform());
  s.transform().setLocalPosition({0, -kThickness / 2, 0});
  kit::sprite(s, "platform/wheel/0", kit::kOrderBlocks);
  return &o;
}

// The wheel: a hub with four platforms a quarter turn apart on the left, top, right and bottom corners of
// their octagon, each tied to the hub by a spoke.
GameObject* makeWheel(World& w, Vec3, Quat) {
  constexpr int kQuarters = 4;
  constexpr float kSpokeWidth = 0.12f;
  constexpr unsigned kSpokeColour = 0x8a8f98;
  // Tagged as ground like every other platform, for whatever lists the level's objects.
  GameObject& o = kit::object(w, "BigMotorPlatform", Tags::Physics, kit::kLayerGround);
  kit::sprite(o, "platform/wheel_hub/0", kit::kOrderBlocks + 1);
  auto* quad = o.addComponent<PlatformQuad>();
  for (int i = 0; i < kQuarters; ++i) {
    GameObject* p = makeWheelPlatform(w, o.transform());
    auto* mp = p->addComponent<Moving_Platform_Big>();
    mp->index = i;
    mp->parent = Ref<GameObject>(&o);
    const float d = mp->distance;
    const Vec3 starts[kQuarters] = {{-d, 0, 0}, {0, d, 0}, {d, 0, 0}, {0, -d, 0}};
    p->transform().setLocalPosition(starts[i]);
    quad->smalls.emplace_back(p);
    GameObject& spoke = kit::object(w, "Spoke", "", kit::kLayerDefault, &o.transform());
    auto* line = spoke.addComponent<LineRenderer>();
    line->width = kSpokeWidth;
    line->color = Color::hex(kSpokeColour);
    auto* ql = spoke.addComponent<PlatformQuadLine>();
    ql->platform = Ref<GameObject>(p);
    ql->parent = Ref<GameObject>(&o);
    ql->line = Ref<LineRenderer>(line);
  }
  return &o;
}

// The motor platform has no behaviour: a motor turns the plank about its middle at a steady rate, clockwise,
// so it tips a player off unless he keeps moving. The plank hangs under a still root so that it turns about
// the middle of where the map drew it.
GameObject* makeMotorPlatform(World& w, Vec3, Quat) {
  constexpr float kWidth = 3;
  constexpr float kThickness = 0.5f;
  constexpr float kTurnDegreesPerSecond = -45;
  GameObject& o = kit::object(w, "MotorPlatform", Tags::Physics, kit::kLayerGround);
  GameObject& plank = kit::object(w, "Plank", Tags::Physics, kit::kLayerGround, &o.transform());
  plank.transform().setLocalPosition({kWidth / 2, -kThickness / 2, 0});
  Rigidbody2D& rb = kit::body(plank, BodyType::Kinematic, 0);
  rb.setFreezeRotation(false);
  rb.setAngularVelocity(kTurnDegreesPerSecond);
  kit::box(plank, {kWidth, kThickness}, {0, 0});
  SpriteRenderer& r = kit::sprite(plank, "platform/motor/0", kit::kOrderBlocks);
  r.drawMode = SpriteDrawMode::Tiled;
  r.size = {kWidth, r.sprite.worldSize().y > 0 ? r.sprite.worldSize().y : kThickness};
  return &o;
}

}  // namespace

void registerWorldTemplates() {
  World::registerTemplate("ground box", makeGroundBox);
  World::registerTemplate("enemy obstacle", makeEnemyObstacle);
  World::registerTemplate("coin", makeCoin);
  World::registerTemplate("trap", [](World& w, Vec3, Quat) {
    return makeTrigger(w, "Trap", Tags::Trap, {1, 1}, kTileCentre);
  });
  World::registerTemplate("checkpoint", makeCheckpoint);
  World::registerTemplate("bonus entrance", [](World& w, Vec3, Quat) {
    return makeTrigger(w, "BonusEnter", Tags::BonusEnter, {1.6f, 0.5f}, {1, 0.25f});
  });
  World::registerTemplate("bonus exit", [](World& w, Vec3, Quat) {
    return makeTrigger(w, "BonusExit", Tags::BonusExit, {1.6f, 0.5f}, {1, 0.25f});
  });
  World::registerTemplate("clouds exit", [](World& w, Vec3, Quat) {
    return makeTrigger(w, "BonusCloudsExit", Tags::BonusCloudsExit, {1, 1}, kTileCentre);
  });
  World::registerTemplate("level finish", makeLevelFinish);
  World::registerTemplate("bonus block", makeBonusBlock);
  World::registerTemplate("hidden block", makeHiddenBlock);
  World::registerTemplate("breakable block", makeBreakableBlock);
  World::registerTemplate("stand-on collapsing block", makeCollapsingBlock);
  World::registerTemplate("trampoline", makeTrampoline);
  World::registerTemplate("bubble", makeSwimBubble);
  World::registerTemplate("bonus coin", makePoppedCoin);
  World::registerTemplate("coin sparkle", makeCoinSparkle);
  World::registerTemplate("bonus diamond", makeBonusDiamond);
  World::registerTemplate("bonus mushroom", makeBonusMushroom);
  World::registerTemplate("bonus flower", makeBonusFlower);
  World::registerTemplate("bonus star", makeBonusStar);
  World::registerTemplate("bonus baloon", makeBonusBaloon);
  World::registerTemplate("brick piece", makeBrickPiece);
  World::registerTemplate("vertical platform", [](World& w, Vec3, Quat) {
    auto* o = makePlatform(w, "VerticalPlatform", "platform/vertical/0", 3);
    o->addComponent<MovingPlatformVertical>();
    return o;
  });
  World::registerTemplate("horizontal platform", [](World& w, Vec3, Quat) {
    auto* o = makePlatform(w, "HorizontalPlatform", "platform/horizontal/0", 3);
    o->addComponent<MovingPlatformHorizontal>();
    return o;
  });
  // Held still until stood on; then gravity (at twice the world's) takes it, upright.
  World::registerTemplate("gravity platform", [](World& w, Vec3, Quat) {
    auto* o = makePlatform(w, "GravityPlatform", "platform/gravity/0", 3);
    if (auto* rb = o->getComponent<Rigidbody2D>()) {
      rb->setGravityScale(2);
      rb->setFreezeRotation(true);
    }
    o->addComponent<Platform_Gravity>();
    return o;
  });
  World::registerTemplate("motor platform", makeMotorPlatform);
  World::registerTemplate("zig-zag platform", [](World& w, Vec3, Quat) {
    auto* o = makePlatform(w, "ZigZagPlatform", "platform/zigzag/0", 3);
    o->addComponent<MovingPlatformZigZag>();
    return o;
  });
  World::registerTemplate("big motor platform", makeWheel);
  World::registerTemplate("vertical multiple platform", makeVerticalMultiplePlatform);
}

}  // namespace hq
