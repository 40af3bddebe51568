#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "services/Context.h"
#include "services/Notifications.h"
#include "services/RemoteConfig.h"
#include "settings/Prefs.h"

namespace hq::test {

/// A fresh process state for the services: an empty store, a scratch data folder (also the only XDG
/// data folder), captured log lines and a fixed wall clock.
class ServiceTest : public ::testing::Test {
 protected:
  static constexpr double kNow = 1'800'000'000;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("hq-svc-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "xdg");
    Paths::setDataDir((dir_ / "data").string());
    ::setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (dir_ / "xdg").c_str(), 1);
    Prefs::resetToMemory();
    Log::setEcho(false);
    Log::setCapture(true);
    Log::clearCaptured();
    LocalNotifications::SetClock([] { return kNow; });
    LocalNotifications::SetShower([this](const LocalNotification& n) { shown.push_back(n); });
  }
  void TearDown() override {
    Context::Shutdown();
    Context::Configure({});
    LocalNotifications::SetClock({});
    LocalNotifications::SetShower({});
    Log::setCapture(false);
    Log::setEcho(true);
    Paths::setDataDir("");
    std::filesystem::remove_all(dir_);
  }

  /// Starts the services against `url` (empty: offline) and runs the copy once the fetch is over.
  void startAndCopy(const std::string& url, long timeoutMs = 4000) {
    ServiceOptions o;
    o.configUrl = url;
    o.fetchTimeoutMs = timeoutMs;
    Context::Configure(o);
    Context::Init();
    ASSERT_TRUE(RemoteConfigService::Instance().waitForFetch(10));
    ASSERT_TRUE(RemoteConfigController::Update());
  }
  /// A later start in the same process (as the next run of the game would do).
  void restart() {
    Context::Shutdown();
    Log::clearCaptured();
  }

  static std::vector<std::string> logText() {
    std::vector<std::string> out;
    for (const LogLine& l : Log::captured()) out.push_back(l.text);
    return out;
  }
  static bool logged(const std::string& part) {
    const auto lines = logText();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }

  std::filesystem::path dir_;
  std::vector<LocalNotification> shown;
};

}  // namespace hq::test
