#pragma once
#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace hq {

class UiButton;
class UiImage;
class UiRect;

/// The menu scene's controller: title menu, level selection, store, quit question and the keys.
class StartGame : public Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.4f;
  Ref<GameObject> LoadingGUI, MenuGUI, LevelSelectGUI, ButtonsGUI, DialogGUI, CookiesGUI, panelPromotion, panelShop,
      buttonBack, buttonMoregame;
  std::string levelSelectWorldView = "LevelSelectWorldView";
  Ref<UiImage> SoundButton;
  std::array<Sprite, 2> soundSprites;
  /// The menu music ("MenuController" in the layout).
  Ref<GameObject> MenuController;
  float pageWidth = 1280;

  void awake() override;
  void update() override;

  /// The world page in view, 0 to 3.
  int page() const;
  /// The world the selection opens on: that of the highest unlocked level.
  static int StartPage();
  void InitWorldsGUI();
  void NextWorld();
  void PrevWorld();
  void ApplySlide(float position);
  void enableCanSlideWorlds();

  void MuteSounds();
  void ShowLevelSelectGUI();
  void ShowMainMenuGUI();
  void ShowShop();
  void RateButton();
  void Quit();
  void callbackYes();

 private:
  void slide(int pages);
  GameObject* focusLayer() const;
  void gateLayers(GameObject* layer);
  void focusFirstButton(GameObject* layer);
  void back(GameObject* layer);
  GameObject* layer_ = nullptr;
  int focusedPage_ = -1;
};

/// The menu's little twinkles: each starts after a random delay at a random speed.
class MenuEffect : public Behaviour {
 public:
  void awake() override;
};

}  // namespace hq
