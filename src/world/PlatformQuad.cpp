#include "world/PlatformQuad.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "registry/GameManager.h"
#include "world/Moving_Platform_Big.h"

namespace hq {

void PlatformQuad::update() {
  if (Time::timeScale() == 0 || started) return;
  const Camera* cam = Camera::main();
  if (!cam) return;
  const float dx = std::fabs(transform().position().x - cam->transform().position().x);
  if (!(dx < GameManager::Instance().cameraWidth)) return;
  started = true;
  for (const Ref<GameObject>& s : smalls)
    if (GameObject* o = s.get())
      if (auto* p = o->getComponent<Moving_Platform_Big>()) p->StartRotation();
}

}  // namespace hq
