#pragma once
#include "platform/core/GameObject.h"
#include "registry/WorldFrame.h"

namespace hq {

/// On the main camera: fixed projection, publishes the visible width, follows the player inside
/// the map bounds and scrolls two background layers behind it.
class CameraFollowPlayer : public Behaviour {
 public:
  Ref<GameObject> followedObject;
  Ref<GameObject> background1;
  Ref<GameObject> background2;
  float foregroundSpeed = 0.5f;
  float backgroundSpeed = 0.9f;
  bool followObject = false;
  float moveWhenDistance = 5;
  float screenWidth = 0;
  float lastXPos = 0;
  float aspect = 19.f / 11.f;
  float orthographicSize = WorldFrame::kOrthographicSize;

  void start() override;
  void lateUpdate() override;
};

}  // namespace hq
