#pragma once
// What the game's ad code needs from an ad network. The house network (HouseAds.h) implements both.
#include <functional>
#include <memory>
#include <string>

namespace hq {

/// How a video ended.
enum class AdOutcome { Failed = 0, Skipped = 1, Finished = 2 };

enum class BannerPosition { Top, Bottom };
enum class BannerSize { Standard, AdaptiveFullWidth };

/// One ad request; child-directed requests get child-safe creatives.
struct AdRequest {
  bool childDirected = false;
};

/// What a banner, an interstitial or the rewarded-video handle reports. Every handler may be empty.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string&)> failed;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void(int amount, const std::string& type)> rewarded;
  std::function<void()> closed;
  std::function<void()> leftApplication;
};

class AdBanner {
 public:
  virtual ~AdBanner() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
};

class AdInterstitial {
 public:
  virtual ~AdInterstitial() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

/// The one rewarded-video handle of the main network.
class AdRewardedVideo {
 public:
  virtual ~AdRewardedVideo() = default;
  virtual void setEvents(AdEvents events) = 0;
  virtual void load(const AdRequest& request, const std::string& unit) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

/// The main network: banners, interstitials and a rewarded video. Destroying is dropping the object.
class PrimaryAdNetwork {
 public:
  virtual ~PrimaryAdNetwork() = default;
  virtual void initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<AdBanner> createBanner(const std::string& unit, BannerSize size, BannerPosition pos,
                                                 AdEvents events) = 0;
  virtual std::unique_ptr<AdInterstitial> createInterstitial(const std::string& unit, AdEvents events) = 0;
  virtual AdRewardedVideo& rewardedVideo() = 0;
};

/// The second video network: placements that are ready or not and end with an outcome.
class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isReady(const std::string& placement) const = 0;
  virtual void show(const std::string& placement, std::function<void(AdOutcome)> done) = 0;
};

}  // namespace hq
