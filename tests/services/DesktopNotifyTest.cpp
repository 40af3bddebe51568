/*
 * Checks Desktop::notifyNow first with no session bus and then against a private one. For the
 * second case, dbus-daemon and dbus-monitor run as child processes whose output goes to files, and
 * the test polls those files to learn when each is ready and what went over the bus. BusEnv clears
 * the bus variables for the length of a test, so the request does not reach the desktop of whoever
 * runs it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../game/ProgramRun.h"
#include "platform/app/Desktop.h"

namespace hq {
namespace {

using hq::test::slurp;

// Keeps the test's session bus environment and puts it back.
class BusEnv {
 public:
  BusEnv() {
    for (const char* n : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"})
      if (const char* v = std::getenv(n)) saved_.emplace_back(n, v);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv("XDG_RUNTIME_DIR");
  }
  // A variable that was unset before has no entry in saved_, so an address set by the test has to
  // be removed first. The loop then brings back only what existed.
  ~BusEnv() {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    for (const auto& [n, v] : saved_) ::setenv(n.c_str(), v.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

pid_t spawn(const std::vector<std::string>& argv, const std::string& out) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Redirected before the exec, so the program inherits the file as its standard output.
    std::freopen(out.c_str(), "w", stdout);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

void end(pid_t pid) {
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

// Rereads the whole file up to 300 times with 10 ms pauses, so it gives up after about three
// seconds.
bool waitFor(const std::string& path, const std::string& text) {
  for (int i = 0; i < 300; ++i) {
    if (slurp(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(DesktopNotify, WithoutASessionBusItSaysSo) {
  BusEnv env;
  std::string error;
  EXPECT_FALSE(Desktop::notifyNow("t", "b", &error));
  EXPECT_EQ(error, "no session bus");
}

// A private bus with a listener on it: the bubble request reaches the bus with its title and text,
// and with no notification service running the call fails with the bus's reason.
TEST(DesktopNotify, AsksTheSessionBusForABubble) {
  BusEnv env;
  const std::string dir = ::testing::TempDir() + "hq-bus-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const pid_t bus = spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, dir + "/address");
  ASSERT_TRUE(waitFor(dir + "/address", "unix:"));
  std::string address = slurp(dir + "/address");
  // The address line ends in a newline, which must not become part of the monitor's argument or
  // the variable.
  address = address.substr(0, address.find('\n'));
  const pid_t monitor =
      spawn({"dbus-monitor", "--address", address, "interface='org.freedesktop.Notifications'"}, dir + "/seen");
  // This name shows the monitor is connected; a request sent sooner could pass unseen.
  ASSERT_TRUE(waitFor(dir + "/seen", "NameAcquired"));
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  std::string error;
  EXPECT_FALSE(Desktop::notifyNow("Reminder title", "Reminder body", &error));
  EXPECT_NE(error.find("org.freedesktop.Notifications"), std::string::npos) << error;
  // The monitor writes on its own time, so the file is polled. The body follows the title in the
  // request, so the title is there too.
  EXPECT_TRUE(waitFor(dir + "/seen", "Reminder body"));
  EXPECT_NE(slurp(dir + "/seen").find("member=Notify"), std::string::npos);
  const std::string seen = slurp(dir + "/seen");
  EXPECT_NE(seen.find("string \"Reminder title\""), std::string::npos) << seen;
  EXPECT_NE(seen.find("string \"Reminder body\""), std::string::npos) << seen;
  end(monitor);
  end(bus);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hq
