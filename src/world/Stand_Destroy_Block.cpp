/*
 * Cracks the block while feet are on it, then drops it and brings it back. A contact starts
 * updateState, which ends in DisableObject after the last frame; that starts IEReset, which undoes
 * the drop and the cracks.
 */
#include "world/Stand_Destroy_Block.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "registry/GameEvents.h"
#include "registry/GameManager.h"
#include "registry/Tags.h"

namespace hq {

void Stand_Destroy_Block::awake() {
  if (GameObject* s = spriteObject.get()) render = Ref<SpriteRenderer>(s->getComponent<SpriteRenderer>());
  currentFrame = 1;
}

void Stand_Destroy_Block::TriggerEnter2D(Collider2D& other) {
  if (!other.compareTag(Tags::PlayerFeet)) return;
  collidesWithPlayer = true;
  // One cracking run at a time: a foot that flickers off and on must not double the pace.
  stopSequence("updateState");
  startSequence(updateState(), "updateState");
}

void Stand_Destroy_Block::TriggerExit2D(Collider2D& other) {
  if (other.compareTag(Tags::PlayerFeet)) collidesWithPlayer = false;
}

Sequence Stand_Destroy_Block::updateState() {
  int i = currentFrame;
  // With 4 sprites and a 0.3 s delay, frames 1, 2 and 3 show at 0.3, 0.6 and 0.9 s, and the block
  // gives way at 1.2 s.
  for (;;) {
    co_await wait(changeFrameDelay);
    if (i >= static_cast<int>(sprites.size())) {
      DisableObject();
      co_return;
    }
    if (SpriteRenderer* r = render.get()) r->sprite = sprites[static_cast<size_t>(i)];
    // Saved so that the next landing cracks on from here.
    currentFrame = i + 1;
    GameEvents::Instance().sound(SoundId::IceBlock);
    // Tested only after the frame has changed, so even a brief touch costs one crack.
    if (!collidesWithPlayer) co_return;
    ++i;
  }
}

void Stand_Destroy_Block::releasePlayer() {
  if (!collidesWithPlayer) return;
  if (PlayerController* pc = GameManager::Instance().playerController.get()) pc->DecreaseFeetContact();
}

void Stand_Destroy_Block::DisableObject() {
  transform().translate({0, -kDropDistance, 0});
  releasePlayer();
  // Runs under its own name, so stopping updateState on a new contact can't cancel the return.
  startSequence(IEReset(), "IEReset");
}

Sequence Stand_Destroy_Block::IEReset() {
  co_await wait(kResetSeconds);
  transform().translate({0, kDropDistance, 0});
  collidesWithPlayer = false;
  if (SpriteRenderer* r = render.get(); r && !sprites.empty()) r->sprite = sprites[0];
  currentFrame = 1;
}

void Stand_Destroy_Block::onDestroy() { releasePlayer(); }

}  // namespace hq
