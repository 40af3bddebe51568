#include "flow/GameMenusController.h"

#include "platform/core/Time.h"
#include "registry/GameManager.h"

namespace hq {

void GameMenusController::awake() { GameManager::Instance().gameMenusController = Ref<GameMenusController>(this); }

void GameMenusController::UpdateScoreText(int value, bool reset) {
  GameManager& gm = GameManager::Instance();
  gm.score = reset ? value : gm.score + value;
}

void GameMenusController::UpdateCoinsText(int value, bool reset) {
  GameManager& gm = GameManager::Instance();
  gm.coins = reset ? value : gm.coins + value;
}

void GameMenusController::UpdateTimeText(int time) { time_ = time; }

void GameMenusController::TimeoutShow() {
  openPanel = "TimeoutGUI";
  GUIActive = true;
  if (GameObject* g = TimeoutGUI.get()) g->setActive(true);
  Time::setTimeScale(0);
}

void GameMenusController::GameOverShow() {
  openPanel = "GameOver";
  GUIActive = true;
  if (GameObject* g = TimeoutGUI.get()) g->setActive(true);
  Time::setTimeScale(0);
}

void GameMenusController::ShowRevive(bool isTimeOut) {
  openPanel = isTimeOut ? "Revive:timeout" : "Revive";
  GUIActive = true;
}

void GameMenusController::ShowNotEnoughCoin() {}

}  // namespace hq
