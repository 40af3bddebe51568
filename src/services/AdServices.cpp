/*
 * Owns one set of ad services and drives it from the scene. `Start` builds the set and begins
 * loading ads, `attach` puts a canvas with an AdsFrame into a scene, and that behaviour calls
 * `frame` on each update. A frame moves the clock, runs posted events, fires due timers and then
 * advances the house ads, so callbacks see the new time.
 */
#include <algorithm>

#include "platform/app/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/HouseAdView.h"
#include "platform/ui/Canvas.h"
#include "services/Ads.h"

namespace hq {
namespace {

// Above the menus and the touch controls: an open ad takes the whole screen.
constexpr int kAdsCanvasOrder = 100;

// Empty until the first Start; Instance relies on that to start the services on demand.
std::unique_ptr<AdServices>& running() {
  static std::unique_ptr<AdServices> services;
  return services;
}

// Drives the services once a frame on the real clock and lets the player close the open panel.
class AdsFrame : public Behaviour {
 public:
  Ref<HouseAdView> view;
  void update() override {
    AdServices& ads = AdServices::Instance();
    if (ads.coversScreen() && Input::pressed(Action::Pause)) {
      ads.house().pressClose();
      // Closing may remove the panel at once. The frame number keeps coversScreen true until the
      // frame ends, so the same key press does not also reach a game panel.
      ads.keyFrame = Time::frameCount();
    }
    ads.frame(Time::unscaledDeltaTime());
    // Start replaces the HouseAds object, so the view's pointer is renewed each frame.
    if (HouseAdView* v = view.get()) v->ads = &ads.house();
  }
};

}  // namespace

// Members initialise in the order the class declares them: the queue must come before the house
// that uses it, and the house before the two networks taken from it.
AdServices::AdServices()
    : house_(std::make_unique<HouseAds>(queue_, readHouseAdConfig())),
      online_(readAdsOnline()),
      primary_(new PrimaryAds(house_->primary())),
      fallback_(new FallbackVideoAds(house_->fallback())),
      controller_(new AdController()) {
  analytics = [this](const std::string& name) { log(LogLevel::Info, name); };
}

AdServices& AdServices::Instance() {
  if (!running()) Start();
  return *running();
}

AdServices& AdServices::Start() {
  running().reset();
  running().reset(new AdServices());
  Context::timeStartAds = 0;
  Context::callBackVideo = {};
  // LoadAd reaches the networks through Instance, so the new object must already be stored;
  // otherwise Instance would call Start again.
  running()->controller_->LoadAd();
  return *running();
}

PrimaryAds& PrimaryAds::Instance() { return *AdServices::Instance().primary_; }
FallbackVideoAds& FallbackVideoAds::Instance() { return *AdServices::Instance().fallback_; }
AdController& AdController::Instance() { return *AdServices::Instance().controller_; }

void AdServices::frame(float realSeconds) {
  // A negative step counts as zero, so the clock never runs backwards.
  clock_ += std::max(0.f, realSeconds);
  queue_.drain();
  // Timers may add timers; those wait for a later frame.
  std::vector<Timer> due;
  // A callback may call `after`, which can reallocate timers_ and invalidate `it`. Due timers are
  // therefore moved out first and run afterwards, in the order they were added.
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= clock_) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (Timer& t : due)
    if (t.fn) t.fn();
  house_->tick(realSeconds);
}

void AdServices::after(float seconds, std::function<void()> fn) {
  timers_.push_back({clock_ + seconds, std::move(fn)});
}

void AdServices::attach(World& world, const std::string& sceneName) {
  scene_ = sceneName;
  GameObject& root = world.createObject("Ads");
  auto* canvas = root.addComponent<Canvas>();
  canvas->sortOrder = kAdsCanvasOrder;
  // Banners sit on the window's edge and full-screen ads cover it, whatever the screen's shape.
  canvas->area = CanvasArea::Window;
  GameObject& area = world.createObject("AdView", &root.transform());
  area.addComponent<UiRect>()->stretch();
  auto* view = area.addComponent<HouseAdView>();
  view->ads = house_.get();
  root.addComponent<AdsFrame>()->view = Ref<HouseAdView>(view);
}

void AdServices::notice(const std::string& title, const std::string& message, const std::string& button) {
  // Kept whether or not a notice display is set.
  lastNotice = title + ": " + message;
  if (notices_)
    notices_->show(title, message, button);
  else
    log(LogLevel::Info, lastNotice);
}

void AdServices::log(LogLevel level, const std::string& line) {
  lines.push_back({level, line});
  if (lines.size() > kMaxLogLines) lines.pop_front();
}

void AdServices::logEvent(const std::string& name) const {
  if (analytics) analytics(name);
}

bool AdServices::coversScreen() const { return house_->panel().has_value() || keyFrame == Time::frameCount(); }

}  // namespace hq
