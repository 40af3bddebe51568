#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace hq {

class UiImage;
class UiButton;

enum class TypeBoost { MUSHROOM = 0, BULLET = 1, STAR = 2 };

/// What a boost paid with coins costs.
inline constexpr int kBoostPrice = 300;

/// One boost offer: hidden, then revealed (its use button a second later), then used.
class FrameItemBoost : public Behaviour {
 public:
  Ref<UiImage> imageItem;
  Sprite spriteNormal, spriteActive;
  Ref<GameObject> buttonUse, panelCheck;
  TypeBoost typeBoost = TypeBoost::MUSHROOM;
  Ref<FrameItemBoost> nextItem;
  /// Paid with coins; otherwise with a rewarded video.
  bool UsingCoin = false;
  /// Raised with the use button (the reveal animation runs off it).
  bool showFlag = false;

  void onDisable() override;
  /// Back to the unused look, as each time the offer comes on screen.
  void Reset();
  void ShowButtonUse();
  void OnClickUse();
  void CallbackVideo();
  void ActiveItem();
  void SetActivedState();
  bool used() const;

 private:
  Sequence RevealLater();
};

/// The boosts offered before a level starts; play waits on its start button.
class PanelBoost2Controller : public Behaviour {
 public:
  Ref<UiButton> buttonStart;
  std::vector<Ref<FrameItemBoost>> items;

  void onEnable() override;
  void StartGame();
};

/// The boosts offered during a level after a hit, by power state: the mushroom, then the bullet.
class PanelBoostIngame : public Behaviour {
 public:
  Ref<UiButton> buttonStart;
  std::vector<Ref<FrameItemBoost>> items;

  void onEnable() override;
  void StartGame();
};

}  // namespace hq
