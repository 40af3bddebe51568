#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "services/AppPromotion.h"

namespace hq {

class UiButton;
class UiImage;
class UiText;

/// Puts a promotion view's entry on screen: its name, its cached picture as a sprite, the tap and close.
class PromotionDrawing : public Behaviour {
 public:
  Ref<GameObject> button;  ///< the tappable picture, hidden until the picture is in
  Ref<UiImage> icon;
  Ref<UiText> textName;
  Ref<UiButton> buttonClose;
  /// The object the view's scale shrinks (the icon's close); null: nothing shrinks.
  Ref<GameObject> body;

  void awake() override;
  void onEnable() override;
  void update() override;

 protected:
  explicit PromotionDrawing(PromotionView& view) : view_(view) {}

 private:
  void draw();
  PromotionView& view_;
  std::string drawnPicture_;
};

/// The small rotating icon in the title menu.
class PromotionIconView : public PromotionDrawing {
 public:
  PromotionIconView() : PromotionDrawing(model) {}
  AppPromotionController model;
};

/// The larger popup; it closes itself when its model says so.
class PromotionPopupView : public PromotionDrawing {
 public:
  PromotionPopupView() : PromotionDrawing(model) {}
  PanelPromotion model;
};

/// Shows the popup at the first menu start of a process, by chance: `PercentShowStart`, then
/// `PercentShowCross`; never on the very first play, nor on a return to the menu.
class PromotionAtStart : public Behaviour {
 public:
  bool firstMenuStart = true;
  static constexpr float kFirstWaitSeconds = 0.3f;  // real time
  static constexpr float kThenWaitSeconds = 0.7f;   // scaled
  Ref<GameObject> panelPromotion;
  void start() override;

 private:
  Sequence Decide();
};

/// Switches `app` on once, a set time after the services started.
class LoadAppView : public Behaviour {
 public:
  LoadAppController model;
  Ref<GameObject> app;
  void awake() override;
  void update() override;
};

}  // namespace hq
