/*
 * Builds the pieces a level is made of: ground, markers, pickups, trigger zones, blocks and
 * platforms. registerWorldTemplates ties each template name to a builder, which puts a GameObject
 * together from kit helpers, child objects and components and returns its root. The builders
 * ignore the position and rotation passed to them, so placing the result is left to the caller.
 * Pictures and extra triggers mostly hang on children, which keeps the root at the map anchor.
 * makeBlock and makePlatform make bases that other builders extend, and some of those count on the
 * sprite being child 0.
 */
#include "content/templates/GameArt.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "enemies/EnemyControllerBase.h"
#include "level/MapLoader.h"
#include "registry/Tags.h"
#include "world/Block_Bonus.h"
#include "world/DestroyBlock.h"
#include "world/DestroyBlockTile.h"
#include "world/DestroyBlockTrigger.h"
#include "world/MovingPlatformHorizontal.h"
#include "world/MovingPlatformVertical.h"
#include "world/MovingPlatformVerticalMultiMain.h"
#include "world/MovingPlatformVerticalMultiSub.h"
#include "world/MovingPlatformZigZag.h"
#include "world/Platform_Gravity.h"
#include "world/Stand_Destroy_Block.h"
#include "world/Stand_Destroy_Block_Top.h"

namespace hq {
namespace {

// Map objects are anchored at their top-left corner; a one-tile object's centre is (0.5, -0.5).
constexpr Vec2 kTileCentre{0.5f, -0.5f};

// Markers carry a still kinematic body so that two overlapping ones notice each other and stand down.
GameObject& marker(World& w, const char* name, Transform* parent) {
  // The box is centred on the marker's own origin, so whoever positions a marker gives its centre
  // and not a tile corner.
  GameObject& m = kit::object(w, name, Tags::EnemyObstacle, kit::kLayerDefault, parent);
  kit::body(m, BodyType::Kinematic, 0);
  kit::box(m, {1, 1}, {0, 0}, true);
  m.addComponent<EnemyObstacle>();
  return m;
}

// The solid box starts one tile in size, and no position is set here for either marker. The two
// refs are how other code reaches the markers to put them at the ends of a wider piece.
GameObject* makeGroundBox(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "GroundBox", Tags::Physics, kit::kLayerGround);
  kit::box(o, {1, 1}, kTileCentre);
  auto* pco = o.addComponent<PhysicsColliderObject>();
  pco->leftEnemyObstacle = Ref<GameObject>(&marker(w, "LeftObstacle", &o.transform()));
  pco->rightEnemyObstacle = Ref<GameObject>(&marker(w, "RightObstacle", &o.transform()));
  return &o;
}

// Does the same job as marker() but stands alone: it has no parent, and its box is offset by half
// a tile because a map places it by its corner.
GameObject* makeEnemyObstacle(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "EnemyObstacle", Tags::EnemyObstacle);
  kit::body(o, BodyType::Kinematic, 0);
  kit::box(o, {1, 1}, kTileCentre, true);
  o.addComponent<EnemyObstacle>();
  return &o;
}

// Makes a bare sensor with no picture and no behaviour. The tag is what tells a trap from an exit,
// so whatever touches it must decide what to do from that tag.
GameObject* makeTrigger(World& w, const char* name, const char* tag, Vec2 size, Vec2 offset) {
  GameObject& o = kit::object(w, name, tag, kit::kLayerPickup);
  kit::box(o, size, offset, true);
  return &o;
}

// The box is 0.8 wide around the tile's centre, so it covers 0.1 to 0.9 across and leaves a small
// margin: brushing the tile's edge does not collect the coin.
GameObject* makeCoin(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "Coin", Tags::Coin, kit::kLayerPickup);
  kit::box(o, {0.8f, 0.8f}, kTileCentre, true);
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerPickup, &o.transform());
  s.transform().setLocalPosition(kTileCentre);
  kit::animate(s, kit::sprite(s, "reward/coin/0", kit::kOrderPickups), "reward/coin", 0.1f);
  return &o;
}

