/*
 * Starts the services, drives them every frame and stops them. Configure() stores the options, and
 * Init() hands them to analytics and the remote-configuration service before the fetch begins, so
 * options stored after Init() wait for a Shutdown() and a new Init(). Update() returns at once
 * until Init() has run. The options, the configured flag and the time of the last reminder check
 * are function-local statics shared by these methods.
 */
#include "services/Context.h"

#include "platform/app/App.h"
#include "platform/core/Time.h"
#include "services/Analytics.h"
#include "services/AppPromotion.h"
#include "services/Notifications.h"
#include "services/RemoteConfig.h"
#include "settings/DataManager.h"

namespace hq {
namespace {

ServiceOptions& options() {
  static ServiceOptions o;
  return o;
}
bool& configured() {
  static bool c = false;
  return c;
}

// Reminders are looked at once a second, not every frame: they fall due hours apart.
constexpr double kReminderCheckSeconds = 1;
// Starts one interval below zero, so the first Update() passes the test even at real time 0: 0 -
// (-1) >= 1.
double& lastReminderCheck() {
  static double t = -kReminderCheckSeconds;
  return t;
}

}  // namespace

void Context::Configure(const ServiceOptions& o) {
  options() = o;
  configured() = true;
}

bool Context::Configured() { return configured(); }

void Context::Init() {
  if (IsInit) return;
  IsInit = true;
  timeStartGame = static_cast<float>(Time::realtime());
  timeStartAds = timeStartGame;
  Analytics::SetFile(options().analyticsFile);
  RemoteConfigService& remote = RemoteConfigService::Instance();
  // A non-empty option wins; the stored setting is read when the option is empty.
  remote.setAddress(options().configUrl.empty() ? DataManager::RemoteConfigUrl() : options().configUrl);
  remote.setTimeoutMs(options().fetchTimeoutMs);
  remote.setCaFile(options().configCaFile.empty() ? DataManager::RemoteConfigCa() : options().configCaFile);
  remote.setActiveFile(options().remoteValuesFile);
  RemoteConfigController::FetchData();
  LoadConfigFromCache();
  NotificationController::Reschedule();
  if (loadAds) loadAds();
}

void Context::Update() {
  if (!IsInit) return;
  RemoteConfigController::Update();
  const double now = Time::realtime();
  if (now - lastReminderCheck() >= kReminderCheckSeconds) {
    lastReminderCheck() = now;
    LocalNotifications::ShowDue(LocalNotifications::Now());
  }
}

void Context::LoadConfigFromCache() { GetAppPromotion::Instance().GetAppDataFromCache(); }

bool Context::HasNetwork() { return Network::isReachable(); }

void Context::Shutdown() {
  // Asking HasInstance() first keeps Shutdown() from creating the service merely to stop it.
  if (RemoteConfigService::HasInstance()) RemoteConfigService::Instance().stop();
  RemoteConfigService::Destroy();
  GetAppPromotion::Destroy();
  IsInit = false;
  configured() = false;
  lastReminderCheck() = -kReminderCheckSeconds;
}

}  // namespace hq
