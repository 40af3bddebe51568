/*
 * Simulates two ad networks that share one full-screen panel. A load is answered through the
 * main-thread queue from the configured fill; a loaded banner then counts as visible, while a
 * full-screen ad waits for show(), which opens the panel. tick() runs the panel's clock and closes
 * it at its planned end, and pressClose() may close it sooner. Both go through close(), which
 * hands the outcome to the callback stored by open(). Those callbacks queue the caller's events
 * instead of running them, so nothing arrives until the queue is drained.
 */
#include "platform/services/HouseAds.h"

#include <algorithm>
#include <cmath>

namespace hq {
namespace {

constexpr const char* kNoFill = "No fill";
// The close or skip button shows after this many seconds, so a stray key press does not skip at once.
constexpr float kCloseAfterSeconds = 1.f;
// The top strip sits at the right, under the pause button (96 units from the top edge) and right of the
// hurry-up message (its right edge 320 units from the canvas' right edge).
constexpr float kTopBannerBelowEdge = 100.f;
constexpr float kTopBannerRightMargin = 16.f;
constexpr Vec2 kStandardBanner{300, 50};
constexpr float kAdaptiveBannerHeight = 60.f;

using Alive = std::shared_ptr<bool>;

// Runs `fn` on the main thread later, unless the sender is gone by then.
void later(MainThreadQueue& q, const Alive& alive, std::function<void()> fn) {
  // The token only tells whether the sender still exists and does not keep it alive, so senders
  // must be destroyed on the thread that drains the queue.
  q.post([weak = std::weak_ptr<bool>(alive), fn = std::move(fn)] {
    if (weak.lock() && fn) fn();
  });
}

}  // namespace

// With a length of 5 and 2.3 seconds elapsed, 2.7 remain and the countdown reads 3; it reaches 0
// only at the very end.
int HousePanel::secondsLeft() const { return static_cast<int>(std::ceil(std::max(0.f, length - elapsed))); }
// Elapsed time is capped at the length, so without the min a panel of half a second could never be
// closed by hand.
bool HousePanel::canClose() const { return elapsed >= std::min(kCloseAfterSeconds, length); }

const std::vector<HouseAds::Creative>& HouseAds::creatives() {
  static const std::vector<Creative> kCreatives{
      {"HOPQUILL", "Run, hop and stomp through every world"}, {"GRASSLANDS", "Coins, blocks and a flag at the end"},
      {"CASTLES", "Every tenth level ends with a boss"},      {"FIRE FLOWER", "Grow twice and throw fire"},
      {"DOUBLE COINS", "Finish a level, double the reward"},
  };
  return kCreatives;
}

// y grows upwards and the result starts at the lower-left corner. On a 1280 by 720 canvas a
// standard banner lands at (490, 0) at the bottom and at (964, 570) at the top: 1280 - 16 - 300
// and 720 - 100 - 50.
Rect HouseAds::bannerRect(BannerPosition position, BannerSize size, Vec2 canvas) {
  const Vec2 s = size == BannerSize::AdaptiveFullWidth ? Vec2{canvas.x, kAdaptiveBannerHeight} : kStandardBanner;
  if (position == BannerPosition::Bottom) return {(canvas.x - s.x) / 2, 0, s.x, s.y};
  return {canvas.x - kTopBannerRightMargin - s.x, canvas.y - kTopBannerBelowEdge - s.y, s.x, s.y};
}

// ---- banners ---------------------------------------------------------------------------------

class HouseAds::Banner : public AdBanner {
 public:
  Banner(HouseAds& owner, BannerSize size, BannerPosition pos, AdEvents events)
      : owner_(owner), events_(std::move(events)) {
    state.size = size;
    state.position = pos;
    // The owner keeps a plain pointer, which the destructor takes out again, so HouseAds has to
    // outlive its banners.
    owner_.banners_.push_back(this);
  }
  ~Banner() override { std::erase(owner_.banners_, this); }
  void load(const AdRequest&) override {
    const bool fills = owner_.config_.primary.fills;
    later(owner_.queue_, alive_, [this, fills] {
      if (fills) {
        loaded = true;
        // The creative is picked before the event fires, so a handler that asks for the visible
        // banners already finds this one complete.
        state.creative = owner_.nextCreative();
        if (events_.loaded) events_.loaded();
      } else if (events_.failed) {
        events_.failed(kNoFill);
      }
    });
  }
  void show() override { visible = true; }
  void hide() override { visible = false; }