// Covers two tiles downwards from the anchor, y 0 to -2. The sprite child sits at y -2, the bottom
// edge of that box rather than its centre, so how it stands depends on the sprite's pivot.
GameObject* makeCheckpoint(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "Checkpoint", Tags::Checkpoint, kit::kLayerPickup);
  kit::box(o, {1, 2}, {0.5f, -1}, true);
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerPickup, &o.transform());
  s.transform().setLocalPosition({0.5f, -2, 0});
  kit::sprite(s, "checkpoint/inactive/0", kit::kOrderBlocks);
  return &o;
}

// The flag stands at y 0.8 whatever the map says; the pole reaches down to the ground at -7.
GameObject* makeLevelFinish(World& w, Vec3, Quat) {
  // These are heights in the level, so each has kRoot subtracted to become local to the root. The
  // trigger is 1.8 + 7 = 8.8 tall and centred at (1.8 - 7) / 2 - 0.8 = -3.4, which spans -7.8 to
  // 1.0 locally, or -7 to 1.8 in the level. The sums hold only while the root really stands at
  // 0.8.
  constexpr float kGround = -7.f, kRoot = 0.8f, kTop = 1.8f;
  GameObject& o = kit::object(w, "LevelFinish", Tags::FinishFlag, kit::kLayerPickup);
  kit::box(o, {0.5f, kTop - kGround}, {0.5f, (kTop + kGround) / 2 - kRoot}, true);
  GameObject& pole = kit::object(w, "Pole", "", kit::kLayerPickup, &o.transform());
  pole.transform().setLocalPosition({0.5f, kGround - kRoot, 0});
  SpriteRenderer& pr = kit::sprite(pole, "finish/pole_segment/0", kit::kOrderBlocks);
  // Tiling repeats the segment over the 8.8 units of pole instead of stretching one picture. The
  // width stays the sprite's own.
  pr.drawMode = SpriteDrawMode::Tiled;
  pr.size = {pr.sprite.worldSize().x, kTop - kGround};
  GameObject& top = kit::object(w, "PoleTop", "", kit::kLayerPickup, &o.transform());
  top.transform().setLocalPosition({0.5f, kTop - kRoot, 0});
  kit::sprite(top, "finish/pole_top/0", kit::kOrderBlocks + 1);
  GameObject& flag = kit::object(w, "WavingFlag", "", kit::kLayerPickup, &o.transform());
  // Hangs 0.6 under the pole's top, at local y 0.4, and 0.2 to the left of the pole's centre line.
  flag.transform().setLocalPosition({0.3f, kTop - kRoot - 0.6f, 0});
  kit::animate(flag, kit::sprite(flag, "finish/flag/0", kit::kOrderBlocks + 2), "finish/flag", 0.12f);
  return &o;
}

// Common base of the solid one-tile blocks. The sprite must stay the first child made here,
// because makeBonusBlock and makeCollapsingBlock fetch it as child 0.
GameObject* makeBlock(World& w, const char* name, const char* spriteName) {
  GameObject& o = kit::object(w, name, Tags::Physics, kit::kLayerGround);
  kit::box(o, {1, 1}, kTileCentre);
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &o.transform());
  s.transform().setLocalPosition(kTileCentre);
  kit::sprite(s, spriteName, kit::kOrderBlocks);
  return &o;
}

GameObject* makeBonusBlock(World& w, Vec3, Quat) {
  GameObject* o = makeBlock(w, "BonusBlock", "block/bonus/0");
  // makeBlock returns only the root, so the renderer has to be found again through child 0 before
  // it can be animated.
  if (auto* r = o->transform().child(0)->gameObject().getComponent<SpriteRenderer>())
    kit::animate(o->transform().child(0)->gameObject(), *r, "block/bonus", 0.15f);
  o->addComponent<Block_Bonus>();
  return o;
}

