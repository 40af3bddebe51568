#pragma once

#include <string_view>

#include "platform/app/App.h"

namespace hq {

/// Configuration constants. The ad identifiers name units of the desktop house-ad network: public
/// names, not credentials, so nothing here needs hiding. Each can be overridden in the store
/// through its DataManager setting.
struct GameConfig {
  /// The application identifier, also the tail of the store page address.
  static constexpr const char* ApplicationId = "com.brastow.hopquill";
  /// Identifier the main ad network is initialised with.
  static constexpr const char* AdAppId = "hopquill-house-app";
  /// Built-in unit of the regular bottom banner.
  static constexpr const char* BannerId = "house/banner";
  /// Built-in unit of the in-game top banner.
  static constexpr const char* BannerIngameId = "house/banner-ingame";
  /// Built-in interstitial unit.
  static constexpr const char* InterstitialId = "house/interstitial";
  /// Built-in rewarded-video unit (both rewarded-video settings default to it).
  static constexpr const char* RewardedVideoId = "house/rewarded-video";
  /// Built-in game identifier of the second video network.
  static constexpr const char* FallbackVideoGameId = "hopquill-house-video";
  /// Store page address without the application identifier.
  static constexpr const char* StorePagePrefix = "market://details?id=";
};

static_assert(std::string_view(GameConfig::ApplicationId) == App::kIdentifier, "one application identifier");

}  // namespace hq
