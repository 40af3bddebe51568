#pragma once
// The game's side of the ads: the interstitial rules, the two networks and rewarded videos. All of it is
// process-wide (one instance, made on first use) and runs on the main thread.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Log.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/HouseAds.h"
#include "platform/services/MainThreadQueue.h"
#include "services/Context.h"

namespace hq {

class World;

/// How a rewarded video ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// Where the fixed ad messages appear. Replaceable, so they can move to another kind of popup.
class AdNotices {
 public:
  virtual ~AdNotices() = default;
  /// `button` may be empty (a message that needs no answer).
  virtual void show(const std::string& title, const std::string& message, const std::string& button) = 0;
};

class PrimaryAds {
 public:
  static PrimaryAds& Instance();
  void ShowBanner();
  void ShowBannerIngame();
  void HideBanner();
  void RequestInterstitialAds();
  bool IsLoadInterstitialLoad() const;
  void ShowInterstitialAds(std::function<void()> callback);
  void RequestRewardBasedVideo();
  bool isVideoRewardReady() const;
  void ShowRewardBasedVideo(std::function<void(ShowResult)> callBack);
  AdRequest CreateAdRequest() const;

  BannerPosition currentAdPos = BannerPosition::Bottom;
  int numberRequestVideo = 0;
  int numberRequestAd = 0;
  float timeRequest = 5.f;
  std::function<void()> callbackInterstitialClosed;
  bool isRequestVideo = false;
  std::function<void(ShowResult)> callBackRewardVideo;
  bool isReceiveReward = false;

  /// Which banner shows: "none", "banner" or "ingame" (for the headless state).
  std::string bannerState() const;
  bool bannerShown(BannerPosition pos) const;

 private:
  friend class AdServices;
  friend class AdController;
  explicit PrimaryAds(PrimaryAdNetwork& network) : network_(network) {}
  AdEvents bannerEvents(const char* clickEvent, bool ingame);
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoClosed();

  PrimaryAdNetwork& network_;
  std::unique_ptr<AdBanner> bannerView_, bannerIngameView_;
  bool bannerVisible_ = false, bannerIngameVisible_ = false;
  std::unique_ptr<AdInterstitial> interstitial_;
};

class FallbackVideoAds {
 public:
  static FallbackVideoAds& Instance();
  bool CheckVideoReady() const;
  bool CheckVideoRewardReady() const;
  void ShowVideoAds(std::function<void()> callback);
  void ShowVideoRewardAd(std::function<void(ShowResult)> callBack);

  std::string gameId;
  const char* video = "video";
  const char* rewardedVideo = "rewardedVideo";
  std::function<void(ShowResult)> callBackVideo;
  std::function<void()> callbackVideoClosed;

 private:
  friend class AdServices;
  explicit FallbackVideoAds(VideoAdNetwork& network);
  VideoAdNetwork& network_;
};

class AdController {
 public:
  static AdController& Instance();
  void LoadAd();
  void ShowInterstitial(const std::string& reason, std::function<void()> callback);
  bool CheckInterstitial() const;
  bool CheckVideoRewardReady() const;
  void ShowVideoReward(const std::string& reason, std::function<void(ShowResult)> callBack);
  void HideBanner();
  void CallBackInterstitialClose();
  /// Quit confirmed in the main menu: the "quit_game" interstitial first when `ShowAdQuit` is set and one
  /// is ready, `quit` once it closes; `quit` at once when no interstitial shows.
  void QuitWithAd(std::function<void()> quit);

  std::function<void()> callbackInterstitialCompleted;
  /// Interstitials asked for, and shown (the rules let them through and a network had one).
  int interstitialsRequested = 0, interstitialsShown = 0;

 private:
  friend class AdServices;
  AdController() = default;
};

/// What the house network does, read from the store; garbage gives the default and a log line.
HouseAdConfig readHouseAdConfig();
/// The "no connection" switch of the house network, read from the store the same way.
bool readAdsOnline();

/// Owns the networks, the real-time clock the ad rules use, the timers and the main-thread queue.
class AdServices {
 public:
  /// The running services, started on first use.
  static AdServices& Instance();
  /// (Re)starts the services from the store: fresh networks, clock at zero, `LoadAd` run.
  static AdServices& Start();

  /// One frame: the clock moves on by `realSeconds`, posted events run, due timers fire, the panel advances.
  void frame(float realSeconds);
  /// Adds the object that draws the ads and runs frame() to a scene called `sceneName`.
  void attach(World& world, const std::string& sceneName);
  /// Real seconds since the services started.
  float now() const { return clock_; }
  void after(float seconds, std::function<void()> fn);
  MainThreadQueue& queue() { return queue_; }
  HouseAds& house() { return *house_; }
  bool online() const { return online_; }
  const std::string& sceneName() const { return scene_; }

  void setNotices(std::shared_ptr<AdNotices> notices) { notices_ = std::move(notices); }
  void notice(const std::string& title, const std::string& message, const std::string& button);
  /// The last fixed message shown, for the headless state.
  std::string lastNotice;
  /// Where the analytics events go (a log line until a real sink is set).
  std::function<void(const std::string&)> analytics;
  void logEvent(const std::string& name) const;
  /// The ad networks' diagnostic lines, kept apart from the game's log (the latest kMaxLogLines).
  void log(LogLevel level, const std::string& line);
  static constexpr size_t kMaxLogLines = 200;
  std::deque<LogLine> lines;

  /// An ad panel covers the screen: the game's panels keep their keys to themselves.
  /// An ad panel covers the screen (or was closed by a key this frame): the game's panels leave the keys alone.
  bool coversScreen() const;
  /// The frame in which a key closed the panel.
  long long keyFrame = -1;

 private:
  AdServices();
  friend class PrimaryAds;
  friend class FallbackVideoAds;
  friend class AdController;
  struct Timer {
    float due;
    std::function<void()> fn;
  };
  MainThreadQueue queue_;
  std::unique_ptr<HouseAds> house_;
  bool online_ = true;
  float clock_ = 0;
  std::vector<Timer> timers_;
  std::string scene_ = "GameScene";
  std::shared_ptr<AdNotices> notices_;
  std::unique_ptr<PrimaryAds> primary_;
  std::unique_ptr<FallbackVideoAds> fallback_;
  std::unique_ptr<AdController> controller_;
};

}  // namespace hq