// It gets no sprite, and an empty tag instead of Physics, so as built it is passed over by tag
// checks for ground such as the leaping boss's landing test.
GameObject* makeHiddenBlock(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "HiddenBlock", "", kit::kLayerGround);
  // Invisible and passable from above and the sides until hit from below.
  kit::box(o, {1, 1}, kTileCentre, true);
  o.addComponent<Block_Bonus_Hidden>();
  return &o;
}

// ---- bricks and ice blocks ------------------------------------------------------------------

// Brick sprite sets: one look per world style, "block/brick/<state>/<set>".
std::vector<Sprite> brickSet(const char* state) {
  // Counts up from 0 until a name gives no valid sprite, so the number of looks is not written
  // down anywhere. Set numbers must therefore have no gaps: with 0, 1 and 3 drawn, only 0 and 1
  // are returned. Position in the result equals the set number, and the result is empty if 0 is
  // absent.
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
  // Only this part is handed to DestroyBlock as its child. The solid box and the HitTrigger belong
  // to the root, so they stay in place when the visual part is moved, while BlockTrigger rides
  // along with it.
  GameObject& visual = kit::object(w, "Visual", "", kit::kLayerGround, &o.transform());
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &visual.transform());
  s.transform().setLocalPosition(kTileCentre);
  kit::sprite(s, "block/brick/normal/0", kit::kOrderBlocks);
  GameObject& top = kit::object(w, "BlockTrigger", Tags::BlockTrigger, kit::kLayerGround, &visual.transform());
  // Spans y -0.05 to 0.15, straddling the brick's top face, so it overlaps something standing on
  // the brick.
  kit::box(top, {0.9f, 0.2f}, {0.5f, 0.05f}, true);
  // Under the brick, where a jumping player's head arrives.
  GameObject& under = kit::object(w, "HitTrigger", "", kit::kLayerGround, &o.transform());
  // Spans y -1.1 to -0.9 across the bottom face. At 0.8 wide it stops 0.1 short of each side,
  // which helps keep a hit on the neighbouring brick from counting here too.
  kit::box(under, {0.8f, 0.2f}, {0.5f, -1.0f}, true);
  // The trigger sits on a child, so it needs this ref to find the brick it belongs to.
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
  // The picture is on the root with no half-tile offset, so a piece is spawned at its own position
  // rather than at a tile corner.
  kit::sprite(o, "block/brick/piece/0", kit::kOrderBlocks + 1);
  o.addComponent<DestroyBlockTile>();
  return &o;
}

GameObject* makeCollapsingBlock(World& w, Vec3, Quat) {
  // This call comes first so that the sprite is child 0, which spriteObject picks up below. Top
  // then becomes the next child.
  GameObject* o = makeBlock(w, "CollapsingBlock", "block/ice/0");
  GameObject& top = kit::object(w, "Top", "", kit::kLayerGround, &o->transform());
  // A thin sensor from y -0.1 to 0.1 across the top face, slightly narrower than the block, so
  // standing on it is noticed but leaning on its side mostly is not.
  kit::box(top, {0.9f, 0.2f}, {0.5f, 0}, true);
  top.addComponent<Stand_Destroy_Block_Top>()->parent = Ref<GameObject>(o);
  auto* sdb = o->addComponent<Stand_Destroy_Block>();
  sdb->spriteObject = Ref<GameObject>(&o->transform().child(0)->gameObject());
  sdb->sprites = content::frames("block/ice");
  return o;
}

GameObject* makeTrampoline(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "Trampoline", "", kit::kLayerGround);
  // Fills the lower part of the tile, y -1.0 to -0.4, so the surface to land on lies 0.4 below the
  // tile's top.
  kit::box(o, {1, 0.6f}, {0.5f, -0.7f});
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &o.transform());
  s.transform().setLocalPosition(kTileCentre);
  kit::sprite(s, "trampoline/spring/0", kit::kOrderBlocks);
  return &o;
}

