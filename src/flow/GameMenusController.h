#pragma once
#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "registry/GameEvents.h"

namespace hq {

class UiText;
class UiImage;
class UiButton;

/// The in-game menus and HUD: the counters, every panel drawn over the level, when play is frozen and
/// when the music is muted.
class GameMenusController : public Behaviour, public GameListener {
 public:
  Ref<GameObject> GUIS, MainGUI, ControlsGUI, LoadingGUI, PauseGUI, GetReadyGUI, TimeoutGUI, StoreGUI, RateGUI,
      LevelFinishGUI, HurryUpGUI, BoostingGUI, BonusGUI, PanelRevive, BoostingIngameGUI;
  std::array<Ref<UiImage>, 3> LevelFinishStars;
  Sprite StarEnabledSprite;
  Ref<UiText> PauseText, TimeoutText, LevelCompleteText, ScoreLevelFinishText, HighscoreText, ScoreText, TimeText,
      CoinsText, HurryUpText, textCoinCollect;
  Ref<GameObject> levelCompleteRestartButton, levelCompleteNextLevelButton, levelCompleteMenuButton;
  Ref<GameObject> panelCoinFire;
  Ref<GameObject> buttonDown;
  Ref<GameObject> buttonBoost;
  Ref<UiText> CoinsTextText, TimeTextText, ScoreTextText;
  /// A line over the level for something the player must know, e.g. that progress can't be saved.
  Ref<GameObject> panelNotice;
  Ref<UiText> NoticeText;
  /// Shown by "Next" past the last level that ships: the totals, and the way back to the level selection.
  Ref<GameObject> AllLevelsDoneGUI;
  Ref<UiText> AllLevelsDoneText;
  bool GUIActive = false;
  Ref<UiButton> buttonRestart, buttonMenu, buttonNext;
  Ref<GameObject> buttonDoubleCoin;
  std::array<int, 3> coinReward{30, 50, 70};
  bool gameComplete = false;
  int coin = 0;
  /// The end panel last opened ("TimeoutGUI", "GameOver", "Revive"), read by the headless runner.
  std::string openPanel;

  void awake() override;
  void update() override;
  void onDestroy() override;

  void UpdateScoreText(int value, bool reset);
  void UpdateCoinsText(int value, bool reset);
  void UpdateTimeText(int time);
  void ShowHurryUpText();
  void HideHurryUp();
  void PauseGame();
  void ResumeGame();
  /// The quit question over the pause panel; yes ends the game.
  void QuitGame();
  void TimeoutShow();
  void GameOverShow();
  void ShowRevive(bool isTimeOut);
  void LevelBonusShow(bool complete);
  void CloseBonus();
  void LevelFinishShow();
  void UpdateLevelFinishStars(int star);
  void UpdateLevelFinishScoreText(int score);
  void ShowLevelFinishHighScoreText();
  void UpdateLevelFinishHighScoreText(const std::string& text);
  void UpdateCoinCollect(int stars);
  void OnClickDoubleCoin();
  void DoubleCoinCollect();
  void EnableLevelFinishButtons();
  void RestartLevel();
  void LoadNextLevel();
  void GoToMenu();
  /// The totals of every shipped level on the "all levels done" panel.
  void ShowAllLevelsDone();
  void StartGame();
  /// What the pre-level start button does: the panels go, play, the countdown and the music start.
  void OnPreLevelStart();
  void ShowControlsGUI();
  void HideMainGUI();
  void ShowBoost();
  void ShowBoostinIngame();
  void ShowStoreGUI();
  void ShowNotEnoughCoin();
  void ShowInterstitial();
  void HideGUIS();
  void ShowGUIS();

  /// The first open panel that takes the keyboard and gamepad, or null during play.
  GameObject* focusPanel() const;

  // What play tells the HUD and the panels.
  void onScoreChanged(int score) override;
  void onCoinsChanged(int coins) override;
  void onTimeChanged(int seconds) override { UpdateTimeText(seconds); }
  void onNotEnoughCoins() override { ShowNotEnoughCoin(); }
  void onHurryUp() override { ShowHurryUpText(); }
  void onBoostOffer() override;
  void onPipeHint(bool show) override;
  void onDeath(DeathPanel panel) override;
  void onLevelEnd() override { HideMainGUI(); }
  bool onLevelBonus(bool complete) override;
  void onLevelFinishPanel() override { LevelFinishShow(); }
  void onLevelReward(int stars) override { UpdateCoinCollect(stars); }
  void onFinishStar(int index) override { UpdateLevelFinishStars(index); }
  void onFinishScore(int score) override { UpdateLevelFinishScoreText(score); }
  void onFinishHighscore(const std::string& text) override;
  void onFinishButtonsReady() override;
  void onBossFight() override;
  void onBossDefeated() override;
  void onRevive() override;
  /// One of the ad messages (no connection, no video, a skipped or failed video): the message popup, or a
  /// toast while the level is in play.
  void ShowAdNotice(const std::string& title, const std::string& message, const std::string& button = "");

 private:
  void setUp();
  Sequence GameOverAdDelay();
  Sequence FinishAdDelay();
  /// Shows the store's notice once per run, for a while on the real clock (the level may still be paused).
  Sequence ShowNotice(std::string text);
  void resetLevelCounters();
  void focusFirstButton(GameObject* panel);
  /// Escape or the gamepad's B on an offer panel: close it the way its close or start button does.
  void backOut(GameObject& panel);
  /// The shooting hint shows while shots cost coins, for a few seconds, then fades out.
  void updateCoinHint(bool wanted);
  void showCoinHint(const std::string& text);
  GameObject* focusedPanel_ = nullptr;
  std::string coinHintText_;
  bool coinHintWanted_ = false;
  float coinHintLeft_ = 0;
};

}  // namespace hq
