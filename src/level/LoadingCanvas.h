#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace hq {

/// The loading screen: the picture of the level's world and the loading text.
class LoadingCanvas : public Behaviour {
 public:
  Ref<GameObject> background;       ///< a UI image object
  Ref<GameObject> text;             ///< a UI text object
  std::vector<Sprite> backgrounds;  ///< one per world
  /// Real seconds the screen stays up once the level is built (0: until something hides it).
  float holdSeconds = 0.6f;

  void awake() override;

 private:
  Sequence hideLater();
};

}  // namespace hq
