#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ServiceFixture.h"
#include "platform/app/Json.h"
#include "services/Analytics.h"

namespace hq::test {
namespace {

using AnalyticsFile = ServiceTest;

TEST_F(AnalyticsFile, EventsAreWholeJsonLines) {
  const std::string file = (dir_ / "events.jsonl").string();
  Analytics::SetFile(file);
  Analytics::LogEvent("show_ad_quit");
  Analytics::LogEvent("SHOW_POPUPName \"quoted\"\nbroken");
  Analytics::SetFile("");
  std::ifstream in(file);
  std::string line;
  std::vector<Json> events;
  while (std::getline(in, line)) events.push_back(Json::parse(line));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "show_ad_quit");
  EXPECT_EQ(events[1]["event"], "SHOW_POPUPName \"quoted\"\nbroken");
  EXPECT_GT(events[0]["time"].get<double>(), 1.6e9);
}

// A child writes events as fast as it can and is killed mid-stream: every line left is whole.
TEST_F(AnalyticsFile, AKilledWriterLeavesNoHalfLine) {
  const std::string file = (dir_ / "events.jsonl").string();
  const std::string name = "ClickFullBannerAd_" + std::string(3000, 'x');
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Analytics::SetFile(file);
    for (;;) Analytics::LogEvent(name);
  }
  // Let it write a good number of lines first.
  for (int i = 0; i < 2000; ++i) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > (1u << 20)) break;
    ::usleep(1000);
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The kill may land inside a write; the next start's first line cuts any torn tail back off.
  Analytics::SetFile(file);
  Analytics::LogEvent(name);
  Analytics::SetFile("");
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    const std::optional<Json> j = parseJson(line);
    ASSERT_TRUE(j.has_value()) << "line " << count;
    EXPECT_EQ((*j)["event"], name);
    ++count;
  }
  EXPECT_GT(count, 10);
}

// What a kill inside a write leaves behind: the start of a line. The next line written cuts it off first.
TEST_F(AnalyticsFile, ATornTailIsCutBeforeTheNextLine) {
  const std::string file = (dir_ / "events.jsonl").string();
  for (const std::string torn : {"{\"event\":\"a\"}\n{\"ev", "{\"ev"}) {
    SCOPED_TRACE(torn);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << torn;
    Analytics::SetFile(file);
    Analytics::LogEvent("b");
    Analytics::SetFile("");
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string kept = torn.size() > 6 ? "{\"event\":\"a\"}\n" : "";
    ASSERT_EQ(all.str().substr(0, kept.size()), kept);
    const std::optional<Json> j = parseJson(all.str().substr(kept.size()));
    ASSERT_TRUE(j.has_value()) << all.str();
    EXPECT_EQ((*j)["event"], "b");
  }
}

TEST_F(AnalyticsFile, AFileThatCannotBeOpenedIsALogLine) {
  Analytics::SetFile((dir_ / "no" / "such" / "folder" / "e.jsonl").string());
  Analytics::LogEvent("show_ad_quit");
  Analytics::SetFile("");
  EXPECT_TRUE(logged("Analytics event not recorded: No such file or directory"));
}

}  // namespace
}  // namespace hq::test
