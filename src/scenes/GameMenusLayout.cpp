// The in-game panels: HUD, get-ready, loading, pause, end, level finish and hurry-up.
#include <string>

#include "content/art/GameArt.h"
#include "content/art/LoadingArt.h"
#include "flow/GameMenusController.h"
#include "flow/GetReady.h"
#include "flow/OptionsPanel.h"
#include "level/LoadingCanvas.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "registry/GameManager.h"
#include "scenes/EconomyLayout.h"
#include "scenes/FreeCoinsLayout.h"
#include "scenes/GameContent.h"
#include "scenes/GetReadyLayout.h"
#include "scenes/OptionsLayout.h"
#include "scenes/UiKit.h"

namespace hq {
namespace {

// The kit is this file's vocabulary.
using namespace uikit;

// Builds an icon with a number beside it and writes the number's handle into the caller's field;
// the icon is not handed back. The value starts at 60, which leaves 12 after the 48-wide icon, and
// ends at the box's right edge (60 + 220 = 280).
void hudCounter(World& w, Transform& hud, const char* name, const char* icon, float x, Ref<UiText>& out) {
  GameObject& box = element(w, hud, name, {0, 1}, {x, -16}, {280, 56});
  GameObject& ic = element(w, box.transform(), "Icon", {0, 0.5f}, {0, 0}, {48, 48});
  image(ic, icon, kGold);
  GameObject& label = element(w, box.transform(), "Value", {0, 0.5f}, {60, 0}, {220, 56});
  out = Ref<UiText>(&text(w, label.transform(), "0", 34, Color::white(), TextAlign::Left));
}

// Options, controls and quit: a row of word buttons over the three round ones.
void pauseExtras(World& w, Transform& box, GameMenusController& m) {
  // Held as a pointer so that the closures copy an address and not the controller itself. It must
  // still exist when a button is clicked; the controller sits on the root object that also holds
  // these buttons.
  GameMenusController* menus = &m;
  // The pause panel is looked up through its handle at click time, so a panel that is gone by then
  // is passed on as null.
  auto open = [menus](const char* page) { SettingsPage::OpenPage(page, menus->PauseGUI.get()); };
  const char* names[3] = {"Options", "Controls", "Quit"};
  const char* captions[3] = {"OPTIONS", "CONTROLS", "QUIT"};
  // The three arrays are read with the same index, so an entry added or moved in one must be added
  // or moved in the others.
  const std::function<void()> clicks[3] = {[open] { open("OptionsGUI"); }, [open] { open("ControlsGUI"); },
                                           [menus] { menus->QuitGame(); }};
  for (int i = 0; i < 3; ++i) {
    // The buttons stand at x = -156, 0 and 156 with 10 units between them, and their lower edge at
    // 210 clears the round buttons, which end at 72 + 112 = 184. The word is drawn as a separate
    // child text, so the button's own caption stays empty.
    UiButton& b =
        button(w, box, names[i], "", {0.5f, 0}, {static_cast<float>(i - 1) * 156.f, 210}, {146, 56}, "", clicks[i]);
    text(w, b.transform(), captions[i], 22);
  }
}

}  // namespace

// Builds all in-game panels below one canvas and fills the controller's handles along the way. The
// order of the steps matters twice over: siblings created later lie over earlier ones, and some
// helpers read handles that must have been set before they run.
void buildGameMenus(World& w) {
  GameObject& root = w.createObject("GameMenus");
  auto* canvas = root.addComponent<Canvas>();
  canvas->sortOrder = 10;
  auto* m = root.addComponent<GameMenusController>();
  m->GUIS = Ref<GameObject>(&root);
  m->StarEnabledSprite = content::sprite("ui/star/lit");

  // HUD.
  GameObject& hud = uikit::fill(w, root.transform(), "MainGUI");
  m->MainGUI = Ref<GameObject>(&hud);
  // Each call passes one of the controller's handle fields by reference, and that field is filled
  // when the call returns.
  hudCounter(w, hud.transform(), "Score", "ui/hud/score", 24, m->ScoreText);
  hudCounter(w, hud.transform(), "Coins", "ui/hud/coin", 300, m->CoinsText);
  hudCounter(w, hud.transform(), "Time", "ui/hud/clock", 880, m->TimeText);
  button(w, hud.transform(), "Pause", "pause", {1, 1}, {-16, -16}, {80, 80}, "II", [m] { m->PauseGame(); });
  // Created empty: a layer inside the HUD for the on-screen controls, which are built separately.
  GameObject& controls = uikit::fill(w, hud.transform(), "ControlsGUI");
  m->ControlsGUI = Ref<GameObject>(&controls);
  // Starts 80 below the top edge, 8 under the counters, which end at 16 + 56 = 72.
  GameObject& hint = element(w, hud.transform(), "panelCoinFire", {0, 1}, {24, -80}, {420, 36});
  text(w, hint.transform(), "Z: each shot costs coins until you find a flower", 20, Color::white(), TextAlign::Left);
  m->panelCoinFire = Ref<GameObject>(&hint);

  // Hurry-up banner.
  GameObject& hurry = element(w, root.transform(), "HurryUpGUI", kCentre, {0, 180}, {640, 100});
  m->HurryUpText = Ref<UiText>(&text(w, hurry.transform(), "Hurry Up!!!", 64, Color::hex(0xff6b4a)));
  m->HurryUpGUI = Ref<GameObject>(&hurry);

  // The boosts before the level wait under the get-ready screen, which hands over to them.
  buildPreLevelBoosts(w, root.transform(), *m)->setActive(false);
  // Built after the boosts so that it covers them. The reference is kept because the loading
  // screen it needs doesn't exist yet; that handle is filled in further down.
  AnimateStartGame& ready = buildGetReady(w, root.transform());
  m->GetReadyGUI = Ref<GameObject>(&ready.gameObject());

  // Pause.
  GameObject* pause = nullptr;
  // The call returns the box that takes the content and writes the veil into the last argument.
  // The controller keeps the veil, so switching that one object shows or hides the entire dialog;
  // the time-out, finish and final panels work alike.
  GameObject& pauseBox = uikit::dialog(w, root.transform(), "PauseGUI", {660, 440}, &pause);
  m->PauseGUI = Ref<GameObject>(pause);
  GameObject& pauseTitle = element(w, pauseBox.transform(), "Title", kTop, {0, -40}, {520, 80});
  m->PauseText = Ref<UiText>(&text(w, pauseTitle.transform(), "PAUSED", 56, kGold));
  // The three round buttons are 112 wide and 144 apart, which leaves 32 between them.
  button(w, pauseBox.transform(), "Resume", "resume", {0.5f, 0}, {-144, 72}, {112, 112}, "GO",
         [m] { m->ResumeGame(); });
  button(w, pauseBox.transform(), "Restart", "restart", {0.5f, 0}, {0, 72}, {112, 112}, "R",
         [m] { m->RestartLevel(); });
  button(w, pauseBox.transform(), "Menu", "menu", {0.5f, 0}, {144, 72}, {112, 112}, "M", [m] { m->GoToMenu(); });
  pauseExtras(w, pauseBox.transform(), *m);

  // Time-out and death.
  GameObject* timeout = nullptr;
  GameObject& timeoutBox = uikit::dialog(w, root.transform(), "TimeoutGUI", {560, 340}, &timeout);
  m->TimeoutGUI = Ref<GameObject>(timeout);
  GameObject& timeoutTitle = element(w, timeoutBox.transform(), "Title", kTop, {0, -40}, {520, 80});
  m->TimeoutText = Ref<UiText>(&text(w, timeoutTitle.transform(), "TIMEOUT", 56, Color::hex(0xff6b4a)));
  button(w, timeoutBox.transform(), "Restart", "restart", {0.5f, 0}, {-80, 64}, {112, 112}, "R",
         [m] { m->RestartLevel(); });
  button(w, timeoutBox.transform(), "Menu", "menu", {0.5f, 0}, {80, 64}, {112, 112}, "M", [m] { m->GoToMenu(); });

  // Level finish: stars, score, best score, the coin reward and the three buttons.
  GameObject* finish = nullptr;
  GameObject& finishBox = uikit::dialog(w, root.transform(), "LevelFinishGUI", {720, 600}, &finish);
  m->LevelFinishGUI = Ref<GameObject>(finish);
  GameObject& finishTitle = element(w, finishBox.transform(), "Title", kTop, {0, -46}, {560, 64});
  m->LevelCompleteText = Ref<UiText>(&text(w, finishTitle.transform(), "LEVEL COMPLETE", 44, kGold));
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x = -130, 0 and 130, and the middle one hangs 15 units higher than its
    // neighbours, forming a shallow arch.
    GameObject& star = element(w, finishBox.transform(), "Star" + std::to_string(i), kTop,
                               {static_cast<float>(i - 1) * 130.f, i == 1 ? -110.f : -125.f}, {110, 110});
    // The first star is always earned.
    m->LevelFinishStars[static_cast<size_t>(i)] =
        Ref<UiImage>(&image(star, i == 0 ? "ui/star/lit" : "ui/star/unlit", i == 0 ? kGold : Color::hex(0x555566)));
  }
  GameObject& score = element(w, finishBox.transform(), "Score", kTop, {0, -250}, {600, 50});
  m->ScoreLevelFinishText = Ref<UiText>(&text(w, score.transform(), "Score:", 38));
  GameObject& best = element(w, finishBox.transform(), "Highscore", kTop, {0, -300}, {600, 40});
  m->HighscoreText = Ref<UiText>(&text(w, best.transform(), "HIGHSCORE:", 30, kGold));
  // Moved 88 to the right to balance the row: the icon covers -62 to -22 from the middle of the
  // box and the left-aligned text starts at -12, so a short amount looks roughly centred.
  GameObject& reward = element(w, finishBox.transform(), "Reward", kTop, {88, -336}, {200, 44});
  GameObject& rewardIcon = element(w, reward.transform(), "Icon", {0, 0.5f}, {-50, 0}, {40, 40});
  image(rewardIcon, "ui/hud/coin", kGold);
  m->textCoinCollect = Ref<UiText>(&text(w, reward.transform(), "x0", 34, Color::white(), TextAlign::Left));
  UiButton& restart = button(w, finishBox.transform(), "Restart", "restart", {0.5f, 0}, {-150, 94}, {112, 112}, "R",
                             [m] { m->RestartLevel(); });
  UiButton& menu =
      button(w, finishBox.transform(), "Menu", "menu", {0.5f, 0}, {0, 94}, {112, 112}, "M", [m] { m->GoToMenu(); });
  UiButton& next = button(w, finishBox.transform(), "Next", "next", {0.5f, 0}, {150, 94}, {112, 112}, ">",
                          [m] { m->LoadNextLevel(); });
  // Each button is stored twice, as a UiButton and as its GameObject. Whoever replaces a button
  // has to update both handles, or they will point at different objects.
  m->buttonRestart = Ref<UiButton>(&restart);
  m->buttonMenu = Ref<UiButton>(&menu);
  m->buttonNext = Ref<UiButton>(&next);
  m->levelCompleteRestartButton = Ref<GameObject>(&restart.gameObject());
  m->levelCompleteMenuButton = Ref<GameObject>(&menu.gameObject());
  m->levelCompleteNextLevelButton = Ref<GameObject>(&next.gameObject());

