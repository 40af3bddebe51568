#pragma once
#include "platform/core/GameObject.h"

namespace hq {

class UiText;

/// Offered at the end of a death after a checkpoint: back at the checkpoint, free the first time in a level
/// and for a rewarded video after that, while a countdown on the real clock runs.
class PanelRevive : public Behaviour {
 public:
  static constexpr float kCountdownSeconds = 10.f;

  Ref<GameObject> buttonAd, buttonFree, buttonClose;
  Ref<UiText> textCountdown, textNumberReviveLeft;
  float timeOut = kCountdownSeconds;
  bool isCountdown = false;
  /// The death came from the level timer running out.
  bool isTimeOut = false;

  void Init(bool timedOut);
  void update() override;
  void OnClickClose();
  void OnClickFree();
  void OnClickAd();
  void Revive();

 private:
  void stopCountdown();
  void showCountdown();
};

}  // namespace hq