  HouseBannerState state;
  bool loaded = false;
  bool visible = true;  // a new banner shows as soon as it loads

 private:
  HouseAds& owner_;
  AdEvents events_;
  Alive alive_ = std::make_shared<bool>(true);
};

std::vector<HouseBannerState> HouseAds::visibleBanners() const {
  std::vector<HouseBannerState> out;
  for (const Banner* b : banners_)
    if (b->loaded && b->visible) out.push_back(b->state);
  return out;
}

// ---- interstitials and the rewarded video ----------------------------------------------------

// What an interstitial and the rewarded video share: a load answered later from the primary network's
// fill, and one panel per load, opened only while no other panel is.
class HouseAds::FullScreen {
 public:
  explicit FullScreen(HouseAds& owner) : owner_(owner) {}
  void load() {
    const bool fills = owner_.config_.primary.fills;
    later(owner_.queue_, alive_, [this, fills] {
      // A load that does not fill also clears an earlier one that did.
      loaded_ = fills;
      if (fills && events.loaded) events.loaded();
      if (!fills && events.failed) events.failed(kNoFill);
    });
  }
  bool isLoaded() const { return loaded_; }
  void show(HousePanel::Kind kind) {
    // A refused show() sends no event at all, and the loaded ad stays available for a later try.
    if (!loaded_ || owner_.panel_) return;
    // Each load pays for one panel; the next show() needs a new load().
    loaded_ = false;
    const bool rewarded = kind == HousePanel::Kind::RewardedVideo;
    // Queued, so the handlers run after show() has returned, with opening ahead of started.
    post(events.opening);
    if (rewarded) post(events.started);
    // The configured outcome applies to rewarded videos only; an interstitial is always planned to
    // run its full length.
    const AdOutcome ending = rewarded ? owner_.config_.primary.outcome : AdOutcome::Finished;
    owner_.open(kind, false, ending, [this, rewarded](AdOutcome how) {
      // The reward is queued ahead of closed, so a handler for closed can already rely on it. A
      // skipped or failed video sends closed alone.
      if (rewarded && how == AdOutcome::Finished && events.rewarded) post([this] { events.rewarded(1, "reward"); });
      post(events.closed);
    });
  }

  AdEvents events;

 private:
  void post(std::function<void()> fn) {
    if (fn) later(owner_.queue_, alive_, std::move(fn));
  }

  HouseAds& owner_;
  bool loaded_ = false;
  Alive alive_ = std::make_shared<bool>(true);
};

class HouseAds::Interstitial : public AdInterstitial {
 public:
  Interstitial(HouseAds& owner, AdEvents events) : ad_(owner) { ad_.events = std::move(events); }
  void load(const AdRequest&) override { ad_.load(); }
  bool isLoaded() const override { return ad_.isLoaded(); }
  void show() override { ad_.show(HousePanel::Kind::Interstitial); }

 private:
  FullScreen ad_;
};

class HouseAds::Rewarded : public AdRewardedVideo {
 public:
  explicit Rewarded(HouseAds& owner) : ad_(owner) {}
  void setEvents(AdEvents events) override { ad_.events = std::move(events); }
  void load(const AdRequest&, const std::string&) override { ad_.load(); }
  bool isLoaded() const override { return ad_.isLoaded(); }
  void show() override { ad_.show(HousePanel::Kind::RewardedVideo); }

 private:
  FullScreen ad_;
};

class HouseAds::Primary : public PrimaryAdNetwork {
 public:
  explicit Primary(HouseAds& owner) : owner_(owner), rewarded_(owner) {}
  // The house network needs no account: any identifier will do.
  void initialize(const std::string&) override {}
  std::unique_ptr<AdBanner> createBanner(const std::string&, BannerSize size, BannerPosition pos,
                                         AdEvents events) override {
    return std::make_unique<Banner>(owner_, size, pos, std::move(events));
  }
  std::unique_ptr<AdInterstitial> createInterstitial(const std::string&, AdEvents events) override {
    return std::make_unique<Interstitial>(owner_, std::move(events));
  }
  AdRewardedVideo& rewardedVideo() override { return rewarded_; }

