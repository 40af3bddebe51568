#pragma once
#include <string>

namespace hq {

/// The settings facade over the store: each setting is a getter reading its key with the default
/// and a setter writing it. Setters marked "flushes" commit the store at once and return true only
/// when the value reached the disk; the others stay pending until the next flush.
class DataManager {
 public:
  /// "LevelShowAd" (int, 2): no interstitial on levels below this number.
  static int LevelShowAd();
  static void SetLevelShowAd(int value);
  /// "DELAY_FULLBANNER" (float seconds, 5): least time between interstitials.
  static float DelayFullBanner();
  static void SetDelayFullBanner(float value);
  /// "TypeShowFullBanner" (int, 0): level-complete interstitial before (0) or after (1) the count-up.
  static int TypeShowFullBanner();
  static void SetTypeShowFullBanner(int value);
  /// "ShowBonus" (int, 0): 1 shows the level-bonus panel before the finish panel.
  static int ShowBonus();
  static void SetShowBonus(int value);
  /// "ShowBannerIngame" (int, 1): in-game banner switch; flushes.
  static int ShowBannerIngame();
  static bool SetShowBannerIngame(int value);
  /// "ShowAdQuit" (int, true when 1; false): interstitial before quitting from the menu.
  static bool ShowAdQuit();
  static void SetShowAdQuit(bool value);
  /// "PERCENT_SHOW_START" (float 0..1, 0): chance used by the menu start sequence.
  static float PercentShowStart();
  static void SetPercentShowStart(float value);
  /// "PERCENT_SHOW_CROSS" (float 0..1, 0): chance used by the menu start sequence.
  static float PercentShowCross();
  static void SetPercentShowCross(float value);
  /// "SHOW_CROSS" (int, 0): 1 lets the cross-promotion icon show itself.
  static int ShowCross();
  static void SetShowCross(int value);
  /// "TimeLocalNoti" (string, "24:72:120"): reminder hours, separated by ":".
  static std::string TimeLocalNoti();
  static void SetTimeLocalNoti(const std::string& value);
  /// "APP_PROMOTION_DATA" (string JSON array, ""): cached cross-promotion list; flushes.
  static std::string AppPromotionData();
  static bool SetAppPromotionData(const std::string& value);
  /// "ShowAd" (int, 1): ads master switch, 0 suppresses every ad; flushes.
  static int ShowAd();
  static bool SetShowAd(int value);
  /// "CheckShowAd" (int, 1): 0 suppresses interstitials.
  static int CheckShowAd();
  static void SetCheckShowAd(int value);
  /// "AD_CHILDREN" (int, 1): child-directed-treatment flag of ad requests.
  static int AdChildren();
  static void SetAdChildren(int value);
  /// "REVIVE" (int, 2): revives allowed per level; flushes.
  static int NumberRevive();
  static bool SetNumberRevive(int value);
  /// "BOOST" (int, 0): in-level boost offers allowed per level; flushes.
  static int NumberBoost();
  static bool SetNumberBoost(int value);
  /// "FIRST_TIME_PLAY" (inverted: true while the stored int is 0; true): the first run of the menu.
  static bool IsFirstTimePlay();
  static void SetIsFirstTimePlay(bool value);
  /// "MaxRevive" (int, 2): remote value, stored only.
  static int MaxRevive();
  static void SetMaxRevive(int value);
  /// "TypeBoost" (int, 0): remote value, stored only.
  static int TypeBoost();
  static void SetTypeBoost(int value);
  /// "LoadVideo" (int, 1): remote value, stored only.
  static int LoadVideo();
  static void SetLoadVideo(int value);
  /// "ShowAdBonus" (int, true when 1; false): remote value, stored only.
  static bool ShowAdBonus();
  static void SetShowAdBonus(bool value);
  /// "EventID" (int, 0): remote value, stored only.
  static int EventID();
  static void SetEventID(int value);
  /// "VersionForceUpdate" (int, 0): remote value, stored only.
  static int VersionForceUpdate();
  static void SetVersionForceUpdate(int value);
  /// "LinkUpdate" (string, the store page of this application): remote value, stored only.
  static std::string LinkUpdate();
  static void SetLinkUpdate(const std::string& value);
  /// "TestMap" (int, 1): remote value, stored only.
  static int TestMap();
  static void SetTestMap(int value);

  // Ad identifiers; nothing in the game writes them, so the built-in units of GameConfig apply.
  /// "BANNER_ID" (string, GameConfig::BannerId): regular banner unit.
  static std::string BannerId();
  static void SetBannerId(const std::string& value);
  /// "BANNER_INGAME_ID" (string, GameConfig::BannerIngameId): in-game banner unit.
  static std::string BannerIngameId();
  static void SetBannerIngameId(const std::string& value);
  /// "INTERSTITIAL_ID" (string, GameConfig::InterstitialId): interstitial unit.
  static std::string InterstitialId();
  static void SetInterstitialId(const std::string& value);
  /// "REWARDED_VIDEO_ID" (string, GameConfig::RewardedVideoId): first rewarded-video unit.
  static std::string RewardedVideoId();
  static void SetRewardedVideoId(const std::string& value);
  /// "REWARDED_VIDEO_ID_2" (string, GameConfig::RewardedVideoId): second rewarded-video unit.
  static std::string RewardedVideoId2();
  static void SetRewardedVideoId2(const std::string& value);
  /// "FALLBACK_VIDEO_GAME_ID" (string, GameConfig::FallbackVideoGameId): second video network's game.
  static std::string FallbackVideoGameId();
  static void SetFallbackVideoGameId(const std::string& value);

  /// "REMOTE_CONFIG_URL" (string, ""): where the remote configuration is fetched from; empty means
  /// offline, so the remote defaults apply.
  static std::string RemoteConfigUrl();
  static void SetRemoteConfigUrl(const std::string& value);
  /// "REMOTE_CONFIG_CA" (string, ""): PEM file of the certificates trusted for an https configuration
  /// address; empty means the system's.
  static std::string RemoteConfigCa();
  static void SetRemoteConfigCa(const std::string& value);
};

}  // namespace hq
