// The services as a player meets them: the real program, started from its menu with `sim --from-menu`,
// fetching its configuration from a server the test starts and stops.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../game/Fixtures.h"
#include "../game/ProgramRun.h"
#include "LoopbackServer.h"
#include "TlsServer.h"
#include "flow/FreeCoins.h"
#include "platform/app/Json.h"
#include "platform/render/Image.h"
#include "session/LevelSession.h"

namespace hq::test {
namespace {

namespace fs = std::filesystem;

// The flag a few steps ahead of the player: a run to the right ends the level in a few seconds.
std::string flagMap() {
  return tmxMap(60,
                layer("physics", floorBox(0, 60)) + layer("player", obj(3, 15)) + layer("finish", obj(20, 3, 1, 13)));
}

// From the title: Play, level 1, its start button, then right until the flag.
// Into level 1 from the title, past its get-ready screen, start it and run right.
const std::string kPlayLevelOne =
    "0.2 down enter\n0.25 up enter\n0.5 click 368 556\n2.5 down enter\n2.55 up enter\n2.7 down right\n9.5 up right\n";

/// A scratch folder with the game's data folder and the only XDG data folders the program sees.
class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("hq-scenario-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "xdg" / "applications");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  std::string data() const { return (dir_ / "data").string(); }

  /// Runs the program with a time limit, the dummy drivers and the scratch XDG folders.
  Ran hopquill(const std::vector<std::string>& args) const {
    const std::string xdg = shellQuote((dir_ / "xdg").string());
    return runProgram(
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + xdg + " XDG_DATA_DIRS=" + xdg + " timeout 30",
        HQ_BINARY, args, dir_);
  }

  /// `sim --from-menu` on the scratch data folder with the services fetching from `url`; its final state.
  Json fromMenu(const std::string& url, const std::string& script, double seconds,
                std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {
        "sim",          "--from-menu", "--data-dir",    data(), "--seconds", std::to_string(seconds),
        "--config-url", url,           "--config-wait", "5"};
    if (!script.empty()) {
      args.emplace_back("--input");
      args.push_back(file("input.txt", script));
    }
    args.insert(args.end(), more.begin(), more.end());
    const Ran r = hopquill(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string why;
    auto j = parseJson(r.out, &why);
    EXPECT_TRUE(j.has_value()) << why << "\n" << r.out << r.err;
    return j ? *j : Json::object();
  }

  static bool logged(const Json& state, const std::string& piece) {
    return std::any_of(state["log"].begin(), state["log"].end(),
                       [&](const Json& l) { return l.get<std::string>().find(piece) != std::string::npos; });
  }
  static bool panelOpen(const Json& state, const std::string& panel) {
    const Json& p = state["menus"]["panels"];
    return std::find(p.begin(), p.end(), Json(panel)) != p.end();
  }

  fs::path dir_;
};

using ServicesScenario = Scenario;

TEST_F(ServicesScenario, FetchedAdRulesDecideWhetherTheLevelEndShowsAnInterstitial) {
  struct Case {
    const char* served;
    int levelShowAd;
    int shown;
  };
  const Case cases[] = {
      {"{}", 2, 0},                                           // the defaults: from level 2 on
      {R"({"level_show_ad":1,"DelayFullBanner":1})", 1, 1},   // level 1 too, 1 s after the start
      {R"({"level_show_ad":1,"DelayFullBanner":60})", 1, 0},  // level 1, but not within a minute of the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.served);
    LoopbackServer server;
    server.set("/c", {200, c.served});
    fs::remove_all(dir_ / "data");
    const Json j = fromMenu(server.url("/c"), kPlayLevelOne, 11.5, {"--map", file("flag.tmx", flagMap())});
    ASSERT_TRUE(j["player"]["levelFinished"].get<bool>()) << "the run reached the flag";
    EXPECT_EQ(j["store"]["LevelShowAd"], c.levelShowAd);
    const Json& ads = j["ads"];
    EXPECT_EQ(ads["interstitialsRequested"], 1) << "the level's end asked";
    EXPECT_EQ(ads["interstitialsShown"], c.shown);
    if (c.shown > 0) {
      EXPECT_EQ(ads["panel"]["kind"], "interstitial");
      // The last interstitial's moment moved from the start of the services to the level's end.
      EXPECT_GT(ads["timeStartAds"].get<double>(), 1.2);
    } else {
      EXPECT_EQ(ads["timeStartAds"].get<double>(), 0);
    }
  }
}

// The prizes of the roulette's frames, as the game lays them out.
std::set<int> roulettePrizes(const std::string& map) {
  SessionOptions o;
  o.maps = {map};
  LevelSession s(o);
  s.loadLevel();
  for (GameObject* g : s.world().objects())
    if (auto* r = g->getComponent<PanelFreeCoinController>()) return {r->amountCoin.begin(), r->amountCoin.end()};
  return {};
}

TEST_F(ServicesScenario, FetchedBonusSwitchOpensTheRouletteWhosePrizeGoesIntoTheStore) {
  const std::string map = file("flag.tmx", flagMap());
  const std::set<int> prizes = roulettePrizes(map);
  ASSERT_FALSE(prizes.empty());
  LoopbackServer server;
  server.set("/bonus", {200, R"({"ShowBonus":1})"});
  server.set("/plain", {200, "{}"});
  // Enter on the offer to triple the prize once it is in: seven prizes in all.
  const std::string script = kPlayLevelOne + "13.5 down enter\n13.55 up enter\n";
  std::set<int> won;
  for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
    SCOPED_TRACE(seed);
    fs::remove_all(dir_ / "data");
    const Json j = fromMenu(server.url("/bonus"), script, 23.5, {"--map", map, "--seed", seed, "--set", "COINS=5"});
    ASSERT_TRUE(panelOpen(j, "BonusGUI"));
    const int gained = j["store"]["COINS"].get<int>() - 5;
    EXPECT_EQ(gained % 7, 0) << gained;
    EXPECT_TRUE(prizes.count(gained / 7)) << gained;
    won.insert(gained / 7);
  }
  EXPECT_GT(won.size(), 1u) << "the pointer stops on different frames";

  fs::remove_all(dir_ / "data");
  const Json plain = fromMenu(server.url("/plain"), kPlayLevelOne, 13.5, {"--map", map, "--set", "COINS=5"});
  EXPECT_FALSE(panelOpen(plain, "BonusGUI")) << "the default leaves the roulette out";
  EXPECT_TRUE(panelOpen(plain, "LevelFinishGUI"));
}

TEST_F(ServicesScenario, TheFreeCoinOfferIsRefusedForNinetySecondsAfterItsVideo) {
  LoopbackServer server;
  server.set("/c", {200, "{}"});
  // The shop, then the offer (its video ends about 6.5 s in), then "Great" on the message.
  const std::string take = "0.3 click 740 158\n1.5 click 726 294\n8 down enter\n8.05 up enter\n";
  struct Case {
    double again;  // when the offer is tapped a second time (0: never)
    int coins;
  };
  const Case cases[] = {{0, 150}, {40, 150}, {95, 150}, {100, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.again);
    fs::remove_all(dir_ / "data");
    const std::string script = take + (c.again > 0 ? std::to_string(c.again) + " click 726 294\n" : "");
    const Json j = fromMenu(server.url("/c"), script, 110, {"--set", "COINS=100"});
    EXPECT_EQ(j["store"]["COINS"], c.coins);
    EXPECT_TRUE(panelOpen(j, "PanelShop"));
  }
}

std::vector<std::string> reminderHours(const std::string& listing) {
  std::vector<std::string> out;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find("  in ");
    out.push_back(at == std::string::npos ? line : line.substr(at + 2, line.find(" h", at + 5) - at));
  }
  return out;
}

TEST_F(ServicesScenario, EachStartReschedulesTheRemindersAndAFetchedScheduleCountsFromTheNext) {
  LoopbackServer server;
  server.set("/c", {200, R"({"time_noti":"12:36"})"});
  auto listed = [&] {
    const Ran r = hopquill({"reminders", "--data-dir", data()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return reminderHours(r.out);
  };
  EXPECT_EQ(listed(), std::vector<std::string>{"No reminders scheduled"});
  fromMenu(server.url("/c"), "", 0.5);
  EXPECT_EQ(listed(), (std::vector<std::string>{"in 24.0 h", "in 72.0 h", "in 120.0 h"}))
      << "the first start uses the stored schedule, the default";
  const Json second = fromMenu(server.url("/c"), "", 0.5);
  EXPECT_EQ(listed(), (std::vector<std::string>{"in 12.0 h", "in 36.0 h"})) << "one set, from the fetched schedule";
  EXPECT_EQ(second["store"]["TimeLocalNoti"], "12:36");
}

TEST_F(ServicesScenario, TheMenuPopupPromotesTheServedApplicationsThatAreNotInstalled) {
  LoopbackServer server;
  const auto png = encodePng(Image(8, 8));
  server.set("/icon.png", {200, std::string(png.begin(), png.end())});
  server.set("/full.png", {200, std::string(png.begin(), png.end())});
  Json list = Json::array();
  for (const auto& [id, name] : {std::pair{"a1", "Pebble Run"}, std::pair{"b2", "Kite Garden"}}) {
    list.push_back({{"id", id},
                    {"name", name},
                    {"package", std::string("com.example.") + id},
                    {"image", server.url("/icon.png")},
                    {"full_image", server.url("/full.png")},
                    {"link", std::string("https://example.com/") + id},
                    {"score", "3"}});
  }
  Json config = {{"ShowCross", 1}, {"PercentShowStart", 1}, {"PercentShowCross", 1}, {"AppPromotion", list.dump()}};
  server.set("/c", {200, config.dump()});
  // Kite Garden is installed here.
  std::ofstream(dir_ / "xdg" / "applications" / "com.example.b2.desktop") << "[Desktop Entry]\n";

  // Not the very first play, whose start never shows the popup.
  const Json j = fromMenu(server.url("/c"), "", 3, {"--set", "FIRST_TIME_PLAY=1", "--downloads-wait", "10"});
  ASSERT_TRUE(panelOpen(j, "PanelPromotion"));
  EXPECT_EQ(j["store"]["APP_PROMOTION_DATA"], list.dump());
  EXPECT_TRUE(logged(j, "file Path :" + (dir_ / "data" / "cache" / "AppsPromotion" / "a1.png").string()));
  EXPECT_FALSE(logged(j, "b2.png")) << "the installed one is never on show";
  // Both icons are cached, the installed one's too; the popup's picture only for the one it showed.
  const fs::path cache = dir_ / "data" / "cache";
  EXPECT_TRUE(fs::exists(cache / "Apps" / "a1.png"));
  EXPECT_TRUE(fs::exists(cache / "Apps" / "b2.png"));
  EXPECT_TRUE(fs::exists(cache / "AppsPromotion" / "a1.png"));
  EXPECT_FALSE(fs::exists(cache / "AppsPromotion" / "b2.png"));
  const std::string events = slurp(dir_ / "data" / "analytics.jsonl");
  EXPECT_NE(events.find("SHOW_POPUPPebble_Run"), std::string::npos) << events;
  EXPECT_EQ(events.find("Kite_Garden"), std::string::npos) << events;
  EXPECT_EQ(server.hits("/full.png"), 1);
}

TEST_F(ServicesScenario, HttpsConfigurationComesOnlyFromATrustedCertificate) {
  const Certificate good = Certificate::make(dir_, "good"), other = Certificate::make(dir_, "other");
  ASSERT_FALSE(good.pem.empty() || other.pem.empty()) << "the openssl tool made no certificate";
  fs::create_directories(dir_ / "www");
  std::ofstream(dir_ / "www" / "c.json") << R"({"level_show_ad":6,"time_noti":"12:36"})";
  TlsServer server(good, dir_ / "www");
  ASSERT_GT(server.port(), 0) << "openssl s_server did not start";
  const std::string url = server.url("/c.json");

  const Json trusted = fromMenu(url, "", 0.2, {"--config-ca", good.pem});
  EXPECT_TRUE(logged(trusted, "Active"));
  EXPECT_EQ(trusted["store"]["LevelShowAd"], 6);

  // The system's certificates, or another private one, do not vouch for this server: the fetch fails and
  // the values of the last good one stand, in a new run too.
  for (const std::vector<std::string>& ca : {std::vector<std::string>{}, {"--config-ca", other.pem}}) {
    SCOPED_TRACE(ca.empty() ? "system certificates" : "another certificate");
    const Json refused = fromMenu(url, "", 0.2, ca);
    EXPECT_TRUE(logged(refused, "Remote configuration not fetched: SSL certificate problem")) << refused["log"].dump();
    EXPECT_FALSE(logged(refused, "Active"));
    EXPECT_EQ(refused["store"]["LevelShowAd"], 6);
    EXPECT_EQ(refused["store"]["TimeLocalNoti"], "12:36");
  }

  // The name checked is the one asked for: this certificate is for 127.0.0.1, not for "localhost".
  const Json otherName =
      fromMenu("https://localhost:" + std::to_string(server.port()) + "/c.json", "", 0.2, {"--config-ca", good.pem});
  EXPECT_TRUE(logged(otherName, "Remote configuration not fetched: SSL: no alternative certificate subject name"))
      << otherName["log"].dump();

  // The stored setting names the certificate as well as the option does.
  std::ofstream(dir_ / "www" / "c.json") << R"({"level_show_ad":7})";
  const Json stored = fromMenu(url, "", 0.2, {"--set", "REMOTE_CONFIG_CA=" + good.pem});
  EXPECT_EQ(stored["store"]["LevelShowAd"], 7);
  EXPECT_EQ(stored["store"]["TimeLocalNoti"], "24:72:120") << "a key the new answer leaves out is back to its default";
}

}  // namespace
}  // namespace hq::test
