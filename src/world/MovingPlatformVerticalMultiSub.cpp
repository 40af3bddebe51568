/*
 * Places each platform by its index on start; once one sinks below the floor, it moves one spacing
 * above the platform held in the main's last and records itself there.
 */
#include "world/MovingPlatformVerticalMultiSub.h"

#include "registry/WorldFrame.h"
#include "world/MovingPlatformVerticalMultiMain.h"

namespace hq {

void MovingPlatformVerticalMultiSub::Init() {
  placeAt(transform().position().x, WorldFrame::kAboveViewY - spacing * static_cast<float>(index));
  GameObject* m = mainPar.get();
  main = Ref<MovingPlatformVerticalMultiMain>(m ? m->getComponent<MovingPlatformVerticalMultiMain>() : nullptr);
}

void MovingPlatformVerticalMultiSub::startGoDown() { setVelocity({0, -kSpeed}); }

void MovingPlatformVerticalMultiSub::PlatformUpdate() {
  if (transform().position().y >= WorldFrame::kFloorY) return;
  MovingPlatformVerticalMultiMain* m = main.get();
  if (!m) return;
  const GameObject* top = m->last.get();
  // Measured from the other platform's current height, so an overshoot below the floor doesn't
  // alter the gap; without one, the platform lands at 14.
  const float topY = top ? top->transform().position().y : 14 - spacing;
  placeAt(transform().position().x, topY + spacing);
  m->last = Ref<GameObject>(&gameObject());
}

}  // namespace hq
