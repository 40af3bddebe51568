#include "world/MovingPlatformVerticalMultiMain.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "registry/GameManager.h"
#include "world/MovingPlatformVerticalMultiSub.h"

namespace hq {

void MovingPlatformVerticalMultiMain::update() {
  if (Time::timeScale() == 0 || started) return;
  const Camera* cam = Camera::main();
  if (!cam) return;
  const float dx = std::fabs(transform().position().x - cam->transform().position().x);
  if (!(dx < GameManager::Instance().cameraWidth)) return;
  started = true;
  for (const Ref<GameObject>& s : smalls)
    if (GameObject* o = s.get())
      if (auto* sub = o->getComponent<MovingPlatformVerticalMultiSub>()) sub->startGoDown();
}

}  // namespace hq
