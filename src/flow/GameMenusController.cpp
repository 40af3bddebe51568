/*
 * Runs the screens of a level: the HUD, the panels over it, their keys and the way to the next
 * scene. Game events arrive in the on... methods, which update a label or open a panel. Panels
 * that hold the game mute the music, set GUIActive and stop time, and the way back to play must
 * undo this. Each frame update finds the topmost panel, gives its first button the focus and sends
 * it the keys. Level counters live in GameManager, while the coin balance is kept there and in
 * Prefs, so both must change together.
 */
#include "flow/GameMenusController.h"

#include <algorithm>

#include "flow/BasePopup.h"
#include "flow/BoostPanel.h"
#include "flow/Dialogs.h"
#include "flow/GameDelegate.h"
#include "flow/GameMusicManager.h"
#include "flow/GameUtils.h"
#include "flow/OptionsPanel.h"
#include "flow/RevivePanel.h"
#include "level/MapLoader.h"
#include "platform/app/App.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "registry/GameManager.h"
#include "services/Ads.h"
#include "settings/DataManager.h"
#include "settings/Prefs.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

using S = StaticStrings;

constexpr float kHurryUpShowSeconds = 5.f;
// Long enough to read a sentence twice.
constexpr float kNoticeShowSeconds = 8.f;
// Reference units from the bottom: over the touch controls, under the HUD and the notice line.
constexpr float kInPlayToastY = 400.f;
constexpr float kGameOverAdDelaySeconds = 0.4f;  // real time
constexpr float kFinishAdDelaySeconds = 0.2f;    // real time, before the score counts up
// Too few coins: the coin count flashes red and swells, then eases back over this many real seconds.
constexpr float kShortCoinsGreenBlue = 0.2f;  // of the red flash; red stays full
constexpr float kShortCoinsSwell = 1.2f;
constexpr float kShortCoinsEaseSeconds = 0.2f;
// The shooting hint is read once and then gets out of the way of the sky.
constexpr float kCoinHintSeconds = 4.f;
constexpr float kCoinHintFadeSeconds = 0.6f;

// At 1 the bonus panel comes before the finish panel. The value also decides which step of the
// level's end shows the interstitial, so the checks in the methods below belong together.
int showBonus() { return DataManager::ShowBonus(); }

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
// Looks at the object's own switch, not at its parents, so a panel counts as shown even while
// something above it in the tree is hidden.
bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
void setText(const Ref<UiText>& t, const std::string& s) {
  if (UiText* x = t.get()) x->text = s;
}
GameMusicManager* music() { return GameManager::Instance().MusicManager.get(); }
void mute(bool on) {
  if (GameMusicManager* m = music()) m->MuteMusic(on);
}
void showBanner() { PrimaryAds::Instance().ShowBanner(); }
void interstitialThenBanner(const char* reason) { AdController::Instance().ShowInterstitial(reason, showBanner); }

// The ad messages over the level: the message popup over a panel, a toast in play.
class PanelAdNotices : public AdNotices {
 public:
  explicit PanelAdNotices(Ref<GameMenusController> menus) : menus_(std::move(menus)) {}
  void show(const std::string& title, const std::string& message, const std::string& button) override {
    if (GameMenusController* m = menus_.get()) m->ShowAdNotice(title, message, button);
  }

 private:
  // A Ref, because the ad services share ownership of this object and can keep it longer than the
  // scene's controller lives.
  Ref<GameMenusController> menus_;
};

}  // namespace

void GameMenusController::awake() {
  GameEvents::Instance().listen(*this, liveness());
  setUp();
  step("HideHurryUp", [this] { HideHurryUp(); });
  // Leaving the window (focus lost) pauses a level in play.
  App::setBackgroundListener([ref = Ref<GameMenusController>(this)](bool paused) {
    GameMenusController* m = ref.get();
    // GUIActive keeps a focus loss from opening the pause panel over another panel, and
    // gameStarted keeps it from doing so while the level is still getting ready.
    if (m && paused && !m->GUIActive && GameManager::Instance().gameStarted) m->PauseGame();
  });
}

