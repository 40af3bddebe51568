/*
 * Covers the three places a log line can go: the capture buffer, the stderr echo and an optional
 * sink. All are static state shared by the whole process, so the fixture starts each test with an
 * empty buffer, capture on and echo off, and undoes that afterwards. The last test writes from
 * several threads at once.
 */
#include "platform/app/Log.h"

#include <gtest/gtest.h>

#include <thread>

namespace hq {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clearCaptured();
    Log::setCapture(true);
    Log::setEcho(false);
  }
  void TearDown() override {
    Log::setCapture(false);
    Log::clearCaptured();
    Log::setEcho(true);
    // A sink may refer to a test's locals, so it must not outlive the test.
    Log::setSink({});
  }
};

TEST_F(LogTest, CapturesLevelsAndExactTextInOrder) {
  Log::info("Final boss killed");
  Log::warning("HandleAdLoaded event received");
  Log::error("  padded  ");
  Log::info("");
  const auto lines = Log::captured();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "Final boss killed");
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[1].text, "HandleAdLoaded event received");
  EXPECT_EQ(lines[2].level, LogLevel::Error);
  EXPECT_EQ(lines[2].text, "  padded  ");
  EXPECT_EQ(lines[3].text, "");
  EXPECT_STREQ(logLevelName(LogLevel::Warning), "warning");
  EXPECT_STREQ(logLevelName(LogLevel::Error), "error");
  EXPECT_STREQ(logLevelName(LogLevel::Info), "info");
}

TEST_F(LogTest, CaptureOffKeepsEarlierLinesAndAddsNone) {
  Log::info("kept");
  Log::setCapture(false);
  Log::info("not kept");
  // Switching capture off stops recording but keeps the buffer; emptying it takes clearCaptured.
  ASSERT_EQ(Log::captured().size(), 1u);
  EXPECT_EQ(Log::captured()[0].text, "kept");
  Log::clearCaptured();
  EXPECT_TRUE(Log::captured().empty());
}

TEST_F(LogTest, EchoWritesPlainLinesToStderrAndCanBeSilenced) {
  Log::setEcho(true);
  ::testing::internal::CaptureStderr();
  Log::info("plain");
  Log::error("bad thing");
  // Info and error both go to stderr, one line each, without a level prefix.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "plain\nbad thing\n");
  Log::setEcho(false);
  ::testing::internal::CaptureStderr();
  Log::warning("quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Echo and capture are independent, so the silenced line is still recorded.
  EXPECT_EQ(Log::captured().back().text, "quiet");
}

TEST_F(LogTest, SinkSeesEveryLineUntilRemoved) {
  std::vector<std::pair<LogLevel, std::string>> seen;
  // The text arrives as a string_view, so it is copied to stay valid after the call.
  Log::setSink([&](LogLevel level, std::string_view text) { seen.emplace_back(level, std::string(text)); });
  Log::warning("one");
  Log::info("two");
  Log::setSink({});
  Log::info("three");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(LogLevel::Warning, std::string("one")));
  EXPECT_EQ(seen[1], std::make_pair(LogLevel::Info, std::string("two")));
}

TEST_F(LogTest, LinesFromManyThreadsAreAllKeptInEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::info(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  // Joining first means the buffer is complete, 4 * 500 = 2000 lines, before it is read.
  for (auto& th : threads) th.join();
  const auto lines = Log::captured();
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  // Threads may interleave freely; only the order within a thread is checked, by the next line
  // number expected from each.
  std::vector<int> nextIndex(kThreads, 0);
  for (const auto& line : lines) {
    const auto colon = line.text.find(':');
    ASSERT_NE(colon, std::string::npos);
    const int t = std::stoi(line.text.substr(0, colon));
    EXPECT_EQ(std::stoi(line.text.substr(colon + 1)), nextIndex[t]++);
  }
}

}  // namespace
}  // namespace hq