 private:
  HouseAds& owner_;
  Rewarded rewarded_;
};

// ---- the second network ----------------------------------------------------------------------

class HouseAds::Fallback : public VideoAdNetwork {
 public:
  explicit Fallback(HouseAds& owner) : owner_(owner) {}
  void initialize(const std::string&, bool) override {}
  // There is no load step here: readiness follows the configured fill, and a panel opened by
  // either network blocks it.
  bool isReady(const std::string&) const override { return owner_.config_.fallback.fills && !owner_.panel_; }
  void show(const std::string& placement, std::function<void(AdOutcome)> done) override {
    // Every placement other than "video" counts as rewarded.
    const bool rewarded = placement != "video";
    const AdOutcome ending = rewarded ? owner_.config_.fallback.outcome : AdOutcome::Finished;
    auto report = [this, done = std::move(done)](AdOutcome how) {
      if (done) later(owner_.queue_, alive_, [done, how] { done(how); });
    };
    // A planned failure is reported without opening a panel, unlike the primary network's, whose
    // panel opens and closes on the next tick. Either way the answer comes through the queue,
    // never from inside this call.
    if (!isReady(placement) || ending == AdOutcome::Failed) {
      report(AdOutcome::Failed);
      return;
    }
    owner_.open(rewarded ? HousePanel::Kind::RewardedVideo : HousePanel::Kind::Video, true, ending, report);
  }

 private:
  HouseAds& owner_;
  Alive alive_ = std::make_shared<bool>(true);
};

// ---- the panel -------------------------------------------------------------------------------

HouseAds::HouseAds(MainThreadQueue& queue, HouseAdConfig config)
    : queue_(queue),
      config_(config),
      primary_(std::make_unique<Primary>(*this)),
      fallback_(std::make_unique<Fallback>(*this)) {}

// Defined here because the header only declares Primary and Fallback, and their unique_ptrs need
// the full types to delete them.
HouseAds::~HouseAds() = default;

PrimaryAdNetwork& HouseAds::primary() { return *primary_; }
VideoAdNetwork& HouseAds::fallback() { return *fallback_; }

int HouseAds::nextCreative() {
  const int n = static_cast<int>(creatives().size());
  // Banners and panels draw on the same counter. It advances before it is returned, so with five
  // creatives the order is 1, 2, 3, 4, 0.
  creative_ = (creative_ + 1) % n;
  return creative_;
}

// Replaces whatever panel and callback are stored, so callers check first that no panel is open.
void HouseAds::open(HousePanel::Kind kind, bool fallback, AdOutcome ending, std::function<void(AdOutcome)> closed) {
  HousePanel p;
  p.kind = kind;
  p.fallback = fallback;
  p.creative = nextCreative();
  p.length = kind == HousePanel::Kind::RewardedVideo ? config_.videoSeconds : config_.interstitialSeconds;
  // A video that fails closes on the first frame; a skipping viewer leaves half way.
  p.endsAt = ending == AdOutcome::Finished ? p.length : ending == AdOutcome::Skipped ? p.length / 2 : 0.f;
  panel_ = p;
  panelEnding_ = ending;
  panelClosed_ = std::move(closed);
}

void HouseAds::tick(float seconds) {
  if (!panel_) return;
  // Negative time is ignored, and the cap lets the comparison with the length below hold exactly
  // at the end.
  panel_->elapsed = std::min(panel_->length, panel_->elapsed + std::max(0.f, seconds));
  // A 5-second video planned as skipped closes at 2.5 seconds, short of its length, so it is not
  // taken as run to the end.
  if (panel_->elapsed >= panel_->endsAt) close(panel_->elapsed >= panel_->length);
}

void HouseAds::pressClose() {
  if (panel_ && panel_->canClose()) close(panel_->elapsed >= panel_->length);
}

void HouseAds::close(bool ranToEnd) {
  // Closing early means skipped, whether the player pressed or the plan ended it, unless the plan
  // was a failure.
  AdOutcome how = ranToEnd ? AdOutcome::Finished : AdOutcome::Skipped;
  if (!ranToEnd && panelEnding_ == AdOutcome::Failed) how = AdOutcome::Failed;
  panel_.reset();
  // Panel and callback are cleared before the call, so a panel opened from inside the callback
  // would not be wiped afterwards.
  auto done = std::move(panelClosed_);
  panelClosed_ = {};
  if (done) done(how);
}

}  // namespace hq