void GameMenusController::onDestroy() {
  // The listener is set on App and not on this object, so it has to be taken off by hand.
  App::setBackgroundListener({});
  GameEvents::Instance().forget(*this);
}

// Done when the controller is created, so play can start before the first frame (the headless runner).
void GameMenusController::setUp() {
  GameManager& gm = GameManager::Instance();
  App::setKeepScreenAwake(true);
  gm.gameMenusController = Ref<GameMenusController>(this);
  // A restart can come from a panel that stopped time, and RestartLevel does not start it again,
  // so each new controller does.
  Time::setTimeScale(1);
  show(MainGUI, false);
  // This panel and the loading screen stay up until OnPreLevelStart hides them.
  show(GetReadyGUI, true);
  gm.GameGUICanvas = MainGUI;
  show(LoadingGUI, true);
  show(StoreGUI, false);
  show(HurryUpGUI, false);
  show(RateGUI, false);
  TimeTextText = TimeText;
  ScoreTextText = ScoreText;
  CoinsTextText = CoinsText;
  if (UiText* c = CoinsText.get()) gm.gameCoinsObject = Ref<GameObject>(&c->gameObject());
  setText(TimeTextText, std::string(S::timeText) + " " + std::to_string(S::TimeForLevel));
  setText(PauseText, S::pauseText);
  setText(TimeoutText, S::timeoutText);
  setText(LevelCompleteText, S::levelCompleteText);
  setText(ScoreLevelFinishText, S::scoreLevelCompleteText);
  setText(HurryUpText, S::hurryUpText);
  setText(HighscoreText, S::highscoreText);
  if (UiText* h = HighscoreText.get()) h->gameObject().setActive(false);
  // With reset false, zero is added to the counters. True would set them to zero and lose what was
  // carried into this scene.
  UpdateScoreText(0, false);
  UpdateCoinsText(0, false);
  show(panelNotice, false);
  AdServices& ads = AdServices::Instance();
  ads.attach(world(), "GameScene");
  ads.setNotices(std::make_shared<PanelAdNotices>(Ref<GameMenusController>(this)));
  showBanner();
  // The text is moved into the sequence, which needs its own copy because it runs on long after
  // this local string is gone.
  if (std::string notice = Prefs::takeNotice(); !notice.empty()) startSequence(ShowNotice(std::move(notice)));
}

void GameMenusController::update() {
  GameManager& gm = GameManager::Instance();
  // Done before the early returns below, so the hint keeps its state in step even while an ad or a
  // settings page has the keys.
  if (const PlayerController* pc = gm.playerController.get()) updateCoinHint(pc->lifes < 2 && shown(MainGUI));
  // An open ad has the keys: Escape closes it, nothing reaches the panels behind.
  if (AdServices::Instance().coversScreen()) return;
  // An options or controls page over the pause panel has the keys, Escape included.
  if (SettingsPage* page = SettingsPage::Current()) {
    page->HandleKeys();
    return;
  }

  // Keys and gamepad: pause during play; inside a panel move between its buttons and press them.
  if (Input::pressed(Action::Pause) && !shown(PauseGUI) && focusPanel() == nullptr) {
    PauseGame();
  } else if (Input::pressed(Action::Pause) && shown(PauseGUI)) {
    ResumeGame();
    return;
  }
  GameObject* panel = focusPanel();
  // Focus is set only when the panel changes; doing it every frame would undo each move the player
  // makes. Setting focusedPanel_ to null elsewhere forces a fresh choice on the next frame.
  if (panel != focusedPanel_) {
    focusedPanel_ = panel;
    if (panel) focusFirstButton(panel);
  }
  if (!panel) return;
  UiSystem* ui = world().system<UiSystem>();
  if (!ui) return;
  if (Input::pressed(Action::Left)) ui->moveFocus(NavDirection::Left);
  if (Input::pressed(Action::Right)) ui->moveFocus(NavDirection::Right);
  if (Input::pressed(Action::Up)) ui->moveFocus(NavDirection::Up);
  if (Input::pressed(Action::Down)) ui->moveFocus(NavDirection::Down);
  // Enter or the gamepad's A; Space stays a jump so a late jump press never skips a panel, except on the
  // offers, which only open on a death's end or a button and never under a jump.
  const bool offer = panel == PanelRevive.get() || panel == BoostingGUI.get() || panel == BoostingIngameGUI.get() ||
                     panel == StoreGUI.get() || panel->getComponent<BasePopup>() != nullptr;
  if (Input::pressed(Action::Confirm) || (offer && Input::pressed(Action::Jump))) ui->activateFocused();
  // Back works on offers alone. The end panels need a real choice, and the pause panel has its own
  // key above.
  if (offer && Input::pressed(Action::Back)) backOut(*panel);
}

