#pragma once
#include <string>

namespace hq {

/// Tunables, display texts and the progress keys of the store. Constant-initialised, so they are
/// ready before any other code runs and never change.
struct StaticStrings {
  // Progress keys. A per-level key is the base followed by the level number ("STARS7").
  /// Coin balance (int, default 0).
  static constexpr const char* PrefsCoins = "COINS";
  /// Base of a level's best score (int, default 0).
  static constexpr const char* PrefsPoints = "POINTS";
  /// Base of a level's stars (int 0..3, default 0).
  static constexpr const char* PrefsStars = "STARS";
  /// Base of a level's unlock flag (int 0/1, default 0).
  static constexpr const char* PrefsUnlockedLevels = "UNLOCKED_LEVELS";
  /// Highest level unlocked so far, never beyond LevelsCount (int, default 0).
  static constexpr const char* PrefsMaxUnlockedLvl = "MAX_UNLOCKED_LVL";
  /// Power state and last finished level joined by ";" ("2;7"), "" after a death (string, default "").
  static constexpr const char* PrefsPlayerState = "PLAYER_STATE";
  /// The muted flag despite its name: 1 = sound off, 0 or absent = sound on (int, default 0).
  static constexpr const char* PrefsPlayerSoundEnabled = "SOUND_ENABLED";
  /// Level finishes counted towards the rate dialog (int, default 0).
  static constexpr const char* PrefsRateDialog = "RATE_DIALOG_SHOW_COUNT";
  /// The player rated or declined for good (int 0/1, default 0).
  static constexpr const char* PrefsRateWasDone = "RATE_WAS_DONE";
  /// Privacy dialog shown (int 0/1, default 0); reserved, nothing reads it yet.
  static constexpr const char* PrefsCookiesDialogDisplayed = "COOKIES_DISPLAYED";

  /// The per-level key: `base` immediately followed by `level` in decimal ("POINTS" + 12 = "POINTS12").
  static std::string LevelKey(const char* base, int level) { return base + std::to_string(level); }

  // Tunables.
  /// Alpha of the on-screen direction pad and buttons.
  static constexpr float UI_Alpha = 0.5f;
  /// Blinks of the protection animation after a hit.
  static constexpr int ProtectLoops = 16;
  /// When false the touch controls stay hidden while the HUD shows.
  static constexpr bool EnableOnScreenControls = true;
  /// Frame rate asked for when the main menu starts.
  static constexpr int TargetFrameRate = 60;
  /// Countdown of a level in ticks of 0.5 s (200 s).
  static constexpr int TimeForLevel = 400;
  /// Countdown value at which the hurry-up text and sound fire.
  static constexpr int PlayHurryUpSoundWhenTime = 50;
  /// Gate of the rate dialog at level finish.
  static constexpr bool EnableRateDialog = false;
  /// The rate dialog opens on every this-many-th level finish.
  static constexpr int ShowRateDialogEvery = 5;
  /// Number of levels; twenty to a world.
  static constexpr int LevelsCount = 80;
  /// When true every level button is unlocked.
  static constexpr bool UnlockAllLevels = false;

  // Display texts ("\n" breaks the line).
  /// Get-ready screen, followed by " " and the level number.
  static constexpr const char* getReadyText = "Get Ready!\nLevel";
  /// Loading screen.
  static constexpr const char* loadingText = "LOADING...";
  /// Pause panel title.
  static constexpr const char* pauseText = "PAUSED";
  /// End panel title when time ran out.
  static constexpr const char* timeoutText = "TIMEOUT";
  /// End panel title when the player died.
  static constexpr const char* gameOverText = "YOU DIED !";
  /// Level-finish panel title.
  static constexpr const char* levelCompleteText = "LEVEL COMPLETE";
  /// Level-finish panel title after a boss falls.
  static constexpr const char* gameFinishedText = "GAME FINISHED";
  /// Level-finish score line, followed by " " and the score.
  static constexpr const char* scoreLevelCompleteText = "Score:";
  /// Level-finish best-score line, followed by " " and the previous best.
  static constexpr const char* highscoreText = "HIGHSCORE:";
  /// Level-finish best-score line when the best was beaten.
  static constexpr const char* newHighscoreText = "NEW HIGHSCORE!!!";
  /// HUD score, followed by " " and the score.
  static constexpr const char* scoreText = "Score:";
  /// HUD time, followed by " " and the ticks left.
  static constexpr const char* timeText = "Time:";
  /// Hurry-up banner.
  static constexpr const char* hurryUpText = "Hurry Up!!!";
  /// Rate dialog message.
  static constexpr const char* RateDialogText = "Do you like this game?\nPlease rate it 5 stars :-)";
  /// Privacy dialog title.
  static constexpr const char* cookiesDialogTitle = "Cookies";
  /// Privacy dialog body.
  static constexpr const char* cookiesDialogMessage =
      "We use device IDs to personalize content and ads to offer functionality and analyze social media "
      "movement. Such identifiers and other information from your device we provide to social, advertising "
      "and analytical partners.";
  /// Privacy dialog button that opens the policy.
  static constexpr const char* cookiesReadMoreButton = "Read more";
  /// Privacy dialog button that closes it.
  static constexpr const char* cookiesOkButton = "OK";
  /// Policy page opened by "Read more" (a placeholder on a reserved domain until the publisher sets one).
  static constexpr const char* cookiesPolicyUrl = "https://hopquill.example/privacy";
};

}  // namespace hq
