/*
 * While time runs, waits until the camera is horizontally nearer than cameraWidth, then calls
 * StartRotation on the platforms in one pass, so they set off together and only once.
 */
#include "world/PlatformQuad.h"

#include <cmath>

#include "platform/core/Time.h"
#include "registry/CameraRange.h"
#include "registry/GameManager.h"
#include "world/Moving_Platform_Big.h"

namespace hq {

void PlatformQuad::update() {
  if (Time::timeScale() == 0 || started) return;
  if (!(cameraDistanceX(transform()) < GameManager::Instance().cameraWidth)) return;
  started = true;
  for (const Ref<GameObject>& s : smalls)
    if (GameObject* o = s.get())
      if (auto* p = o->getComponent<Moving_Platform_Big>()) p->StartRotation();
}

}  // namespace hq
