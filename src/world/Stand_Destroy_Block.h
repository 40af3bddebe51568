#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace hq {

class SpriteRenderer;

/// An ice block that cracks frame by frame while the player stands on it, then drops away and is back
/// in place 3 s later.
class Stand_Destroy_Block : public Behaviour {
 public:
  /// How far it drops when it gives way.
  static constexpr float kDropDistance = 20;
  /// Seconds until a dropped block is back.
  static constexpr float kResetSeconds = 3;

  /// The player's feet are on the block now.
  bool collidesWithPlayer = false;
  /// The visible part.
  Ref<GameObject> spriteObject;
  /// Crack frames; the first is the intact block.
  std::vector<Sprite> sprites;
  /// Seconds between crack frames.
  float changeFrameDelay = 0.3f;
  /// Renderer of `spriteObject`, looked up on creation.
  Ref<SpriteRenderer> render;
  /// Index of the next crack frame to show.
  int currentFrame = 1;

  void awake() override;
  void onDestroy() override;
  /// A contact reported by the trigger on top.
  void TriggerEnter2D(Collider2D& other);
  /// A contact that ended, reported by the trigger on top.
  void TriggerExit2D(Collider2D& other);
  /// Gives way: drops out of reach and schedules the return.
  void DisableObject();
  /// Cracks on, one frame per `changeFrameDelay`, while stood on.
  Sequence updateState();
  /// Brings the block back whole after 3 s.
  Sequence IEReset();

 private:
  void releasePlayer();
};

}  // namespace hq
