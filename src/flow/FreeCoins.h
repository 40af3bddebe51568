#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace hq {

class UiButton;
class UiImage;
class UiText;

/// The level-bonus roulette: a pointer runs along the coin frames, stops on one and pays its prize; a video
/// multiplies it.
class PanelFreeCoinController : public Behaviour {
 public:
  static constexpr float kStepSeconds = 0.15f;
  static constexpr float kDoubleDelaySeconds = 0.5f;
  static constexpr float kCloseDelaySeconds = 1.f;
  static constexpr int kVideoFactor = 3;

  Ref<GameObject> arrow;
  std::vector<Ref<UiImage>> imageFrameCoin;
  std::vector<Ref<UiText>> textCoinBonus;
  std::vector<int> amountCoin;
  Ref<UiButton> buttonDouble, buttonClose, buttonCloseAfterDouble;
  Ref<GameObject> spriteActive;
  Vec2 rangeRandom{12, 18};
  int coinBonus = 0;
  int temp = 0;
  Vec3 pos;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void OnClickDouble();
  void OnDoubleCoin();
  void OnClickClose();
  /// The frame the pointer stops on, or -1 before the roulette has stopped.
  int winningFrame() const { return stopped_; }

 private:
  Sequence Roulette();
  void setPointerX(float x);
  static void pay(int amount);
  bool started_ = false;
  int stopped_ = -1;
};

/// The store's free-coin offer: coins for a rewarded video, once in a while.
class PanelFreeCoin : public Behaviour {
 public:
  static constexpr float kWaitSeconds = 90;
  static constexpr int kSecondsPerMinute = 60;
  Ref<UiButton> buttonCoin;
  Ref<UiText> textCountdown, textCoin;
  int coin = 50;
  int timeOut = 0, minute = 0, second = 0;

  void awake() override;
  void update() override;
  void OnClickBuyCoin();
  void OnVideoCompleted();
  /// "01:30" for 90 seconds left.
  static std::string Countdown(int seconds);
};

}  // namespace hq