void GameMenusController::backOut(GameObject& panel) {
  // The panel is told apart by the component it carries. Each branch calls that panel's own
  // closing method instead of just hiding it, so its clean-up, such as starting time again after
  // the store, still runs.
  if (auto* popup = panel.getComponent<BasePopup>()) {
    popup->OnClickNo();
    return;
  }
  if (auto* shop = panel.getComponent<PanelShopController>()) shop->OnClickClose();
  // The hq:: is needed because the member PanelRevive hides the class of the same name inside this
  // class.
  if (auto* r = panel.getComponent<hq::PanelRevive>()) r->OnClickClose();
  if (auto* b = panel.getComponent<PanelBoost2Controller>()) b->StartGame();
  if (auto* b = panel.getComponent<PanelBoostIngame>()) b->StartGame();
}

GameObject* GameMenusController::focusPanel() const {
  // A popup over a panel (e.g. short coins over the boosts) has the keys first.
  if (BasePopup* p = BasePopup::CurrentPopup(); p && p->gameObject().activeInHierarchy()) return &p->gameObject();
  // The order is the priority, and the first shown panel wins. The store comes first because it
  // can open over a revive or boost panel: with both shown, the keys go to the store.
  for (const Ref<GameObject>* p : {&StoreGUI, &AllLevelsDoneGUI, &PanelRevive, &BoostingIngameGUI, &BoostingGUI,
                                   &LevelFinishGUI, &BonusGUI, &TimeoutGUI, &PauseGUI, &GetReadyGUI})
    if (shown(*p)) return p->get();
  return nullptr;
}

void GameMenusController::focusFirstButton(GameObject* panel) {
  if (UiSystem* ui = world().system<UiSystem>()) ui->focusFirstIn(panel->transform());
}

// ---- counters -------------------------------------------------------------------------------

void GameMenusController::UpdateScoreText(int value, bool reset) {
  // True replaces the value and false adds to it: from 200, a call with 50 gives 50 or 250. The
  // label itself is written in onScoreChanged, so the event system stays the one way in.
  GameEvents& events = GameEvents::Instance();
  if (reset)
    events.setScore(value);
  else
    events.addScore(value);
}

void GameMenusController::UpdateCoinsText(int value, bool reset) {
  GameEvents& events = GameEvents::Instance();
  if (reset)
    events.setCoins(value);
  else
    events.addCoins(value);
}

void GameMenusController::onScoreChanged(int score) {
  setText(ScoreTextText ? ScoreTextText : ScoreText, std::to_string(score));
}

void GameMenusController::onCoinsChanged(int coins) {
  setText(CoinsTextText ? CoinsTextText : CoinsText, std::to_string(coins));
  // Passes the balance on to panels that listen outside the event system, such as the open store.
  GameDelegate::onCoinChange(coins);
}

void GameMenusController::onBoostOffer() {
  if (GameObject* b = buttonBoost.get()) b->setActive(true);
}

void GameMenusController::onPipeHint(bool on) {
  if (GameObject* b = buttonDown.get()) b->setActive(on);
}

