/*
 * While time runs, waits until the column's horizontal distance to the camera falls below
 * cameraWidth, then starts the sub-platforms in one pass; started keeps this from happening twice.
 */
#include "world/MovingPlatformVerticalMultiMain.h"

#include <cmath>

#include "platform/core/Time.h"
#include "registry/CameraRange.h"
#include "registry/GameManager.h"
#include "world/MovingPlatformVerticalMultiSub.h"

namespace hq {

void MovingPlatformVerticalMultiMain::update() {
  if (Time::timeScale() == 0 || started) return;
  if (!(cameraDistanceX(transform()) < GameManager::Instance().cameraWidth)) return;
  started = true;
  for (const Ref<GameObject>& s : smalls)
    if (GameObject* o = s.get())
      if (auto* sub = o->getComponent<MovingPlatformVerticalMultiSub>()) sub->startGoDown();
}

}  // namespace hq
