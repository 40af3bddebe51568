/*
 * Puts up the loading picture of the current level's world, shares that picture with the menus
 * through GameManager, and takes itself down after holdSeconds.
 */
#include "level/LoadingCanvas.h"

#include "platform/ui/UiGraphic.h"
#include "registry/GameManager.h"

namespace hq {

void LoadingCanvas::awake() {
  GameManager& gm = GameManager::Instance();
  // Twenty levels share one picture: level 20 gives index 0 and level 21 gives 1.
  const int index = (gm.CurrentLevel - 1) / 20;
  if (index >= 0 && index < static_cast<int>(backgrounds.size())) {
    const Sprite& s = backgrounds[static_cast<size_t>(index)];
    if (GameObject* b = background.get())
      if (auto* img = b->getComponent<UiImage>()) img->sprite = s;
    gm.menusBackSprite = s;
  }
  if (GameObject* t = text.get())
    if (auto* label = t->getComponent<UiText>()) label->text = "LOADING...";
  if (holdSeconds > 0) startSequence(hideLater(), "hideLater");
}

Sequence LoadingCanvas::hideLater() {
  co_await waitRealtime(holdSeconds);
  gameObject().setActive(false);
}

}  // namespace hq
