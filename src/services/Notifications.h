#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Random.h"

namespace hq {

/// The reminder texts.
struct MessageManager {
  static const std::array<std::string_view, 6> message;
};

/// One scheduled reminder, with every value the notification carries.
struct LocalNotification {
  int identifier = 0;
  double due = 0;  ///< wall-clock seconds since 1970
  std::string title;
  std::string message;
  std::string ticker = "Ticker";
  bool sound = true, vibration = true, light = true;
  std::string smallIcon = "star";
  std::array<float, 4> smallIconColor{0, 0.5f, 0, 1};
  std::string largeIcon = "app_icon";
};

/// The desktop's local-notification service: the schedule lives in the store, so it survives restarts
/// and `hopquill reminders` can list it; a reminder that falls due while the game runs is shown as a
/// desktop notification.
class LocalNotifications {
 public:
  /// Cancels every scheduled reminder of the game.
  static void CancelAll();
  /// Adds one reminder to the schedule.
  static void Schedule(const LocalNotification& n);
  /// The schedule, soonest first.
  static std::vector<LocalNotification> Scheduled();
  /// Shows the reminders due at `now` and takes them off the schedule; returns how many.
  static int ShowDue(double now);

  /// Wall-clock seconds since 1970, or what a test set.
  static double Now();
  static void SetClock(std::function<double()> clock);
  /// What showing a reminder does; empty: a desktop notification.
  static void SetShower(std::function<void(const LocalNotification&)> shower);
};

/// Builds and schedules the reminders.
class NotificationController {
 public:
  static constexpr const char* Title = "🍅 🍅 🍅 Zephyrkin 🍅 🍅 🍅";
  /// Schedules message `id` to show `timeDelay` hours from now.
  static void SendMessage(int id, int timeDelay);
  /// The service start: cancels every reminder and schedules one per part of `TimeLocalNoti`, each
  /// with a random message; parts that are not whole hours from 0 up are skipped with a log line.
  static void Reschedule();
  /// The generator of identifiers and message choices (apart from the game's, so play stays repeatable).
  static Rng& Generator();
  /// The schedule as lines for the command line, relative to `now`.
  static std::string Describe(double now);
};

}  // namespace hq
