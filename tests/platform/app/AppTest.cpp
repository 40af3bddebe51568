/*
 * Exercises the process-wide App and Network settings: which addresses may be opened and how they
 * are launched, the quit flag, the frame rate target, background changes and the reachability
 * rule. These settings outlive a single test, so the fixture switches log capture on before each
 * one and puts the settings back afterwards. The opening tests judge App::openUrl by its result
 * together with the captured log lines. Two of them leave the default opener in place and steer it
 * through PATH.
 */
#include "platform/app/App.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/app/Log.h"
#include "platform/app/Paths.h"

namespace fs = std::filesystem;

namespace hq {
namespace {

// Capture starts empty for each test, so tests can assert exact line counts and positions. Echo is
// off during the test to keep expected warnings out of the test output.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clearCaptured();
    Log::setCapture(true);
  }
  void TearDown() override {
    // The opener and the listener may hold references to a finished test's locals, so both are
    // dropped first. Only then is the background state reset, since that change would otherwise
    // call the listener.
    App::setUrlOpener({});
    App::setBackgroundListener({});
    App::notifyBackground(false);
    App::clearQuit();
    // Zero selects the default rate, as -1 does in the frame rate test.
    App::setTargetFrameRate(0);
    Network::setReachableOverride(std::nullopt);
    Log::setCapture(false);
    Log::clearCaptured();
    Log::setEcho(true);
  }
};

TEST_F(AppTest, IdentifierIsFixed) { EXPECT_EQ(App::kIdentifier, "com.brastow.hopquill"); }

TEST_F(AppTest, OnlyWebAndStoreAddressesAreOpenable) {
  struct Case {
    std::string url;
    bool ok;
  };
  // Schemes match in any letter case, and something must follow the prefix. Shell characters are
  // accepted, while spaces, control bytes, DEL and non-ASCII bytes are refused anywhere. The NUL
  // case passes its length, 20 address characters plus the NUL makes 21, because a plain literal
  // would end at the NUL and test an ordinary address.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.brastow.hopquill", true},
      {"https://x.org/a?b=1&c=$(id>x);d|e`f`'g'", true},
      {"", false},
      {"https://", false},
      {"market:", false},
      {"http:/example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 21), false},
      {"https://example.com/\x7f", false},
      {"https://ex\xc3\xa4mple.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(App::isOpenableUrl(c.url), c.ok) << c.url;
}

TEST_F(AppTest, OpenUrlPassesAcceptedAddressesVerbatimAndRefusesOthers) {
  std::vector<std::string> opened;
  bool launchResult = true;
  // The opener stands in for the launch, recording what reaches it and returning launchResult,
  // which the test flips later through the captured reference.
  App::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return launchResult;
  });
  EXPECT_TRUE(App::openUrl("market://details?id=com.brastow.hopquill"));
  EXPECT_FALSE(App::openUrl("file:///etc/passwd"));
  EXPECT_FALSE(App::openUrl("https://a.b/\x01"));
  launchResult = false;
  EXPECT_FALSE(App::openUrl("https://a.b/c"));
  // Only the two accepted addresses reach the opener. The second is there although its launch
  // failed, because the check comes before the call.
  ASSERT_EQ(opened, (std::vector<std::string>{"market://details?id=com.brastow.hopquill", "https://a.b/c"}));

  const auto lines = Log::captured();
  // Four calls give four lines: the address is logged before the opener runs, and a false result
  // from this opener adds no line of its own.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "Opening address: market://details?id=com.brastow.hopquill");
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[1].text, "Refused to open address: file:///etc/passwd");
  // The control byte is logged as the four visible characters \x01, so a refused address can't put
  // raw control bytes into the log.
  EXPECT_EQ(lines[2].text, "Refused to open address: https://a.b/\\x01");
  EXPECT_EQ(lines[3].text, "Opening address: https://a.b/c");
}

// A stand-in xdg-open on PATH proves the address arrives as one argument, untouched by any shell.
TEST_F(AppTest, DefaultOpenerStartsXdgOpenWithoutShellAndReapsIt) {
  // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/hq-open-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl;
  const fs::path out = dir / "args.txt";
  {
    // The inner block closes the stream, so the script is fully written and no longer open for
    // writing when it is executed.
    std::ofstream script(dir / "xdg-open");
    // The script records its argument count and first argument, then renames the finished file
    // into place. The polling loop below therefore can't read a half-written args.txt.
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
           << (dir / "args.tmp").string() << "\" \"" << out.string() << "\"\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const char* oldPath = getenv("PATH");
  // Copied at once, because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = oldPath ? oldPath : "";
  setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);
  const fs::path oldCwd = fs::current_path();
  // Had a shell interpreted the address, its redirections would create the pwned files relative to
  // the working directory, which is where the checks below look.
  fs::current_path(dir);

  const std::string url = "https://x.org/a?b=1&c=$(id>pwned);d|e`id>pwned2`&f=;id>pwned3";
  EXPECT_TRUE(App::openUrl(url));

  std::optional<std::string> args;
  // Waits up to 1000 * 10 ms, about ten seconds, for the script, which runs on after openUrl has
  // returned.
  for (int i = 0; i < 1000 && !args; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    args = Paths::readFile(out.string());
  }
  int running = 1;
  // The output file can appear just before the script exits, so reaping is repeated until no
  // launched process is left running.
  for (int i = 0; i < 1000 && running > 0; ++i) {
    running = App::reapLaunched();
    if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // PATH and the working directory are restored before the first ASSERT, which would leave the
  // function on failure.
  setenv("PATH", savedPath.c_str(), 1);
  fs::current_path(oldCwd);
  ASSERT_TRUE(args.has_value());
  EXPECT_EQ(*args, "1|" + url);
  EXPECT_EQ(running, 0);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists(dir / "pwned2"));
  EXPECT_FALSE(fs::exists(dir / "pwned3"));
  fs::remove_all(dir);
}

