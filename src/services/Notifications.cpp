/*
 * Keeps the reminder schedule as a JSON array under one preference key and fills it from the
 * configured hours. Reschedule() clears the list and sends one message per valid part of the
 * setting through SendMessage() to Schedule(). ShowDue() later takes out the entries whose time
 * has come. No copy of the schedule stays in memory: each operation reads the stored array, and
 * each change writes it back whole. The clock and the way a reminder is shown can be replaced
 * through function-local statics.
 */
#include "services/Notifications.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <random>

#include "platform/app/Desktop.h"
#include "platform/app/Json.h"
#include "platform/app/Log.h"
#include "settings/DataManager.h"
#include "settings/Prefs.h"

namespace hq {

const std::array<std::string_view, 6> MessageManager::message = {
    "Jump over mushrooms and save your GirlFriend ✊ ✊ ✊",
    "Adventure time now!!! \t✋ ✋ ✋",
    "✌ A day with Hopquill. Enjoy it! ✌",
    "Hello my dear ❤. \nLet's play Hopquill now!",
    "Milions people play Hopquill before sleeping. Are you like them?",
    "Only 50% player can pass Level 10 in the first try.\nCan you pass them?",
};

namespace {

constexpr const char* kScheduleKey = "LOCAL_NOTIFICATIONS";
constexpr double kSecondsPerHour = 3600;

std::function<double()>& clock() {
  static std::function<double()> c;
  return c;
}

std::function<void(const LocalNotification&)>& shower() {
  static std::function<void(const LocalNotification&)> s;
  return s;
}

// Four fields are saved. The others, such as the icons and sound, come back from Scheduled() with
// the defaults of LocalNotification, so a changed value there does not survive storing.
Json toJson(const LocalNotification& n) {
  return Json{{"id", n.identifier}, {"due", n.due}, {"title", n.title}, {"message", n.message}};
}

void store(const std::vector<LocalNotification>& list) {
  Json arr = Json::array();
  for (const auto& n : list) arr.push_back(toJson(n));
  // With the `replace` handler, invalid UTF-8 in a text becomes a replacement character; the
  // default handler would throw.
  Prefs::store().setString(kScheduleKey, arr.dump(-1, ' ', false, Json::error_handler_t::replace));
  Prefs::store().flush();
}

}  // namespace

void LocalNotifications::CancelAll() { store({}); }

void LocalNotifications::Schedule(const LocalNotification& n) {
  std::vector<LocalNotification> list = Scheduled();
  list.push_back(n);
  store(list);
}

std::vector<LocalNotification> LocalNotifications::Scheduled() {
  std::vector<LocalNotification> list;
  std::optional<Json> json = parseJson(Prefs::store().getString(kScheduleKey, "[]"));
  // Text that does not parse, or is not an array, counts as an empty schedule.
  if (!json || !json->is_array()) return list;
  for (const Json& e : *json) {
    // A missing key yields a null Json, which fails the type test, so one check covers both absent
    // and mistyped values. Such an entry is skipped and the rest are kept.
    if (!e.is_object() || !e.value("id", Json()).is_number_integer() || !e.value("due", Json()).is_number() ||
        !e.value("message", Json()).is_string())
      continue;
    LocalNotification n;
    n.identifier = e["id"].get<int>();
    n.due = e["due"].get<double>();
    n.title = e.value("title", std::string());
    n.message = e["message"].get<std::string>();
    list.push_back(n);
  }
  // The stable sort keeps reminders with equal due times in their stored order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
  return list;
}

int LocalNotifications::ShowDue(double now) {
  std::vector<LocalNotification> list = Scheduled();
  auto firstLater = std::partition(list.begin(), list.end(), [now](const auto& n) { return n.due <= now; });
  const int shown = static_cast<int>(firstLater - list.begin());
  // Returning here avoids rewriting and flushing the store on the frequent checks that find
  // nothing due.
  if (shown == 0) return 0;
  for (auto it = list.begin(); it != firstLater; ++it) {
    if (shower())
      shower()(*it);
    else
      Desktop::notify(it->title, it->message);
  }
  list.erase(list.begin(), firstLater);
  store(list);
  return shown;
}

double LocalNotifications::Now() {
  if (clock()) return clock()();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void LocalNotifications::SetClock(std::function<double()> c) { clock() = std::move(c); }
void LocalNotifications::SetShower(std::function<void(const LocalNotification&)> s) { shower() = std::move(s); }

Rng& NotificationController::Generator() {
  static Rng rng(std::random_device{}());
  return rng;
}

void NotificationController::SendMessage(int id, int timeDelay) {
  LocalNotification n;
  n.identifier = Generator().rangeInt(0, std::numeric_limits<int>::max());
  // A delay of 24 gives now + 24 * 3600 = now + 86400 seconds.
  n.due = LocalNotifications::Now() + timeDelay * kSecondsPerHour;
  n.title = Title;
  // `id` has to be 0 to 5; at() throws std::out_of_range for anything else.
  n.message = std::string(MessageManager::message.at(static_cast<size_t>(id)));
  LocalNotifications::Schedule(n);
}

void NotificationController::Reschedule() {
  // Clearing first keeps reminders from piling up over repeated starts.
  LocalNotifications::CancelAll();
  const std::string schedule = DataManager::TimeLocalNoti();
  size_t start = 0;
  // For "24:48" the first pass takes "24" and sets start to 3; the second takes "48" and sets it
  // to 6, past the size of 5, which ends the loop. The `<=` also lets an empty setting or a
  // trailing colon produce an empty part, which is logged and skipped below.
  while (start <= schedule.size()) {
    size_t end = schedule.find(':', start);
    if (end == std::string::npos) end = schedule.size();
    const std::string part = schedule.substr(start, end - start);
    start = end + 1;
    int hours = -1;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), hours);
    // from_chars stops at the first character that does not fit, so comparing `p` with the end
    // rejects "12h". A value too large for int is caught through `ec`.
    if (part.empty() || ec != std::errc() || p != part.data() + part.size() || hours < 0) {
      Log::warning("Reminder skipped: '" + part + "' is not a whole number of hours");
      continue;
    }
    SendMessage(Generator().rangeInt(0, static_cast<int>(MessageManager::message.size())), hours);
  }
}

std::string NotificationController::Describe(double now) {
  const std::vector<LocalNotification> list = LocalNotifications::Scheduled();
  if (list.empty()) return "No reminders scheduled\n";
  std::string out;
  for (const auto& n : list) {
    const auto when = static_cast<std::time_t>(std::llround(n.due));
    std::tm tm{};
    gmtime_r(&when, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M UTC", &tm);
    char hours[32];
    // A reminder due 5400 seconds after `now` prints "in 1.5 h"; an overdue one prints a negative
    // number.
    std::snprintf(hours, sizeof hours, "in %.1f h", (n.due - now) / kSecondsPerHour);
    std::string text = n.message;
    // One reminder per line: the messages' own breaks and tabs print as spaces.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\t' || c == '\r'; }, ' ');
    out += std::string(stamp) + "  " + hours + "  " + text + "\n";
  }
  return out;
}

}  // namespace hq
