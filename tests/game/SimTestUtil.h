#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Fixtures.h"
#include "platform/app/Json.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "sim/SimRunner.h"

namespace hq::test {

/// A scratch folder removed when the test ends.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("hq-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name, const std::string& text) const {
    const auto p = path_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::string path() const { return path_.string(); }
  std::string sub(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/// How many times the effect of this clip name has started in the silent audio, or -1 without it.
inline int effectsStarted(std::string_view name) {
  const auto* silent = dynamic_cast<const SilentAudio*>(&Audio::get());
  if (!silent) return -1;
  return static_cast<int>(std::count_if(silent->log().begin(), silent->log().end(), [&](const SoundRecord& r) {
    return r.kind == SoundRecord::Kind::Effect && r.name == name;
  }));
}

/// Parses a command's stdout, failing the test when it is not one JSON object.
inline Json parsed(const sim::Outcome& o) {
  EXPECT_EQ(o.exitCode, 0) << o.err;
  std::string err;
  auto j = parseJson(o.out, &err);
  EXPECT_TRUE(j.has_value()) << err << "\n" << o.out;
  return j ? *j : Json::object();
}

/// Runs `map` headless for `seconds`, with the scripted keys of `input` when it is not empty and the
/// `--set` values of `sets`, and returns its final state.
inline Json simulate(const TempDir& dir, const std::string& map, const std::string& input, double seconds,
                     std::vector<std::string> sets = {}) {
  sim::SimOptions o;
  o.mapFile = dir.file("map.tmx", map);
  if (!input.empty()) o.inputFile = dir.file("input.txt", input);
  o.seconds = seconds;
  o.sets = std::move(sets);
  return parsed(sim::runSim(o));
}

}  // namespace hq::test