void GameMenusController::onRevive() { PrimaryAds::Instance().ShowBannerIngame(); }

void GameMenusController::onFinishButtonsReady() {
  EnableLevelFinishButtons();
  // Covers just one case of the level's end: no bonus panel and banner type 1. Type 0 gets its ad
  // from LevelFinishShow, and with the bonus panel the ad came in LevelBonusShow, so no case asks
  // twice.
  if (showBonus() == 0 && DataManager::TypeShowFullBanner() == 1) interstitialThenBanner("complete_level");
}

void GameMenusController::ShowAdNotice(const std::string& title, const std::string& message,
                                       const std::string& button) {
  // A panel holds the game: the message popup over it, one answer, nothing else to press.
  if (focusPanel() != nullptr || Time::timeScale() == 0) {
    if (ConfirmPopup* p = ConfirmPopup::Init()) p->ShowPopup(title, message, {}, {}, button, "", {}, false, false);
    return;
  }
  // In play a popup's veil would take the touch controls: a toast between them and the HUD instead.
  if (ToastController* t = ShowToast(title + ": " + message)) {
    // Works because the toast reads seconds only when its countdown starts, which has not happened
    // yet at this point.
    t->seconds = kNoticeShowSeconds;
    if (UiText* line = t->text.get())
      if (auto* bar =
              line->transform().parent() ? line->transform().parent()->gameObject().getComponent<UiRect>() : nullptr)
        bar->anchoredPosition.y = kInPlayToastY;
  }
}

void GameMenusController::onDeath(DeathPanel panel) {
  switch (panel) {
    case DeathPanel::Revive:
      ShowRevive(false);
      break;
    case DeathPanel::ReviveAfterTimeout:
      ShowRevive(true);
      break;
    case DeathPanel::Timeout:
      TimeoutShow();
      break;
    case DeathPanel::GameOver:
      GameOverShow();
      break;
  }
}

bool GameMenusController::onLevelBonus(bool complete) {
  LevelBonusShow(complete);
  return true;
}

// The boss fight has no time limit; its end is the level's end, shown as a completed level.
void GameMenusController::onBossFight() {
  if (PlayerController* pc = GameManager::Instance().playerController.get()) pc->StopTimer();
}

void GameMenusController::onBossDefeated() {
  HideMainGUI();
  if (PlayerController* pc = GameManager::Instance().playerController.get()) pc->ShowBonusLevel(true);
}

void GameMenusController::onFinishHighscore(const std::string& text) {
  ShowLevelFinishHighScoreText();
  UpdateLevelFinishHighScoreText(text);
}

void GameMenusController::UpdateTimeText(int time) {
  setText(TimeTextText ? TimeTextText : TimeText, std::string(S::timeText) + " " + std::to_string(time));
}

void GameMenusController::ShowHurryUpText() {
  show(HurryUpGUI, true);
  // The name must match the step registered in awake, since the call is found by its text.
  invoke("HideHurryUp", kHurryUpShowSeconds);
}

void GameMenusController::HideHurryUp() { show(HurryUpGUI, false); }

Sequence GameMenusController::ShowNotice(std::string text) {
  setText(NoticeText, text);
  show(panelNotice, true);
  // Real time, so the notice also goes away while a panel has the game stopped.
  co_await waitRealtime(kNoticeShowSeconds);
  show(panelNotice, false);
}

// ---- pause and the end panels ----------------------------------------------------------------

void GameMenusController::PauseGame() {
  const PlayerController* pc = GameManager::Instance().playerController.get();
  // Stopped time means another panel is in charge; a pause on top would start the game under it on
  // resume. A finished level has nothing left to pause.
  if (Time::timeScale() == 0 || (pc && pc->levelFinished)) return;
  mute(true);
  GUIActive = true;
  Time::setTimeScale(0);
  show(MainGUI, false);
  show(PauseGUI, true);
}

