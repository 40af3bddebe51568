#pragma once
#include <string>

#include "platform/core/GameObject.h"

namespace hq {

/// The in-game menus and HUD: score, time and coin counters, and the panels of a level.
class GameMenusController : public Behaviour {
 public:
  Ref<GameObject> MainGUI;
  Ref<GameObject> TimeoutGUI;
  Ref<GameObject> buttonDown;     ///< touch button for going down a pipe
  Ref<GameObject> panelCoinFire;  ///< hint shown while the player has no fire power
  bool GUIActive = false;
  /// Name of the end panel last opened ("TimeoutGUI", "GameOver", "Revive"), for the HUD and tests.
  std::string openPanel;

  void awake() override;

  /// Adds `value` to the score (or sets it with `reset`) and refreshes the HUD.
  void UpdateScoreText(int value, bool reset);
  /// Adds `value` to the coin purse (or sets it with `reset`) and refreshes the HUD.
  void UpdateCoinsText(int value, bool reset);
  void UpdateTimeText(int time);
  void TimeoutShow();
  void GameOverShow();
  void ShowRevive(bool isTimeOut);
  void ShowNotEnoughCoin();

  int shownTime() const { return time_; }

 private:
  int time_ = 0;
};

}  // namespace hq