  // Loading screen: the world's picture and the loading text.
  GameObject& loading = uikit::fill(w, root.transform(), "LoadingGUI");
  GameObject& picture = uikit::fill(w, loading.transform(), "Background");
  auto* pic = picture.addComponent<UiImage>();
  pic->color = Color::white();
  // The text goes where the picture keeps clear for it; the picture fills the canvas at twice its size, and
  // the element hangs from its bottom edge (pivot = anchor).
  constexpr art::PixelBox kBox = art::kLoadingTextBox;
  constexpr float kScale = 2.f;
  // Converts from picture pixels, counted from the top left, to canvas units from the middle of
  // the bottom edge. Across, it takes the box's middle minus half the picture's width: a box from
  // 100 to 300 in a picture 500 wide would give 200 - 250 = -50, doubled to -100. Upwards, it
  // takes the picture's height minus the box's lower edge y1. Dividing as float keeps half a pixel
  // when x0 + x1 is odd.
  GameObject& loadingText =
      element(w, loading.transform(), "Text", {0.5f, 0},
              {(static_cast<float>(kBox.x0 + kBox.x1) / 2 - art::kLoadingPictureWidth / 2.f) * kScale,
               static_cast<float>(art::kLoadingPictureHeight - kBox.y1) * kScale},
              {static_cast<float>(kBox.x1 - kBox.x0) * kScale, static_cast<float>(kBox.y1 - kBox.y0) * kScale});
  UiText& lt = text(w, loadingText.transform(), "", 44);
  auto* lc = loading.addComponent<LoadingCanvas>();
  lc->background = Ref<GameObject>(&picture);
  lc->text = Ref<GameObject>(&lt.gameObject());
  // Appended in world order, so element 0 is the picture of world 1 and element 3 that of world 4.
  for (int i = 1; i <= 4; ++i) lc->backgrounds.push_back(content::sprite("ui/loading/world" + std::to_string(i)));
  m->LoadingGUI = Ref<GameObject>(&loading);
  // Completes the get-ready screen built earlier; this has to come after LoadingGUI is set, or it
  // would receive an empty handle.
  ready.loadingCanvas = m->LoadingGUI;

