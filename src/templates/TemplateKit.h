#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

// Small building blocks the template factories share.
namespace hq::kit {

/// Physics layers the templates use; the collision matrix is set up once per world.
enum Layer : int {
  kLayerDefault = 0,
  kLayerGround = 8,
  kLayerPlayer = 9,
  kLayerEnemy = 10,
  kLayerPickup = 11,
  kLayerWall = 12,
  kLayerBullet = 13,
};

/// Sorting orders inside the "Default" layer, back to front.
enum Order : int {
  kOrderTiles = 0,
  kOrderBlocks = 10,
  kOrderPickups = 15,
  kOrderEnemies = 20,
  kOrderPlayer = 30,
};

GameObject& object(World& w, std::string name, std::string_view tag = "", int layer = kLayerDefault,
                   Transform* parent = nullptr);
SpriteRenderer& sprite(GameObject& o, std::string_view spriteName, int order, std::string_view layer = "Default");
BoxCollider2D& box(GameObject& o, Vec2 size, Vec2 offset, bool trigger = false);
Rigidbody2D& body(GameObject& o, BodyType type, float gravityScale = 1.f);

/// Cycles a sprite renderer through frames at a fixed rate (coins spinning, flags waving). The frames
/// turn as the renderer draws, from the clock, so a level full of coins costs nothing per frame; while
/// the animation is disabled the picture holds still.
class FrameAnimation : public Behaviour {
 public:
  std::vector<Sprite> frames;
  float secondsPerFrame = 0.12f;
  Ref<SpriteRenderer> target;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void run(size_t fromFrame);
  void hold();
  bool started_ = false;
  size_t heldFrame_ = 0;
};

/// Adds a looping frame animation from the frames "prefix/0", "prefix/1", ….
FrameAnimation& animate(GameObject& o, SpriteRenderer& r, std::string_view prefix, float secondsPerFrame);

}  // namespace hq::kit