void GameMenusController::QuitGame() {
  ConfirmPopup* p = ConfirmPopup::Init();
  // Checked before the pause panel is hidden, so a popup that cannot be made leaves the player
  // with a panel and not with a frozen, empty screen.
  if (!p) return;
  // The question takes the pause panel's place, so the keys and the focus stay inside it; any answer but
  // yes brings the panel back.
  show(PauseGUI, false);
  p->ShowPopupYesNoWithClose(
      "NOTICE", "DO YOU WANT TO QUIT THIS GAME?",
      [] {
        Log::info("Quit from the pause panel");
        App::requestQuit();
      },
      {}, "Yes", "No",
      [ref = Ref<GameMenusController>(this)] {
        if (GameMenusController* m = ref.get()) show(m->PauseGUI, true);
      });
}

// Undoes PauseGame step by step. The HUD comes back through ShowControlsGUI, which also respects
// the setting for on-screen controls.
void GameMenusController::ResumeGame() {
  mute(false);
  GUIActive = false;
  Time::setTimeScale(1);
  ShowControlsGUI();
  show(PauseGUI, false);
  show(StoreGUI, false);
}

void GameMenusController::TimeoutShow() {
  openPanel = "TimeoutGUI";
  mute(true);
  GUIActive = true;
  Time::setTimeScale(0);
  // The text is set on each showing because GameOverShow uses the same panel and writes its own
  // words there.
  setText(TimeoutText, S::timeoutText);
  show(MainGUI, false);
  show(TimeoutGUI, true);
  interstitialThenBanner("time_out");
}

Sequence GameMenusController::GameOverAdDelay() {
  // Real time is needed: GameOverShow stops the game clock right after starting this sequence, and
  // a wait on that clock would not end.
  co_await waitRealtime(kGameOverAdDelaySeconds);
  interstitialThenBanner("game_over");
}

Sequence GameMenusController::FinishAdDelay() {
  co_await waitRealtime(kFinishAdDelaySeconds);
  interstitialThenBanner("complete_level");
}

void GameMenusController::GameOverShow() {
  openPanel = "GameOver";
  startSequence(GameOverAdDelay(), "GameOverAdDelay");
  mute(true);
  GUIActive = true;
  Time::setTimeScale(0);
  setText(TimeoutText, S::gameOverText);
  show(MainGUI, false);
  show(TimeoutGUI, true);
}

void GameMenusController::ShowRevive(bool isTimeOut) {
  // Without a revive panel in the layout the end panels follow directly.
  if (GameObject* p = PanelRevive.get()) {
    openPanel = "Revive";
    p->setActive(true);
    // The flag travels with the panel, so that a refused revive can still lead to the right end
    // panel.
    if (auto* panel = p->getComponent<hq::PanelRevive>()) panel->Init(isTimeOut);
    return;
  }
  if (isTimeOut)
    TimeoutShow();
  else
    GameOverShow();
}

// ---- level end ------------------------------------------------------------------------------

void GameMenusController::LevelBonusShow(bool complete) {
  // Without the bonus panel the level finishes at once. Otherwise the finish waits until
  // CloseBonus is called from that panel.
  if (showBonus() != 1) {
    if (PlayerController* pc = GameManager::Instance().playerController.get()) pc->LevelFinished(complete);
    return;
  }
  show(HurryUpGUI, false);
  mute(true);
  GUIActive = true;
  Time::setTimeScale(0);
  // Kept for CloseBonus, which is called from a button and has no other way to know how the level
  // ended.
  gameComplete = complete;
  show(BonusGUI, true);
  AdController::Instance().ShowInterstitial("complete_level", {});
}

void GameMenusController::CloseBonus() {
  if (PlayerController* pc = GameManager::Instance().playerController.get()) pc->LevelFinished(gameComplete);
}

