#pragma once

namespace hq {

/// Store keys of the upper-case settings, each field named like its key.
struct GameEnums {
  /// Least seconds between interstitials.
  static constexpr const char* DELAY_FULLBANNER = "DELAY_FULLBANNER";
  /// Chance that the main-menu start sequence shows its offer.
  static constexpr const char* PERCENT_SHOW_START = "PERCENT_SHOW_START";
  /// Chance that the main-menu start sequence shows the cross-promotion.
  static constexpr const char* PERCENT_SHOW_CROSS = "PERCENT_SHOW_CROSS";
  /// Cross-promotion icon switch.
  static constexpr const char* SHOW_CROSS = "SHOW_CROSS";
  /// Cached cross-promotion list (a JSON array).
  static constexpr const char* APP_PROMOTION = "APP_PROMOTION_DATA";
  /// Child-directed-treatment flag of ad requests.
  static constexpr const char* AD_CHILDREN = "AD_CHILDREN";
  /// Revives allowed per level.
  static constexpr const char* REVIVE = "REVIVE";
  /// In-level boost offers allowed per level.
  static constexpr const char* BOOST = "BOOST";
  /// First-run flag, stored inverted (0 = still the first run).
  static constexpr const char* FIRST_TIME_PLAY = "FIRST_TIME_PLAY";
  /// Regular banner unit.
  static constexpr const char* BANNER_ID = "BANNER_ID";
  /// In-game banner unit.
  static constexpr const char* BANNER_INGAME_ID = "BANNER_INGAME_ID";
  /// Interstitial unit.
  static constexpr const char* INTERSTITIAL_ID = "INTERSTITIAL_ID";
  /// First rewarded-video unit.
  static constexpr const char* REWARDED_VIDEO_ID = "REWARDED_VIDEO_ID";
  /// Second rewarded-video unit.
  static constexpr const char* REWARDED_VIDEO_ID_2 = "REWARDED_VIDEO_ID_2";
  /// Game identifier of the second video network.
  static constexpr const char* FALLBACK_VIDEO_GAME_ID = "FALLBACK_VIDEO_GAME_ID";
};

}  // namespace hq
