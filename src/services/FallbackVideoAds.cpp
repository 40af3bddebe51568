/*
 * Plays plain and rewarded videos through a VideoAdNetwork and turns its outcomes into the
 * callers' callbacks. The constructor initializes the network with the stored game id; each show
 * call then stores its callback in a member, and the completion handler runs it from there.
 */
#include "platform/app/Log.h"
#include "services/Ads.h"
#include "settings/DataManager.h"

namespace hq {

FallbackVideoAds::FallbackVideoAds(VideoAdNetwork& network)
    : gameId(DataManager::FallbackVideoGameId()), network_(network) {
  network_.initialize(gameId, false);
}

bool FallbackVideoAds::CheckVideoReady() const { return network_.isReady(video); }
bool FallbackVideoAds::CheckVideoRewardReady() const { return network_.isReady(rewardedVideo); }

void FallbackVideoAds::ShowVideoAds(std::function<void()> callback) {
  // The callback runs from the completion handler alone, so a caller gets no call when no video is
  // ready.
  callbackVideoClosed = std::move(callback);
  if (!CheckVideoReady()) return;
  PrimaryAds::Instance().HideBanner();
  // The handler captures `this`, so this object has to outlive a running video.
  network_.show(video, [this](AdOutcome how) {
    AdServices::Instance().log(LogLevel::Info, "Finish: " + std::string(how == AdOutcome::Finished  ? "Finished"
                                                                        : how == AdOutcome::Skipped ? "Skipped"
                                                                                                    : "Failed"));
    // Runs for a skipped or failed video too: the callback marks the end of the attempt, not a
    // full viewing.
    if (callbackVideoClosed) callbackVideoClosed();
  });
}

void FallbackVideoAds::ShowVideoRewardAd(std::function<void(ShowResult)> callBack) {
  AdServices::Instance().log(LogLevel::Info, "Show Video");
  callBackVideo = std::move(callBack);
  network_.show(rewardedVideo, [this](AdOutcome how) {
    // Finished is the default; only Failed and Skipped replace it, and the caller tells from this
    // result whether to reward.
    ShowResult r = ShowResult::Finished;
    if (how == AdOutcome::Failed) {
      AdServices::Instance().log(LogLevel::Error, "Video failed to show");
      r = ShowResult::Failed;
    } else if (how == AdOutcome::Skipped) {
      AdServices::Instance().log(LogLevel::Warning, "The player skipped the video - DO NOT REWARD!");
      r = ShowResult::Skipped;
    } else {
      AdServices::Instance().log(LogLevel::Info, "Reward");
    }
    if (callBackVideo) callBackVideo(r);
  });
}

}  // namespace hq