void GameMenusController::LevelFinishShow() {
  show(BonusGUI, false);
  show(LevelFinishGUI, true);
  // Locked while the score counts up, so a press left over from play does not skip the result.
  // EnableLevelFinishButtons unlocks them.
  for (const Ref<UiButton>* b : {&buttonRestart, &buttonMenu, &buttonNext})
    if (UiButton* x = b->get()) x->interactable = false;
  if (gameComplete) {
    setText(LevelCompleteText, S::gameFinishedText);
    show(levelCompleteNextLevelButton, false);
  }
  // After a bonus panel the interstitial has already been asked for, so only the banner is due.
  // Otherwise type 0 shows it now after a short wait, and type 1 leaves it to
  // onFinishButtonsReady.
  if (showBonus() == 1)
    showBanner();
  else if (DataManager::TypeShowFullBanner() == 0)
    startSequence(FinishAdDelay(), "FinishAdDelay");
}

void GameMenusController::UpdateLevelFinishStars(int star) {
  // The star is an index from 0, so 2 lights the third. Other values are ignored, and stars
  // already lit stay lit.
  if (star < 0 || star > 2) return;
  if (UiImage* img = LevelFinishStars[static_cast<size_t>(star)].get()) img->sprite = StarEnabledSprite;
}

void GameMenusController::UpdateLevelFinishScoreText(int score) {
  setText(ScoreLevelFinishText, std::string(S::scoreLevelCompleteText) + " " + std::to_string(score));
}

void GameMenusController::ShowLevelFinishHighScoreText() {
  if (UiText* h = HighscoreText.get()) h->gameObject().setActive(true);
}

void GameMenusController::UpdateLevelFinishHighScoreText(const std::string& text) { setText(HighscoreText, text); }

void GameMenusController::UpdateCoinCollect(int stars) {
  // Turns one to three stars into index 0 to 2. The clamp gives a finish with no stars the
  // one-star reward and keeps larger numbers inside the table.
  const size_t i = static_cast<size_t>(std::clamp(stars, 1, 3) - 1);
  coin = coinReward[i];
  // Starts from the stored balance and then writes the sum to memory, store and HUD, so the three
  // agree afterwards.
  const int balance = GameManager::CoinSum(Prefs::store().getInt(S::PrefsCoins, 0), coin);
  GameManager::Instance().coins = balance;
  if (UiText* t = textCoinCollect.get()) GameUtils::ChangeText(*t, 0, static_cast<float>(coin), 1.f, "x");
  Prefs::store().setInt(S::PrefsCoins, balance);
  Prefs::store().flush();
  UpdateCoinsText(balance, true);
}

void GameMenusController::OnClickDoubleCoin() {
  Context::PlayVideoAd("double_coin", [ref = Ref<GameMenusController>(this)] {
    if (GameMenusController* m = ref.get()) m->DoubleCoinCollect();
  });
}

void GameMenusController::DoubleCoinCollect() {
  // Hidden first, so the same reward cannot be doubled again from this button.
  show(buttonDoubleCoin, false);
  if (UiText* t = textCoinCollect.get())
    GameUtils::ChangeText(*t, static_cast<float>(coin), static_cast<float>(2 * coin), 1.f, "x");
  // Adds the reward once more, not twice, since UpdateCoinCollect already paid it: with a reward
  // of 20 the label runs from 20 to 40 and the balance grows by another 20.
  const int balance = GameManager::CoinSum(Prefs::store().getInt(S::PrefsCoins, 0), coin);
  GameManager::Instance().coins = balance;
  Prefs::store().setInt(S::PrefsCoins, balance);
  Prefs::store().flush();
  UpdateCoinsText(balance, true);
}

void GameMenusController::EnableLevelFinishButtons() {
  for (const Ref<UiButton>* b : {&buttonMenu, &buttonNext, &buttonRestart})
    if (UiButton* x = b->get()) x->interactable = true;
  focusedPanel_ = nullptr;  // refocus now that the buttons accept input
  KeyValueStore& store = Prefs::store();
  // Once the player has rated or refused for good, the counter is left alone too.
  if (store.getInt(S::PrefsRateWasDone, 0) != 0 || !S::EnableRateDialog) return;
  const int c = store.getInt(S::PrefsRateDialog, 0);
  // Shows the dialog on every n-th level end. With a setting of 3 the stored count goes 0, 1, 2;
  // the dialog opens at 2 and the count returns to 0.
  if (c + 1 == S::ShowRateDialogEvery) show(RateGUI, true);
  store.setInt(S::PrefsRateDialog, (c + 1) % S::ShowRateDialogEvery);
  store.flush();
}

