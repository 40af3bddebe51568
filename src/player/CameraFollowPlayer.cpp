#include "player/CameraFollowPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DrawPositions.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "registry/GameManager.h"

namespace hq {

void CameraFollowPlayer::start() {
  Camera* cam = Camera::main();
  if (cam) orthographicSize = cam->orthographicSize();
  if (cam)
    cam->setProjection(-aspect * orthographicSize, aspect * orthographicSize, -orthographicSize, orthographicSize);
  screenWidth = aspect * orthographicSize * 2;
  GameManager& gm = GameManager::Instance();
  gm.cameraWidth = screenWidth;
  const Vec3 p = transform().position();
  transform().setPosition({screenWidth * 0.5f, p.y, p.z});
  gm.mapBoundsMin = 0;
  lastXPos = transform().position().x;
}

void CameraFollowPlayer::lateUpdate() {
  if (Time::timeScale() == 0 || !followedObject || !followObject) return;
  const GameManager& gm = GameManager::Instance();
  const float lo = gm.mapBoundsMin + screenWidth * 0.5f;
  const float hi = gm.mapBoundsMax - screenWidth * 0.5f;
  const Vec3 p = transform().position();
  // std::clamp is undefined for hi < lo (a map narrower than the view): keep the left edge then.
  const float x = std::max(lo, std::min(followedObject->transform().position().x, hi));
  transform().setPosition({x, p.y, p.z});
  // In a window the player is drawn between physics steps: draw the view the same way, or he jitters.
  if (Camera* cam = getComponent<Camera>()) {
    const float drawnX = std::max(lo, std::min(DrawPositions::of(*followedObject).x, hi));
    cam->viewOffset = {drawnX - x, 0};
  }
  const float dx = x - lastXPos;
  for (auto [layer, speed] :
       {std::pair{background1.get(), backgroundSpeed}, std::pair{background2.get(), foregroundSpeed}}) {
    if (!layer) continue;
    const Vec3 lp = layer->transform().position();
    layer->transform().setPosition({std::fabs(dx) > moveWhenDistance ? x : lp.x - dx * speed, lp.y, lp.z});
  }
  lastXPos = x;
}

}  // namespace hq
