#pragma once
// The local "house ad" network: its ads advertise the game itself. Banners are strips, interstitials and
// videos full-screen panels with a countdown. Whether each network fills and how its videos end come from
// the configuration, so every outcome can be played. Every event goes through the main-thread queue.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/MainThreadQueue.h"

namespace hq {

/// How one network behaves: whether its loads succeed, and how its rewarded videos end by themselves.
struct HouseFill {
  bool fills = true;
  AdOutcome outcome = AdOutcome::Finished;
};

struct HouseAdConfig {
  HouseFill primary, fallback;
  float interstitialSeconds = 3.f;  ///< length of an interstitial or plain video
  float videoSeconds = 5.f;         ///< length of a rewarded video
};

/// The full-screen panel being shown.
struct HousePanel {
  enum class Kind { Interstitial, Video, RewardedVideo };
  Kind kind = Kind::Interstitial;
  int creative = 0;       ///< which of the game's features it advertises
  float length = 0;       ///< seconds
  float elapsed = 0;      ///< seconds shown so far
  float endsAt = 0;       ///< seconds at which it closes by itself (before `length` for a skip)
  bool fallback = false;  ///< shown by the second network
  /// Seconds left on the countdown, rounded up.
  int secondsLeft() const;
  /// The player may close or skip it now.
  bool canClose() const;
  float progress() const { return length > 0 ? clamp01(elapsed / length) : 1.f; }
};

/// A banner the house network draws.
struct HouseBannerState {
  BannerPosition position = BannerPosition::Bottom;
  BannerSize size = BannerSize::Standard;
  int creative = 0;
};

class HouseAds {
 public:
  HouseAds(MainThreadQueue& queue, HouseAdConfig config);
  ~HouseAds();
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  PrimaryAdNetwork& primary();
  VideoAdNetwork& fallback();
  const HouseAdConfig& config() const { return config_; }

  /// Advances the open panel by real seconds; it closes by itself when its time is up.
  void tick(float seconds);
  /// The player's close or skip; ignored until the panel allows it.
  void pressClose();
  const std::optional<HousePanel>& panel() const { return panel_; }
  /// The banners loaded and showing (at most one when the game keeps to its rules).
  std::vector<HouseBannerState> visibleBanners() const;

  /// The creatives, one per feature of the game: a title and a line under it.
  struct Creative {
    const char* title;
    const char* line;
  };
  static const std::vector<Creative>& creatives();

  /// Where a banner goes on a canvas of `canvas` reference units (y up, origin bottom-left): the bottom one
  /// across the width, the top one at the right under the HUD.
  static Rect bannerRect(BannerPosition position, BannerSize size, Vec2 canvas);

 private:
  class Primary;
  class Fallback;
  class Banner;
  class FullScreen;
  class Interstitial;
  class Rewarded;
  friend class Primary;
  friend class Fallback;
  friend class Banner;
  friend class FullScreen;
  friend class Interstitial;
  friend class Rewarded;

  void open(HousePanel::Kind kind, bool fallback, AdOutcome ending, std::function<void(AdOutcome)> closed);
  void close(bool ranToEnd);
  int nextCreative();

  MainThreadQueue& queue_;
  HouseAdConfig config_;
  std::unique_ptr<Primary> primary_;
  std::unique_ptr<Fallback> fallback_;
  std::vector<Banner*> banners_;
  std::optional<HousePanel> panel_;
  std::function<void(AdOutcome)> panelClosed_;
  AdOutcome panelEnding_ = AdOutcome::Finished;
  int creative_ = 0;
};

}  // namespace hq