// ---- scene changes ---------------------------------------------------------------------------

void GameMenusController::resetLevelCounters() {
  // Used when leaving for another level or the menu. RestartLevel does not call it, so the
  // checkpoint and the other counters are left as they are for the reloaded scene. The coin
  // balance and CurrentLevel are not touched.
  GameManager& gm = GameManager::Instance();
  gm.gameStarted = false;
  gm.mapBoundsMin = 0;
  gm.score = 0;
  gm.checkpointReached = false;
  gm.coinCollect = 0;
  gm.numberSupport = 0;
  gm.numberRevive = 0;
}

void GameMenusController::RestartLevel() {
  show(LoadingGUI, true);
  world().loadScene("GameScene");
}

void GameMenusController::LoadNextLevel() {
  // Past the last level file there is nothing to load: back to the menu instead of an empty scene.
  const size_t levels = MapLoader::LevelFiles().size();
  // Levels count from 1, so with 10 files level 9 moves on to 10, while 10 would need an eleventh
  // and ends at the closing panel.
  if (GameManager::Instance().CurrentLevel + 1 > static_cast<int>(levels)) {
    ShowAllLevelsDone();
    return;
  }
  GameManager::Instance().CurrentLevel += 1;
  resetLevelCounters();
  show(LoadingGUI, true);
  world().loadScene("GameScene");
}

void GameMenusController::ShowAllLevelsDone() {
  const int levels = static_cast<int>(MapLoader::LevelFiles().size());
  int stars = 0;
  // Wider than int, because the points of many levels are added up and the sum could pass its
  // range.
  long long points = 0;
  KeyValueStore& store = Prefs::store();
  for (int n = 1; n <= levels; ++n) {
    // Levels never finished read as 0. The clamp keeps a damaged entry from pushing the total
    // above three stars a level, the maximum shown beside it.
    stars += std::clamp(store.getInt(S::LevelKey(S::PrefsStars, n), 0), 0, 3);
    points += std::max(0, store.getInt(S::LevelKey(S::PrefsPoints, n), 0));
  }
  setText(AllLevelsDoneText, "Every level done!\nStars: " + std::to_string(stars) + " / " + std::to_string(3 * levels) +
                                 "\nPoints: " + std::to_string(points));
  show(LevelFinishGUI, false);
  show(AllLevelsDoneGUI, true);
  focusedPanel_ = nullptr;
}

void GameMenusController::GoToMenu() {
  resetLevelCounters();
  // Back from a level the menu opens on the level selection, however the process started.
  GameManager::Instance().firstStart = false;
  show(LoadingGUI, true);
  world().loadScene("MenuScene");
}

// ---- play and the HUD ------------------------------------------------------------------------

void GameMenusController::OnPreLevelStart() {
  GameManager& gm = GameManager::Instance();
  show(GetReadyGUI, false);
  show(BoostingGUI, false);
  show(LoadingGUI, false);
  // From here on, losing the window's focus may pause the level.
  gm.gameStarted = true;
  // Play starts: the strip moves from the bottom (over the touch controls) to the top, under the HUD.
  AdController::Instance().HideBanner();
  PrimaryAds::Instance().ShowBannerIngame();
  StartGame();
  if (GameMusicManager* mm = music()) {
    // Every tenth level, such as 10 or 20, gets the castle music.
    if (gm.CurrentLevel % 10 == 0)
      mm->PlayCastleMusic();
    else
      mm->PlayMainMusic();
  }
}

void GameMenusController::StartGame() {
  Time::setTimeScale(1);
  ShowControlsGUI();
  if (PlayerController* pc = GameManager::Instance().playerController.get()) pc->startTimer();
}

