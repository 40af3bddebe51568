#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace hq {

class UiImage;

/// The two on-screen action buttons together: A fires, B jumps (held for height). Which one was touched
/// last decides what a finger does.
class ABButtonsController : public Behaviour {
 public:
  /// Seconds after A is let go before the running speed (from the keyboard) is dropped.
  static constexpr float kRunCancelDelay = 0.4f;

  Ref<GameObject> A_Button;       ///< the fire button
  Ref<GameObject> B_Button;       ///< the jump button
  std::vector<Sprite> A_Sprites;  ///< A's looks: 0 released, 1 pressed
  std::vector<Sprite> B_Sprites;  ///< B's looks: 0 released, 1 pressed
  Ref<UiImage> A_Image;           ///< A's picture (A_Button's image when not set)
  Ref<UiImage> B_Image;           ///< B's picture (B_Button's image when not set)
  bool A_Clicked = false;         ///< A was touched last
  bool B_Clicked = false;         ///< B was touched last
  bool Clicked = false;           ///< a finger is down on a button
  bool B_FirstClick = false;      ///< a jump is still owed for the current B press
  bool A_FirstClick = false;      ///< A has been touched since it was last set up

  /// Finds the images and makes both see-through.
  void awake() override;
  /// Jumps once per B press while the finger stays down.
  void update() override;

  /// A finger went down on a button: show the pressed look of the button touched last.
  void setClicked();
  /// A was touched: it becomes the button touched last, ends a held jump and fires.
  void setAClicked();
  /// B was touched: it becomes the button touched last and owes a jump.
  void setBClicked();
  /// The finger is up: released looks, no more jump height, the next A press may fire.
  void cancelClicked();
  /// Drops the running speed kRunCancelDelay seconds from now.
  void A_ButtonCancel();
  /// Drops the running speed unless a finger is down with A touched last.
  void A_ButtonCancelInvoke();

 private:
  void showLook(bool a, bool pressed);
};

}  // namespace hq
