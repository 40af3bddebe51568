/*
 * Loads, shows and replaces two banners, an interstitial and a rewarded video, and reloads them
 * after failures or closes. Banners and interstitials are objects owned here and built per
 * request, while the rewarded video is one object of the network that is loaded again and again.
 * Network events arrive in handlers that log, update the shared flags and counters, and queue
 * retries on AdServices. The request methods and the two banner show methods check the ad setting
 * first, so a queued retry ends quietly once ads are off.
 */
#include "platform/app/Log.h"
#include "services/Ads.h"
#include "settings/DataManager.h"

namespace hq {
namespace {

// Real seconds between reloads after a failed load.
constexpr float kRetrySeconds = 15.f;
// In-game banner: retries while the count is at most this, so five follow a run of failures.
constexpr int kMaxBannerRetryCount = 4;
// After this many failed video loads the reloads slow down by kVideoBackoffSeconds.
constexpr int kVideoBackoffAfter = 9;
constexpr float kVideoBackoffSeconds = 5.f;

AdServices& services() { return AdServices::Instance(); }
bool adsOff() { return DataManager::ShowAd() == 0; }
void logLine(const std::string& s) { AdServices::Instance().log(LogLevel::Info, s); }

// Drops an ad object once the handler running now has returned: it may be one of the object's own.
template <class T>
void retire(std::unique_ptr<T>& p) {
  // Moving the pointer out leaves `p` null at once, so the caller can build a successor while the
  // old object lives on in the queued task. The shared_ptr makes the lambda copyable, which a
  // captured unique_ptr would not.
  if (p) services().queue().post([old = std::shared_ptr<T>(std::move(p))] {});
}

}  // namespace

AdRequest PrimaryAds::CreateAdRequest() const {
  AdRequest r;
  r.childDirected = DataManager::AdChildren() != 0;
  return r;
}

// Serves both banners: `ingame` turns on the retry logic for the top one. `clickEvent` is kept as
// a bare pointer, so it has to outlive the banner; the callers pass string literals.
AdEvents PrimaryAds::bannerEvents(const char* clickEvent, bool ingame) {
  AdEvents e;
  e.loaded = [this, ingame] {
    logLine("HandleAdLoaded event received");
    if (ingame) numberRequestAd = 0;
  };
  e.failed = [this, ingame](const std::string& message) {
    logLine("HandleFailedToReceiveAd event received with message: " + message);
    // Counts 0 to 4 pass and the fifth retry raises the count to 5, so a sixth failure in a row
    // stops here. A successful load sets it back to 0. Creating the bottom banner in the meantime
    // changes currentAdPos and also ends the retries.
    if (!ingame || numberRequestAd > kMaxBannerRetryCount || currentAdPos != BannerPosition::Top) return;
    numberRequestAd += 1;
    // Clears the view so that the delayed ShowBannerIngame() builds and loads a new banner instead
    // of showing the failed one.
    retire(bannerIngameView_);
    bannerIngameVisible_ = false;
    services().after(kRetrySeconds, [this] { ShowBannerIngame(); });
  };
  e.opening = [] { logLine("HandleAdOpened event received"); };
  e.closed = [] { logLine("HandleAdClosed event received"); };
  e.leftApplication = [clickEvent] {
    logLine("HandleAdLeftApplication event received");
    services().logEvent(clickEvent + services().sceneName());
  };
  return e;
}

void PrimaryAds::ShowBanner() {
  if (adsOff()) return;
  // The two banners exclude each other: showing one hides the other but keeps its object, so
  // switching back needs no new load.
  if (bannerIngameView_) bannerIngameView_->hide();
  bannerIngameVisible_ = false;
  if (!bannerView_) {
    currentAdPos = BannerPosition::Bottom;
    bannerView_ = network_.createBanner(DataManager::BannerId(), BannerSize::AdaptiveFullWidth, BannerPosition::Bottom,
                                        bannerEvents("ClickBannerAd_", false));
    bannerView_->load(CreateAdRequest());
  } else {
    bannerView_->show();
  }
  // Records that the banner was asked for, which can be before its load has finished.
  bannerVisible_ = true;
}

void PrimaryAds::ShowBannerIngame() {
  if (adsOff() || DataManager::ShowBannerIngame() == 0) return;
  if (bannerView_) bannerView_->hide();
  bannerVisible_ = false;
  if (!bannerIngameView_) {
    currentAdPos = BannerPosition::Top;
    bannerIngameView_ = network_.createBanner(DataManager::BannerIngameId(), BannerSize::Standard, BannerPosition::Top,
                                              bannerEvents("ClickBannerAdIngame_", true));
    bannerIngameView_->load(CreateAdRequest());
  } else {
    bannerIngameView_->show();
  }
  bannerIngameVisible_ = true;
}

void PrimaryAds::HideBanner() {
  if (bannerView_) bannerView_->hide();
  if (bannerIngameView_) bannerIngameView_->hide();
  bannerVisible_ = bannerIngameVisible_ = false;
}

bool PrimaryAds::bannerShown(BannerPosition pos) const {
  return pos == BannerPosition::Bottom ? bannerView_ && bannerVisible_ : bannerIngameView_ && bannerIngameVisible_;
}

std::string PrimaryAds::bannerState() const {
  if (bannerShown(BannerPosition::Bottom)) return "banner";
  if (bannerShown(BannerPosition::Top)) return "ingame";
  return "none";
}

// ---- interstitial ----------------------------------------------------------------------------

void PrimaryAds::RequestInterstitialAds() {
  if (adsOff()) return;
  AdEvents e;
  e.loaded = [] { logLine("HandleInterstitialLoaded event received"); };
  e.failed = [this](const std::string& message) {
    logLine("HandleInterstitialFailedToLoad event received with message: " + message);
    // This handler belongs to the failed ad, so destruction has to wait until it returns. The
    // retries have no count limit.
    retire(interstitial_);
    services().after(kRetrySeconds, [this] { RequestInterstitialAds(); });
  };
  e.opening = [] { logLine("HandleInterstitialOpened event received"); };
  e.closed = [this] {
    logLine("HandleInterstitialClosed event received");
    // Copied because the callback may call ShowInterstitialAds(), which overwrites the member
    // while the function is still running.
    auto done = callbackInterstitialClosed;
    RequestInterstitialAds();  // replaces the one that closed, whose handler this is
    if (done) done();
  };
  e.leftApplication = [] {
    logLine("HandleInterstitialLeftApplication event received");
    services().logEvent("ClickFullBannerAd_" + services().sceneName());
  };
  retire(interstitial_);
  interstitial_ = network_.createInterstitial(DataManager::InterstitialId(), std::move(e));
  interstitial_->load(CreateAdRequest());
}

bool PrimaryAds::IsLoadInterstitialLoad() const { return interstitial_ && interstitial_->isLoaded(); }

void PrimaryAds::ShowInterstitialAds(std::function<void()> callback) {
  // Runs when the ad closes; when none is loaded the method returns without calling it.
  callbackInterstitialClosed = std::move(callback);
  if (!IsLoadInterstitialLoad()) return;
  // Nothing here brings the banner back after the ad, so whoever wants it has to call ShowBanner()
  // or ShowBannerIngame() again.
  HideBanner();
  interstitial_->show();
  services().logEvent("ShowFullBanner_" + services().sceneName());
}

// ---- rewarded video --------------------------------------------------------------------------

void PrimaryAds::RequestRewardBasedVideo() {
  if (adsOff()) return;
  AdRewardedVideo& video = network_.rewardedVideo();
  // The handlers are installed on the first request only, since the same video object serves all
  // later loads.
  if (!isRequestVideo) {
    isRequestVideo = true;
    AdEvents e;
    e.loaded = [] { logLine("HandleRewardBasedVideoLoaded event received"); };
    e.failed = [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); };
    e.opening = [] { logLine("HandleRewardBasedVideoOpened event received"); };
    e.started = [] { logLine("HandleRewardBasedVideoStarted event received"); };
    e.rewarded = [this](int amount, const std::string& type) {
      logLine("HandleRewardBasedVideoRewarded event received for " + std::to_string(amount) + " " + type);
      // Only notes the reward; the caller hears of it after the close.
      isReceiveReward = true;
    };
    e.closed = [this] { HandleRewardBasedVideoClosed(); };
    e.leftApplication = [] { logLine("HandleRewardBasedVideoLeftApplication event received"); };
    video.setEvents(std::move(e));
  }
  video.load(CreateAdRequest(), DataManager::RewardedVideoId());
}