void GameMenusController::ShowControlsGUI() {
  // With the revive panel open the HUD stays hidden, even when another panel closes over it and
  // asks for the controls.
  if (shown(PanelRevive)) return;
  show(MainGUI, true);
  if (!S::EnableOnScreenControls) show(ControlsGUI, false);
}

void GameMenusController::HideMainGUI() { show(MainGUI, false); }

void GameMenusController::ShowBoost() {
  show(buttonBoost, false);
  show(BoostingGUI, true);
}

void GameMenusController::ShowBoostinIngame() {
  // Counts the offers taken up in this level; resetLevelCounters sets it back to 0.
  GameManager::Instance().numberSupport += 1;
  show(buttonBoost, false);
  show(BoostingIngameGUI, true);
}

void GameMenusController::ShowStoreGUI() {
  // No store in this layout: freezing the level for it would leave the player stuck on nothing.
  if (!StoreGUI) return;
  mute(true);
  Time::setTimeScale(0);
  GUIActive = true;
  show(StoreGUI, true);
}

void GameMenusController::updateCoinHint(bool wanted) {
  UiText* line = panelCoinFire ? panelCoinFire->getComponentInChildren<UiText>(true) : nullptr;
  // The layout's own text is saved once, before ShowNotEnoughCoin can put the price message into
  // the same line.
  if (line && coinHintText_.empty()) coinHintText_ = line->text;
  // Starts the hint only on the frame where it becomes wanted. Testing wanted alone would restart
  // the time every frame, and the hint would never leave.
  if (wanted && !coinHintWanted_) showCoinHint(coinHintText_);
  coinHintWanted_ = wanted;
  coinHintLeft_ = wanted ? std::max(0.f, coinHintLeft_ - Time::deltaTime()) : 0.f;
  show(panelCoinFire, coinHintLeft_ > 0);
  // Above 0.6 seconds left the line is fully opaque; below that it fades, so 0.3 seconds left
  // gives an alpha of 0.5.
  if (line) line->color.a = std::min(1.f, coinHintLeft_ / kCoinHintFadeSeconds);
}

void GameMenusController::showCoinHint(const std::string& text) {
  if (UiText* line = panelCoinFire ? panelCoinFire->getComponentInChildren<UiText>(true) : nullptr) line->text = text;
  // The fade is added on top, so the text can be read at full strength for the whole 4 seconds
  // before it starts to go.
  coinHintLeft_ = kCoinHintSeconds + kCoinHintFadeSeconds;
}

void GameMenusController::ShowNotEnoughCoin() {
  // The price replaces the hint only while the hint is wanted, because updateCoinHint would
  // otherwise hide it again on its next run.
  if (coinHintWanted_) showCoinHint("A shot needs " + std::to_string(PlayerController::kShotPrice) + " coins");
  UiText* t = CoinsTextText ? CoinsTextText.get() : CoinsText.get();
  if (!t) return;
  const Color normal = t->color;
  t->color = Color{1, kShortCoinsGreenBlue, kShortCoinsGreenBlue, normal.a};
  TweenParams p;
  // Real time, so the count also returns to normal while a panel has the game stopped.
  p.realtime = true;
  p.ease = Ease::Linear;
  world().tweens().color(t->gameObject(), normal, kShortCoinsEaseSeconds, p);
  // The scale is read before the jump to 1.2 times its size, because the tween needs the old size
  // as its target.
  const Vec3 s = t->transform().localScale();
  t->transform().setLocalScale(s * kShortCoinsSwell);
  world().tweens().scale(t->gameObject(), s, kShortCoinsEaseSeconds, p);
}

void GameMenusController::ShowInterstitial() { AdController::Instance().ShowInterstitial("", {}); }

void GameMenusController::HideGUIS() { show(GUIS, false); }
void GameMenusController::ShowGUIS() { show(GUIS, true); }

}  // namespace hq