  // A notice over everything, e.g. that progress can't be saved this time.
  GameObject& notice = element(w, root.transform(), "panelNotice", {0.5f, 1}, {0, -110}, {1100, 44});
  image(notice, "", Color::hex(0x1b1b2f, 0.8f));
  m->NoticeText = Ref<UiText>(&text(w, notice.transform(), "", 22, Color::white()));
  m->panelNotice = Ref<GameObject>(&notice);

  // Past the last level that ships.
  GameObject* done = nullptr;
  GameObject& doneBox = uikit::dialog(w, root.transform(), "AllLevelsDoneGUI", {640, 400}, &done);
  m->AllLevelsDoneGUI = Ref<GameObject>(done);
  // Starts without text; the controller gets the handle to write the totals through.
  GameObject& doneText = element(w, doneBox.transform(), "Totals", kTop, {0, -40}, {600, 200});
  m->AllLevelsDoneText = Ref<UiText>(&text(w, doneText.transform(), "", 40, kGold));
  button(w, doneBox.transform(), "Menu", "menu", {0.5f, 0}, {0, 64}, {112, 112}, "M", [m] { m->GoToMenu(); });

  // These can follow the pause panel, because its buttons name a page only when they are clicked.
  buildSettingsPages(w, root.transform());
  // Must run after the HUD is built, since it puts the boost button into MainGUI.
  buildEconomyPanels(w, root.transform(), *m);
  buildBonusPanel(w, root.transform(), *m);
  m->StoreGUI = Ref<GameObject>(&buildStorePanel(w, root.transform(), "StoreGUI"));

  // Switched off together once their content is complete. The boost, revive and bonus panels are
  // not listed because they were already hidden right after being built.
  for (GameObject* p : {pause, timeout, finish, &hurry, done}) p->setActive(false);
  // Over the popups (a question over a panel takes the keys), under the toasts and the ads.
  constexpr int kFocusOverPopups = 65;
  buildFocusOutline(w, kFocusOverPopups);
}

}  // namespace hq