void PrimaryAds::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  logLine("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  services().after(timeRequest, [this] {
    // This retry has already waited the old delay, so a raise applies from the next failure on.
    // Testing for equality adds the 5 seconds once, as the count passes 9, rather than on each
    // later failure.
    if (numberRequestVideo == kVideoBackoffAfter) timeRequest += kVideoBackoffSeconds;
    numberRequestVideo += 1;
    RequestRewardBasedVideo();
  });
}

void PrimaryAds::HandleRewardBasedVideoClosed() {
  logLine("HandleRewardBasedVideoClosed event received");
  // A reward reported in the same frame as the close still counts: the result waits for the frame's end.
  services().after(0, [this] {
    // A local copy lets the callback start another show, which replaces the member, without
    // destroying the function being run.
    auto cb = callBackRewardVideo;
    if (isReceiveReward) {
      // Cleared before the callback so that this reward cannot count for the next video.
      isReceiveReward = false;
      if (cb) cb(ShowResult::Finished);
    } else if (cb) {
      cb(ShowResult::Skipped);
    }
    RequestRewardBasedVideo();
  });
}

bool PrimaryAds::isVideoRewardReady() const { return network_.rewardedVideo().isLoaded(); }

void PrimaryAds::ShowRewardBasedVideo(std::function<void(ShowResult)> callBack) {
  if (!isVideoRewardReady()) {
    logLine("Reward based video ad is not ready yet");
    // An unavailable video is reported at once as Failed, and the callback stored by an earlier
    // show stays in place.
    if (callBack) callBack(ShowResult::Failed);
    return;
  }
  HideBanner();
  callBackRewardVideo = std::move(callBack);
  network_.rewardedVideo().show();
}

}  // namespace hq
