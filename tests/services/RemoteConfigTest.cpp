/*
 * Checks the way of a remote configuration from the fetch to the settings. RemoteConfigService
 * gets a JSON object from an address, and RemoteConfigController::Update then copies the values
 * into DataManager. Waiting for the fetch changes no setting, so tests that drive the steps
 * themselves wait first and call Update after. The failure tests begin with a good fetch, so that
 * kept values can be told from defaults. Cases that share one test are parted by restart().
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "ServiceFixture.h"
#include "platform/app/Json.h"
#include "settings/DataManager.h"
#include "sim/SimRunner.h"

namespace hq::test {
namespace {

using RemoteConfig = ServiceTest;

// Every row of the remote table, with a remote value unlike its default and the setting it reaches.
struct Row {
  const char* key;
  Json remote;
  // Read after the copy and compared as JSON with the value sent, so one loop can check numbers
  // and texts alike.
  std::function<Json()> setting;
};

const std::vector<Row>& rows() {
  // Switches read as true or false are turned into 1 or 0 to match the numbers sent. The fractions
  // 12.5, 0.25 and 0.5 have exact binary forms, so plain equality holds for float settings too.
  static const std::vector<Row> r = {
      {"max_revive", 5, [] { return Json(DataManager::MaxRevive()); }},
      {"type_boost", 2, [] { return Json(DataManager::TypeBoost()); }},
      {"load_video", 0, [] { return Json(DataManager::LoadVideo()); }},
      {"level_show_ad", 4, [] { return Json(DataManager::LevelShowAd()); }},
      {"show_ad_quit", 1, [] { return Json(DataManager::ShowAdQuit() ? 1 : 0); }},
      {"show_ad_bonus", 1, [] { return Json(DataManager::ShowAdBonus() ? 1 : 0); }},
      {"time_noti", "12:36", [] { return Json(DataManager::TimeLocalNoti()); }},
      {"EventID", 9, [] { return Json(DataManager::EventID()); }},
      {"Version_force_install", 3, [] { return Json(DataManager::VersionForceUpdate()); }},
      {"Link_Install", "https://example.invalid/get", [] { return Json(DataManager::LinkUpdate()); }},
      {"DelayFullBanner", 12.5, [] { return Json(DataManager::DelayFullBanner()); }},
      {"ShowBannerAdIngame", 0, [] { return Json(DataManager::ShowBannerIngame()); }},
      {"PercentShowStart", 0.25, [] { return Json(DataManager::PercentShowStart()); }},
      {"PercentShowCross", 0.5, [] { return Json(DataManager::PercentShowCross()); }},
      {"ShowCross", 1, [] { return Json(DataManager::ShowCross()); }},
      {"TestMap", 0, [] { return Json(DataManager::TestMap()); }},
      {"ShowBonus", 1, [] { return Json(DataManager::ShowBonus()); }},
      {"TypeShowFullBanner", 1, [] { return Json(DataManager::TypeShowFullBanner()); }},
  };
  return r;
}

Json fullConfig() {
  Json c = Json::object();
  for (const Row& r : rows()) c[r.key] = r.remote;
  return c;
}

TEST_F(RemoteConfig, EveryRemoteValueReachesItsSetting) {
  LoopbackServer server;
  Json c = fullConfig();
  // The promotion list travels as a text that holds JSON, not as an array. The unknown key after
  // it must do no harm to the others.
  c["AppPromotion"] = "[]";
  c["unknown_key"] = 42;
  server.set("/c", {200, c.dump()});
  startAndCopy(server.url("/c"));
  for (const Row& r : rows()) EXPECT_EQ(r.setting(), r.remote) << r.key;
  EXPECT_EQ(DataManager::AppPromotionData(), "[]");
  // The completion, the activation, the promotion list and the end of the copy, in that order.
  const auto lines = logText();
  // Gives the first position of a line, or the number of lines if it is missing. A missing line
  // therefore fails the comparison with the one after it, and the last check catches a missing
  // final line.
  auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
  EXPECT_LT(at("<color=green>Fetch Completed</color>"), at("Active"));
  EXPECT_LT(at("Active"), at("[]"));
  EXPECT_LT(at("[]"), at("Completed Fetch Data"));
  EXPECT_LT(at("Completed Fetch Data"), static_cast<long>(lines.size()));
}

TEST_F(RemoteConfig, NumbersWrittenAsTextAreRead) {
  LoopbackServer server;
  // A whole number and a fraction, both in quotes: "6" must arrive as 6 and "2.5" as 2.5.
  server.set("/c", {200, R"({"level_show_ad":"6","DelayFullBanner":"2.5"})"});
  startAndCopy(server.url("/c"));
  EXPECT_EQ(DataManager::LevelShowAd(), 6);
  EXPECT_FLOAT_EQ(DataManager::DelayFullBanner(), 2.5f);
}

TEST_F(RemoteConfig, FreshInstallIsOfflineAndGetsTheRemoteDefaults) {
  // With no address there is no fetch, yet the copy still runs and brings the remote defaults into
  // the settings.
  startAndCopy("");
  // Nothing was fetched, so nothing is said.
  EXPECT_EQ(logText(), std::vector<std::string>{});
  EXPECT_EQ(DataManager::LevelShowAd(), 2);
  EXPECT_FLOAT_EQ(DataManager::DelayFullBanner(), 5);
  EXPECT_EQ(DataManager::TimeLocalNoti(), "24:72:120");
  // The store's own default is 0; after the first copy the remote default applies.
  EXPECT_FLOAT_EQ(DataManager::PercentShowStart(), 0.75f);
  EXPECT_FLOAT_EQ(DataManager::PercentShowCross(), 0.75f);
  EXPECT_EQ(DataManager::LinkUpdate(), "market://details?id=com.brastow.hopquill");
}

TEST_F(RemoteConfig, AddressComesFromTheSettingWhenNoOptionGiven) {
  LoopbackServer server;
  server.set("/c", {200, R"({"level_show_ad":8})"});
  // The empty address given to the start below leaves this stored one to be used.
  DataManager::SetRemoteConfigUrl(server.url("/c"));
  startAndCopy("");
  EXPECT_EQ(DataManager::LevelShowAd(), 8);
}

// Each bad answer keeps the values of the earlier good fetch and says why.
TEST_F(RemoteConfig, BadAnswersKeepThePreviousValues) {
  struct Case {
    const char* name;
    LoopbackServer::Answer answer;
    const char* why;
  };
  // The slow answer takes 3 s against the 300 ms allowed below. The huge one carries 2097152
  // characters, twice the limit, and would be valid JSON if it were let through.
  const std::vector<Case> cases = {
      {"slow", {200, R"({"level_show_ad":1})", 3.0}, "no answer within 300 ms"},
      {"broken", {500, "oops"}, "HTTP status 500"},
      {"not json", {200, "<html>hello</html>"}, "the answer is not JSON"},
      {"not an object", {200, "[1,2]"}, "the answer is not a JSON object"},
      {"huge", {200, "{\"a\":\"" + std::string(2u << 20, 'x') + "\"}"}, "answer larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server;
    server.set("/good", {200, R"({"level_show_ad":7,"time_noti":"5:6"})"});
    server.set("/bad", c.answer);
    startAndCopy(server.url("/good"));
    // 7 is neither the default 2 nor the 1 in the slow answer, so finding it later proves the
    // value was kept.
    ASSERT_EQ(DataManager::LevelShowAd(), 7);
    // The good answer is only moments old and would be reused for the same address; another
    // address makes a new request go out.
    RemoteConfigService::Instance().setAddress(server.url("/bad"));
    RemoteConfigService::Instance().setTimeoutMs(300);
    RemoteConfigController::FetchData();
    ASSERT_TRUE(RemoteConfigService::Instance().waitForFetch(10));
    // The copy completes after a failed fetch as well, using the values already active.
    ASSERT_TRUE(RemoteConfigController::Update());
    EXPECT_EQ(DataManager::LevelShowAd(), 7);
    EXPECT_EQ(DataManager::TimeLocalNoti(), "5:6");
    EXPECT_TRUE(logged(std::string("Remote configuration not fetched: ") + c.why))
        << ::testing::PrintToString(logText());
    restart();
  }
}

// A port nothing listens on: taken from the system, then let go.
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // Port 0 was asked for, so the number chosen has to be read back while the socket is still open.
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// Every way a fetch can go wrong ends within the game's own bound of a fetch (4 s), says why, and keeps
// the values of the earlier good fetch.
TEST_F(RemoteConfig, EveryFailedFetchEndsWithinItsBoundAndKeepsTheValues) {
  // The wait below allows 6 s and the time check 5 s, so a fetch that overruns a little fails on
  // its time and a stuck one fails on the wait.
  constexpr double kBoundSeconds = 4;
  struct Case {
    const char* name;
    LoopbackServer::Answer answer;
    std::string head;  // sent as it stands when set
    const char* why;
  };
  // A thousand arrays opened and none closed, which must end as an ordinary parse failure.
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "[";
  // Left open after "Location: " so that each case can add its own target and the blank line that
  // ends the head.
  const std::string redirect = "HTTP/1.1 302 X\r\nContent-Length: 0\r\nConnection: close\r\nLocation: ";
  // The short answer promises 500 bytes and sends 18 before the connection closes. The second
  // redirect names the path it came from, so it would go round for ever without a limit on how
  // many are followed.
  const std::vector<Case> cases = {
      {"nothing listening", {}, "", "127.0.0.1 port"},
      {"never answers", {200, "{}", 30.0}, "", "no answer within 4000 ms"},
      {"answer cut short",
       {0, R"({"level_show_ad":1)", 0},
       "HTTP/1.1 200 X\r\nContent-Length: 500\r\n\r\n",
       "transfer closed"},
      {"redirect to a file", {}, redirect + "file:///etc/passwd\r\n\r\n", "Protocol \"file\" not supported"},
      {"redirect to itself", {}, redirect + "/bad\r\n\r\n", "Maximum (3) redirects followed"},
      {"empty answer", {200, ""}, "", "the answer is not JSON"},
      {"nested too deep", {200, deep}, "", "the answer is not JSON"},
      {"not found", {404, "{}"}, "", "HTTP status 404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server;
    server.set("/good", {200, R"({"level_show_ad":7,"time_noti":"5:6"})"});
    if (c.head.empty())
      server.set("/bad", c.answer);
    else
      server.setRaw("/bad", c.head, c.answer.body);
    startAndCopy(server.url("/good"));
    ASSERT_EQ(DataManager::LevelShowAd(), 7);
    RemoteConfigService& s = RemoteConfigService::Instance();
    const bool unreachable = std::string(c.name) == "nothing listening";
    // The first case needs an address with no server behind it, so its entry on the loopback
    // server goes unused.
    s.setAddress(unreachable ? "http://127.0.0.1:" + std::to_string(closedPort()) + "/c" : server.url("/bad"));
    const auto started = std::chrono::steady_clock::now();
    RemoteConfigController::FetchData();
    ASSERT_TRUE(s.waitForFetch(kBoundSeconds + 2));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(took, kBoundSeconds + 1);
    EXPECT_EQ(s.lastFetchStatus(), FetchStatus::Failure);
    // Only part of the reason is compared, since the full text can hold details that change from
    // run to run, such as the port.
    EXPECT_NE(s.lastFetchError().find(c.why), std::string::npos) << s.lastFetchError();
    EXPECT_TRUE(logged("Remote configuration not fetched: " + s.lastFetchError()));
    ASSERT_TRUE(RemoteConfigController::Update());
    EXPECT_EQ(DataManager::LevelShowAd(), 7);
    EXPECT_EQ(DataManager::TimeLocalNoti(), "5:6");
    restart();
  }
}

// The activated values outlive the process, so a later run that cannot fetch keeps them.
TEST_F(RemoteConfig, ALaterRunThatCannotFetchKeepsTheLastActivatedValues) {
  // The same file is handed to each start in this test, and it is what carries the values across
  // restart().
  const std::string kept = Paths::dataFile("remote.json");
  // Does the start by hand because the file for the kept values has to be set in the options. A
  // failed ASSERT in here leaves only this lambda, not the whole test.
  auto start = [&](const std::string& url) {
    ServiceOptions o;
    o.configUrl = url;
    o.remoteValuesFile = kept;
    Context::Configure(o);
    Context::Init();
    ASSERT_TRUE(RemoteConfigService::Instance().waitForFetch(10));
    ASSERT_TRUE(RemoteConfigController::Update());
  };
  {
    // The server lives only for this block, so nothing of it is left to answer the later starts.
    LoopbackServer server;
    server.set("/c", {200, R"({"level_show_ad":7,"time_noti":"5:6"})"});
    start(server.url("/c"));
  }
  restart();
  DataManager::SetLevelShowAd(3);  // anything the copy must overwrite
  const std::string gone = "http://127.0.0.1:" + std::to_string(closedPort()) + "/c";
  start(gone);
  // The store held 3 and the fetch failed, so 7 can only come from the kept file.
  EXPECT_EQ(DataManager::LevelShowAd(), 7);
  EXPECT_EQ(DataManager::TimeLocalNoti(), "5:6");

  // A kept file that is not a JSON object is ignored with a word; the defaults apply.
  for (const char* text : {"{\"level_show_ad\":", "[7]", ""}) {
    SCOPED_TRACE(text);
    restart();
    std::ofstream(kept, std::ios::trunc) << text;
    start(gone);
    // With the file ignored and no answer from the address, the copy brings in the remote default
    // of 2.
    EXPECT_EQ(DataManager::LevelShowAd(), 2);
    EXPECT_TRUE(logged("Remote values of the last run ignored: " + kept));
  }
}

TEST_F(RemoteConfig, ValueOfTheWrongTypeKeepsItsSetting) {
  LoopbackServer server;
  server.set("/c1", {200, R"({"level_show_ad":7,"time_noti":"5:6","DelayFullBanner":3})"});
  // Quoted numbers are accepted elsewhere, but "lots" is no number, and the number 12 is not
  // turned into a text. ShowCross is the one good value, there to show that bad neighbours do not
  // stop the rest of the copy.
  server.set("/c2", {200, R"({"level_show_ad":"lots","time_noti":12,"DelayFullBanner":{},"ShowCross":1,
                             "AppPromotion":true})"});
  startAndCopy(server.url("/c1"));
  // Set after the first copy, so the second copy is the one that has to leave it alone.
  DataManager::SetAppPromotionData("[{\"kept\":1}]");
  RemoteConfigService::Instance().setAddress(server.url("/c2"));
  RemoteConfigController::FetchData();
  ASSERT_TRUE(RemoteConfigService::Instance().waitForFetch(10));
  ASSERT_TRUE(RemoteConfigController::Update());
  EXPECT_EQ(DataManager::LevelShowAd(), 7);
  EXPECT_EQ(DataManager::TimeLocalNoti(), "5:6");
  EXPECT_FLOAT_EQ(DataManager::DelayFullBanner(), 3);
  EXPECT_EQ(DataManager::ShowCross(), 1);
  EXPECT_EQ(DataManager::AppPromotionData(), "[{\"kept\":1}]");
  EXPECT_TRUE(logged("Remote value \"level_show_ad\" is not a whole number: the setting keeps its value"));
  EXPECT_TRUE(logged("Remote value \"time_noti\" is not a text"));
  EXPECT_TRUE(logged("Remote value \"DelayFullBanner\" is not a number"));
  EXPECT_TRUE(logged("Remote value \"AppPromotion\" is not a text"));
}

TEST_F(RemoteConfig, EmptyPromotionLeavesTheStoredListAlone) {
  LoopbackServer server;
  // An empty text counts as no list sent, not as an order to clear the stored one.
  server.set("/c", {200, R"({"AppPromotion":""})"});
  DataManager::SetAppPromotionData("[]");
  startAndCopy(server.url("/c"));
  EXPECT_EQ(DataManager::AppPromotionData(), "[]");
}

TEST_F(RemoteConfig, AGoodFetchIsReusedForAMinute) {
  LoopbackServer server;
  server.set("/c", {200, R"({"level_show_ad":7})"});
  startAndCopy(server.url("/c"));
  // Had the address been asked again, the hits would be 2 and the level 9.
  server.set("/c", {200, R"({"level_show_ad":9})"});
  RemoteConfigController::FetchData();
  ASSERT_TRUE(RemoteConfigService::Instance().waitForFetch(10));
  ASSERT_TRUE(RemoteConfigController::Update());
  EXPECT_EQ(server.hits("/c"), 1);
  EXPECT_EQ(DataManager::LevelShowAd(), 7);
}

TEST_F(RemoteConfig, StartingTwiceStartsOnce) {
  LoopbackServer server;
  server.set("/c", {200, R"({"level_show_ad":7})"});
  startAndCopy(server.url("/c"));
  // A second start must leave no copy waiting and send no second request.
  Context::Init();
  EXPECT_FALSE(RemoteConfigController::Pending());
  EXPECT_EQ(server.hits("/c"), 1);
}

// The copy waits for the main thread's frame; it never happens inside the start.
TEST_F(RemoteConfig, StartDoesNotWaitForASlowAddress) {
  LoopbackServer server;
  // The one-second delay keeps the fetch under way while the checks after Init run.
  server.set("/c", {200, R"({"level_show_ad":7})", 1.0});
  ServiceOptions o;
  o.configUrl = server.url("/c");
  Context::Configure(o);
  Context::Init();
  EXPECT_TRUE(RemoteConfigController::Pending());
  // Update does not block: it returns false while the fetch is still out, and the setting stays at
  // 2 until a later call does the copy.
  EXPECT_FALSE(RemoteConfigController::Update());
  EXPECT_EQ(DataManager::LevelShowAd(), 2);
  ASSERT_TRUE(RemoteConfigService::Instance().waitForFetch(10));
  EXPECT_TRUE(RemoteConfigController::Update());
  EXPECT_EQ(DataManager::LevelShowAd(), 7);
}

TEST_F(RemoteConfig, EndingDuringASlowFetchStopsIt) {
  LoopbackServer server;
  // Half a minute is far longer than the test should last, so the fetch has to be broken off by
  // Shutdown, not run to its end.
  server.set("/c", {200, R"({"level_show_ad":7})", 30.0});
  ServiceOptions o;
  o.configUrl = server.url("/c");
  Context::Configure(o);
  Context::Init();
  Context::Shutdown();
  EXPECT_TRUE(logged("Remote configuration not fetched: stopped"));
  // The ending fetch reports to its own service and brings no new one to life.
  EXPECT_FALSE(RemoteConfigService::HasInstance());
  EXPECT_FALSE(Context::IsInit);
}

TEST_F(RemoteConfig, SimFetchesWithConfigUrlAndWait) {
  LoopbackServer server;
  server.set("/c", {200, R"({"level_show_ad":6,"time_noti":"12:36"})"});
  sim::SimOptions opt;
  opt.level = 1;
  opt.seconds = 0.05;
  opt.configUrl = server.url("/c");
  // Gives the fetch up to ten seconds, since a run of 0.05 s could be over before the answer
  // arrives.
  opt.configWait = 10;
  const sim::Outcome out = sim::runSim(opt);
  // Asserted before the parse, so a failed run shows its error text instead of a JSON exception.
  ASSERT_EQ(out.exitCode, 0) << out.err;
  const Json state = Json::parse(out.out);
  EXPECT_EQ(state["store"]["LevelShowAd"], 6);
  EXPECT_EQ(state["store"]["TimeLocalNoti"], "12:36");
}

}  // namespace
}  // namespace hq::test