// Common base of the platforms, anchored at the top-left corner. With width 3 the box is centred
// at (1.5, -0.25) and covers x 0 to 3 and y -0.5 to 0. The body is kinematic, so gravity leaves it
// alone, and any motion comes from what the caller adds.
GameObject* makePlatform(World& w, const char* name, const char* spriteName, float width) {
  GameObject& o = kit::object(w, name, Tags::Physics, kit::kLayerGround);
  kit::body(o, BodyType::Kinematic, 0);
  kit::box(o, {width, 0.5f}, {width / 2, -0.25f});
  GameObject& s = kit::object(w, "Sprite", "", kit::kLayerGround, &o.transform());
  s.transform().setLocalPosition({width / 2, -0.25f, 0});
  SpriteRenderer& r = kit::sprite(s, spriteName, kit::kOrderBlocks);
  r.drawMode = SpriteDrawMode::Tiled;
  // The picture is tiled to the platform's width. If the sprite has no height, 0.5 is used
  // instead, the same as the box.
  r.size = {width, r.sprite.worldSize().y > 0 ? r.sprite.worldSize().y : 0.5f};
  return &o;
}

// The endless column: three platforms 7.8 apart under one main, the top one placed last.
GameObject* makeVerticalMultiplePlatform(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "VerticalMultiplePlatform", "", kit::kLayerGround);
  auto* main = o.addComponent<MovingPlatformVerticalMultiMain>();
  // No positions are set in this loop. Each platform gets its index, and smalls is filled in the
  // same order, so the entry at i is the platform with index i.
  for (int i = 0; i < 3; ++i) {
    GameObject* p = makePlatform(w, "VerticalMultiplePlatformSub", "platform/multiple/0", 3);
    // makePlatform creates its object without a parent, so it is hung under the column here.
    p->transform().setParent(&o.transform(), false);
    auto* sub = p->addComponent<MovingPlatformVerticalMultiSub>();
    sub->index = i;
    sub->mainPar = Ref<GameObject>(&o);
    main->smalls.emplace_back(p);
  }
  // Index 0 starts as the last one. The list cannot be empty here, since the loop has just added
  // three entries.
  main->last = main->smalls.front();
  return &o;
}

}  // namespace

// Each string is the key its builder is looked up by, so renaming one means changing every place
// that asks for it. Lambdas serve templates that need only fixed arguments or one extra component
// on a shared builder.
void registerWorldTemplates() {
  World::registerTemplate("ground box", makeGroundBox);
  World::registerTemplate("enemy obstacle", makeEnemyObstacle);
  World::registerTemplate("coin", makeCoin);
  World::registerTemplate("trap", [](World& w, Vec3, Quat) {
    return makeTrigger(w, "Trap", Tags::Trap, {1, 1}, kTileCentre);
  });
  World::registerTemplate("checkpoint", makeCheckpoint);
  // The sensor covers x 0.2 to 1.8 and y 0 to 0.5. It lies above the anchor, centred over two
  // tiles, so it is reached by standing on top of whatever fills them.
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
    // makePlatform leaves the body kinematic, so neither setting shows until the body is made
    // dynamic.
    if (auto* rb = o->getComponent<Rigidbody2D>()) {
      rb->setGravityScale(2);
      rb->setFreezeRotation(true);
    }
    o->addComponent<Platform_Gravity>();
    return o;
  });
  // Adds no component of its own: the platform is registered just as makePlatform leaves it, like
  // the big motor platform below.
  World::registerTemplate("motor platform", [](World& w, Vec3, Quat) {
    return makePlatform(w, "MotorPlatform", "platform/motor/0", 3);
  });
  World::registerTemplate("zig-zag platform", [](World& w, Vec3, Quat) {
    auto* o = makePlatform(w, "ZigZagPlatform", "platform/zigzag/0", 3);
    o->addComponent<MovingPlatformZigZag>();
    return o;
  });
  World::registerTemplate("big motor platform", [](World& w, Vec3, Quat) {
    return makePlatform(w, "BigMotorPlatform", "platform/wheel/0", 3);
  });
  World::registerTemplate("vertical multiple platform", makeVerticalMultiplePlatform);
}

}  // namespace hq
