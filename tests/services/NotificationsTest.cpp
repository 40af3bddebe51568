/*
 * Checks the reminder schedule: the default set, a remote one, malformed ones, due reminders and
 * the program's reminders command. The in-process tests fix the clock around kNow and compare due
 * times as whole hours ahead. The command test writes a schedule to a store file, lets go of it
 * and reads what the separate program prints.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "ServiceFixture.h"
#include "settings/DataManager.h"
#include "settings/Prefs.h"

namespace hq::test {
namespace {

using Reminders = ServiceTest;

// Due times are in seconds. The order of Scheduled() is kept, so comparing the result also checks
// the order.
std::vector<double> hoursAhead(double now) {
  std::vector<double> out;
  for (const auto& n : LocalNotifications::Scheduled()) out.push_back((n.due - now) / 3600);
  return out;
}

TEST_F(Reminders, AStartSchedulesTheDefaultSetWithTheFixedValues) {
  startAndCopy("");
  EXPECT_EQ(hoursAhead(kNow), (std::vector<double>{24, 72, 120}));
  std::set<std::string> texts(MessageManager::message.begin(), MessageManager::message.end());
  for (const auto& n : LocalNotifications::Scheduled()) {
    EXPECT_EQ(n.title, "🍅 🍅 🍅 Zephyrkin 🍅 🍅 🍅");
    EXPECT_TRUE(texts.count(n.message)) << n.message;
    EXPECT_GE(n.identifier, 0);
  }
}

TEST_F(Reminders, ASecondStartLeavesOneSetCountedFromIt) {
  startAndCopy("");
  restart();
  // Reminders left from the first start would now show as 19, 67 and 115 hours.
  LocalNotifications::SetClock([] { return kNow + 5 * 3600; });
  startAndCopy("");
  EXPECT_EQ(hoursAhead(kNow + 5 * 3600), (std::vector<double>{24, 72, 120}));
}

TEST_F(Reminders, ARemoteScheduleTakesEffectFromTheNextStart) {
  LoopbackServer server;
  server.set("/c", {200, R"({"time_noti":"12:36"})"});
  startAndCopy(server.url("/c"));
  // The first start still holds the default three, although its copy has brought in the new
  // schedule.
  EXPECT_EQ(hoursAhead(kNow).size(), 3u);
  restart();
  startAndCopy(server.url("/c"));
  EXPECT_EQ(hoursAhead(kNow), (std::vector<double>{12, 36}));
}

TEST_F(Reminders, MalformedPartsAreSkippedWithALogLine) {
  struct Case {
    const char* schedule;
    std::vector<double> hours;
    std::vector<std::string> skipped;
  };
  // Parts between colons stand or fall alone: "24:abc:120" keeps 24 and 120 and logs "abc". An
  // empty schedule counts as one empty part.
  const std::vector<Case> cases = {
      {"24:abc:120", {24, 120}, {"abc"}},
      {"24::72", {24, 72}, {""}},
      {"-5:10", {10}, {"-5"}},
      {" 6:1e3:7h", {}, {" 6", "1e3", "7h"}},
      {"", {}, {""}},
      {"99999999999:3", {3}, {"99999999999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schedule);
    // Two cases log the same empty part, so lines of an earlier case must not satisfy a later one.
    Log::clearCaptured();
    DataManager::SetTimeLocalNoti(c.schedule);
    NotificationController::Reschedule();
    EXPECT_EQ(hoursAhead(kNow), c.hours);
    for (const std::string& part : c.skipped)
      EXPECT_TRUE(logged("Reminder skipped: '" + part + "' is not a whole number of hours"));
  }
}

TEST_F(Reminders, ADueReminderShowsOnceWhileTheGameRuns) {
  startAndCopy("");
  // At 80 hours the reminders for 24 and 72 are due and the one for 120 is not, hence two shown
  // and one left.
  LocalNotifications::SetClock([] { return kNow + 80 * 3600; });
  EXPECT_EQ(LocalNotifications::ShowDue(LocalNotifications::Now()), 2);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "🍅 🍅 🍅 Zephyrkin 🍅 🍅 🍅");
  EXPECT_EQ(LocalNotifications::ShowDue(LocalNotifications::Now()), 0);
  EXPECT_EQ(hoursAhead(kNow).size(), 1u);
}

// Reads the pipe to its end before closing it. A command that exits with anything but 0 fails the
// test, but its output is still returned.
std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  EXPECT_EQ(::pclose(p), 0) << cmd;
  return out;
}

TEST_F(Reminders, CommandListsTheScheduleSoonestFirst) {
  const std::string data = (dir_ / "data").string();
  EXPECT_EQ(run(std::string(HQ_BINARY) + " reminders --data-dir " + data + " 2>/dev/null"), "No reminders scheduled\n");
  // Listing alone must not create a store.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "progress.db"));

  std::filesystem::create_directories(dir_ / "data");
  ASSERT_TRUE(Prefs::open((dir_ / "data" / "progress.db").string()));
  // The program measures from the real time, so a schedule counted from kNow would not print as
  // 1.0 and 72.0 hours.
  LocalNotifications::SetClock({});
  // Stored latest first, so the order printed has to come from sorting.
  DataManager::SetTimeLocalNoti("72:1");
  NotificationController::Reschedule();
  Prefs::resetToMemory();
  const std::string out = run(std::string(HQ_BINARY) + " reminders --data-dir " + data + " 2>/dev/null");
  const size_t first = out.find("in 1.0 h");
  const size_t second = out.find("in 72.0 h");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_LT(first, second);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
  EXPECT_NE(out.find(" UTC  "), std::string::npos) << out;
}

}  // namespace
}  // namespace hq::test