TEST_F(AppTest, MissingXdgOpenFailsAndIsLogged) {
  char tmpl[] = "/tmp/hq-noopen-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const char* oldPath = getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  // PATH holds just this empty folder, so no xdg-open can be found.
  setenv("PATH", tmpl, 1);
  const bool ok = App::openUrl("https://example.com");
  setenv("PATH", savedPath.c_str(), 1);
  rmdir(tmpl);
  EXPECT_FALSE(ok);
  const auto lines = Log::captured();
  // The first line is the usual opening message; the failed start adds the warning.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  // rfind with position 0 matches only at the start, making this a prefix check.
  EXPECT_EQ(lines[1].text.rfind("Could not start xdg-open", 0), 0u) << lines[1].text;
}

TEST_F(AppTest, QuitFlag) {
  EXPECT_FALSE(App::quitRequested());
  App::requestQuit();
  EXPECT_TRUE(App::quitRequested());
  App::clearQuit();
  EXPECT_FALSE(App::quitRequested());
}

TEST_F(AppTest, TargetFrameRateDefaultsTo60) {
  EXPECT_EQ(App::targetFrameRate(), 60);
  App::setTargetFrameRate(30);
  EXPECT_EQ(App::targetFrameRate(), 30);
  App::setTargetFrameRate(-1);
  EXPECT_EQ(App::targetFrameRate(), 60);
}

TEST_F(AppTest, BackgroundListenerHearsChangesOnly) {
  std::vector<bool> heard;
  App::setBackgroundListener([&](bool paused) { heard.push_back(paused); });
  App::notifyBackground(true);
  App::notifyBackground(true);
  EXPECT_TRUE(App::inBackground());
  App::notifyBackground(false);
  App::notifyBackground(false);
  App::setBackgroundListener({});
  App::notifyBackground(true);
  // Four notifications make two changes, so the repeats are silent. The last one comes after the
  // listener was removed and leaves no trace here.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(AppTest, ReachabilityOverride) {
  Network::setReachableOverride(true);
  EXPECT_TRUE(Network::isReachable());
  Network::setReachableOverride(false);
  EXPECT_FALSE(Network::isReachable());
}

// An entry counts when it has an IPv4 or IPv6 address, is both up and running, and is not
// loopback. A null address must be tolerated, since getifaddrs can report interfaces without one.
TEST_F(AppTest, InterfaceRule) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  sockaddr packet{};
  packet.sa_family = AF_PACKET;
  struct Case {
    sockaddr* addr;
    unsigned flags;
    bool usable;
  };
  const unsigned upRunning = IFF_UP | IFF_RUNNING;
  const Case cases[] = {
      {reinterpret_cast<sockaddr*>(&v4), upRunning, true},
      {reinterpret_cast<sockaddr*>(&v6), upRunning, true},
      {reinterpret_cast<sockaddr*>(&v4), upRunning | IFF_LOOPBACK, false},
      {reinterpret_cast<sockaddr*>(&v4), IFF_UP, false},
      {reinterpret_cast<sockaddr*>(&v4), IFF_RUNNING, false},
      {&packet, upRunning, false},
      {nullptr, upRunning, false},
  };
  char name[] = "if0";
  for (const Case& c : cases) {
    // Zero initialisation leaves ifa_next null, which makes this a list of one entry.
    ifaddrs one{};
    one.ifa_name = name;
    one.ifa_flags = c.flags;
    one.ifa_addr = c.addr;
    EXPECT_EQ(Network::hasUsableInterface(&one), c.usable) << "flags " << c.flags;
    // Behind a loopback entry the answer is the same.
    ifaddrs lo{};
    lo.ifa_name = name;
    lo.ifa_flags = upRunning | IFF_LOOPBACK;
    lo.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
    lo.ifa_next = &one;
    EXPECT_EQ(Network::hasUsableInterface(&lo), c.usable);
  }
  EXPECT_FALSE(Network::hasUsableInterface(nullptr));
}

}  // namespace
}  // namespace hq
