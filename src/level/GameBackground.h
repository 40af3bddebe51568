#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "registry/Enums.h"
#include "registry/GameEvents.h"

namespace hq {

class SpriteRenderer;
class Camera;

/// The level's scenery pair by world (castle every tenth level), swapped for the bonus-area look.
class GameBackground : public Behaviour, public GameListener {
 public:
  using Pair = std::array<Sprite, 2>;  ///< [0] background, [1] foreground
  Pair world1, world2, world3, world4, castle;
  Pair bonus1, bonus2, bonus3;  ///< underground, clouds, water
  Sprite back1, back2;
  Sprite normalBack1, normalBack2;
  Ref<SpriteRenderer> background;
  Ref<SpriteRenderer> foreground;
  /// The far sky layer drawn behind both (scrolled by texture offset), per look like the pair.
  Ref<SpriteRenderer> skyRenderer;
  std::array<Sprite, 5> skies;       ///< world1..4, castle
  std::array<Sprite, 3> bonusSkies;  ///< underground, clouds, water
  Sprite sky, normalSky;

  void awake() override;
  void onDestroy() override;
  void setBonusBackground(Enums::BonusLevelType type);
  void resetBackground();
  Pair GetSprites() const { return {back1, back2}; }
  void SetSprites(const Pair& backs);

  /// The look index of a level: 0..3 the worlds, 4 the castle, -1 none (beyond the last world).
  static int LookForLevel(int level);

  // The player's whereabouts decide the look.
  void onEnterBonus(Enums::BonusLevelType type) override { setBonusBackground(type); }
  void onLeaveBonus() override { resetBackground(); }
  void onCheckpoint() override;
  /// Back as it was at the checkpoint, sky included where the look is known.
  void onRevive() override;

 private:
  void draw();
};

/// A repeating scenery piece that leapfrogs its neighbour as the camera passes.
class BackgroundSpriteMove : public Behaviour {
 public:
  Ref<Camera> cam;
  Ref<GameObject> secondBack;
  float sizeX = 0;
  float sizeXSecond = 0;
  void awake() override;
  void lateUpdate() override;
};

/// Scrolls a renderer's texture offset with the camera.
class BaseBackgroundMoving : public Behaviour {
 public:
  Vec2 offset;
  float speed = 0;
  Ref<SpriteRenderer> mat;
  void awake() override;
  void Move(Vec2 distance);
};

/// An object that drifts with the camera at its own rate.
class ObjectMoveWithBackground : public Behaviour {
 public:
  float speed = 0;
  void Move(Vec2 distance);
};

/// Feeds the camera's movement of each frame to the texture and object layers.
class BackgroundMovingController : public Behaviour {
 public:
  std::vector<Ref<BaseBackgroundMoving>> bgs;
  std::vector<Ref<ObjectMoveWithBackground>> obj;
  Ref<Camera> mainCam;
  Vec2 currentPos;
  Vec2 distance;
  void awake() override;
  void start() override;
  void lateUpdate() override;
};

}  // namespace hq
