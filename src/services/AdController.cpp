/*
 * Decides when an interstitial or a rewarded video may show and which network supplies it: the
 * primary one when it is ready, otherwise the fallback. An interstitial request passes the rules,
 * stores its completion step and hands the network a close handler that runs that step. Rewarded
 * videos from the game enter through `PlayVideoAd`, which checks the connection and readiness
 * before it stores the reward for `HandleVideoReward`.
 */
#include "platform/app/Log.h"
#include "registry/GameManager.h"
#include "services/Ads.h"
#include "settings/DataManager.h"
#include "settings/GameConfig.h"

namespace hq {

void AdController::LoadAd() {
  PrimaryAds& primary = PrimaryAds::Instance();
  primary.network_.initialize(GameConfig::AdAppId);
  AdServices::Instance().log(LogLevel::Info, "Mediation ready");
  primary.RequestInterstitialAds();
  primary.RequestRewardBasedVideo();
}

// Each rule that fails ends the request quietly, and the completion step never runs.
void AdController::ShowInterstitial(const std::string& reason, std::function<void()> callback) {
  // Counted before the rules, so requests that a rule stops are included.
  interstitialsRequested += 1;
  AdServices& s = AdServices::Instance();
  if (GameManager::Instance().CurrentLevel < DataManager::LevelShowAd()) return;
  if (DataManager::ShowAd() == 0) return;
  // The gap runs from the last interstitial shown, or from the start of the services. With a delay
  // of 30, an ad shown at 100 blocks a request at 120 and lets one at 130 through.
  if (s.now() - Context::timeStartAds < DataManager::DelayFullBanner()) return;
  if (DataManager::CheckShowAd() == 0) return;
  s.logEvent("Show_Interstitial_" + reason);
  // Stored before the ad opens, because the close handler reads it from here.
  callbackInterstitialCompleted = std::move(callback);
  HideBanner();
  PrimaryAds& primary = PrimaryAds::Instance();
  FallbackVideoAds& fallback = FallbackVideoAds::Instance();
  if (primary.IsLoadInterstitialLoad()) {
    // Set only where an ad is shown, so a request that finds none ready does not restart the gap.
    Context::timeStartAds = s.now();
    interstitialsShown += 1;
    primary.ShowInterstitialAds([this] { CallBackInterstitialClose(); });
  } else if (fallback.CheckVideoReady()) {
    Context::timeStartAds = s.now();
    interstitialsShown += 1;
    fallback.ShowVideoAds([this] { CallBackInterstitialClose(); });
  }
}

// Tells whether a network has an ad, not whether the rules allow it: ShowInterstitial may still
// refuse after this returns true.
bool AdController::CheckInterstitial() const {
  return PrimaryAds::Instance().IsLoadInterstitialLoad() || FallbackVideoAds::Instance().CheckVideoReady();
}

bool AdController::CheckVideoRewardReady() const {
  return PrimaryAds::Instance().isVideoRewardReady() || FallbackVideoAds::Instance().CheckVideoRewardReady();
}

// With neither network ready `callBack` is never called, so check CheckVideoRewardReady first, as
// PlayVideoAd does.
void AdController::ShowVideoReward(const std::string& reason, std::function<void(ShowResult)> callBack) {
  HideBanner();
  AdServices::Instance().logEvent("Show_Video_" + reason);
  if (PrimaryAds::Instance().isVideoRewardReady())
    PrimaryAds::Instance().ShowRewardBasedVideo(std::move(callBack));
  else if (FallbackVideoAds::Instance().CheckVideoRewardReady())
    FallbackVideoAds::Instance().ShowVideoRewardAd(std::move(callBack));
}

void AdController::HideBanner() { PrimaryAds::Instance().HideBanner(); }

void AdController::CallBackInterstitialClose() {
  if (callbackInterstitialCompleted) callbackInterstitialCompleted();
}

void AdController::QuitWithAd(std::function<void()> quit) {
  // The counter reveals whether ShowInterstitial really opened an ad. If it went up, `quit` waits
  // for the ad to close; if not, it runs here.
  const int shown = interstitialsShown;
  if (DataManager::ShowAdQuit() && CheckInterstitial()) ShowInterstitial("quit_game", quit);
  // A rule that stops the interstitial must not keep the player in the game.
  if (interstitialsShown == shown && quit) quit();
}

// ---- rewarded videos from the game -----------------------------------------------------------

void Context::PlayVideoAd(const std::string& reason, std::function<void()> callback) {
  AdServices& s = AdServices::Instance();
  if (!s.online()) {
    s.notice("Notice", "No internet connection. Connect and try again!", "OK");
    return;
  }
  if (!AdController::Instance().CheckVideoRewardReady()) {
    s.notice("Notice", "Video not available now. Wait a second and Try again!", "");
    return;
  }
  callBackVideo = std::move(callback);
  AdController::Instance().ShowVideoReward(reason, HandleVideoReward);
}

// Only a video watched to its end runs the stored reward; the other results just show a message.
void Context::HandleVideoReward(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      AdServices::Instance().log(LogLevel::Info, "End of video");
      if (callBackVideo) callBackVideo();
      break;
    case ShowResult::Skipped:
      AdServices::Instance().notice("NOtice", "you have to watch until ending video", "OK");
      break;
    case ShowResult::Failed:
      AdServices::Instance().notice("Error", "Watching ad failed. Try again!", "OK");
      break;
  }
}

void Context::IECallback(float seconds, std::function<void()> action) {
  AdServices::Instance().after(seconds, [action = std::move(action)] {
    if (action) action();
  });
}

}  // namespace hq
