/*
 * Exports all sounds to a temporary folder and reads the files back byte by byte. The fixture
 * gives each test a folder path of its own, and small readers decode the header fields so that
 * expectWavOf() can compare a whole file with its clip. A second test covers target folders that
 * cannot be created.
 */
#include "content/sound/SoundExport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "content/sound/SoundBank.h"

namespace hq::content {
namespace {

namespace fs = std::filesystem;

class SoundExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("hq_sound_export_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers and does not create the folder: the export has to make it, parents
    // included.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A file that cannot be opened reads as empty and then fails the size check in expectWavOf().
std::vector<unsigned char> readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Least significant byte first, whatever the host's own order: 44 AC 00 00 is 44100. The top byte
// is widened before the shift, since 128 or more shifted by 24 does not fit an int.
std::uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<unsigned char>& b, size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

void expectWavOf(const fs::path& path, const AudioClip& clip) {
  SCOPED_TRACE(path.string());
  const auto b = readAll(path);
  // Must stay an ASSERT: the reads below index the bytes without a bounds check.
  ASSERT_EQ(b.size(), 44 + clip.samples.size() * 2);
  EXPECT_EQ(tag(b, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
  EXPECT_EQ(u32(b, 4), b.size() - 8);
  EXPECT_EQ(tag(b, 8), "WAVE");
  EXPECT_EQ(tag(b, 12), "fmt ");
  EXPECT_EQ(u32(b, 16), 16u);
  EXPECT_EQ(u16(b, 20), 1);  // PCM
  EXPECT_EQ(u16(b, 22), clip.channels);
  EXPECT_EQ(u32(b, 24), 44100u);
  EXPECT_EQ(u32(b, 28), 44100u * 2 * static_cast<unsigned>(clip.channels));
  EXPECT_EQ(u16(b, 32), 2 * clip.channels);
  EXPECT_EQ(u16(b, 34), 16);
  EXPECT_EQ(tag(b, 36), "data");
  EXPECT_EQ(u32(b, 40), clip.samples.size() * 2);
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    // The cast restores the sign: bytes FF FF are 65535 unsigned and -1 as a sample.
    ASSERT_EQ(static_cast<std::int16_t>(u16(b, 44 + 2 * i)), clip.samples[i]) << "sample " << i;
  }
}

TEST_F(SoundExport, WritesEveryEffectAndTrack) {
  std::string error;
  ASSERT_TRUE(writeAllSounds((dir_ / "nested" / "out").string(), &error)) << error;
  const fs::path out = dir_ / "nested" / "out";
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(out)) files += e.is_regular_file() ? 1 : 0;
  // Catches surplus files, which the loops over known names would miss.
  EXPECT_EQ(files, soundNames().size() + musicNames().size());
  for (const std::string& n : soundNames()) expectWavOf(out / (n + ".wav"), *sound(n));
  for (const std::string& n : musicNames()) expectWavOf(out / ("music_" + n + ".wav"), *music(n));
}

TEST_F(SoundExport, ReportsAFolderThatCannotBeMade) {
  fs::create_directories(dir_);
  const fs::path blocker = dir_ / "file";
  // A regular file now stands where the folder should go, so neither this path nor one below it
  // can become a folder.
  std::ofstream(blocker) << "x";
  std::string error;
  EXPECT_FALSE(writeAllSounds(blocker.string(), &error));
  EXPECT_NE(error.find(blocker.string()), std::string::npos) << error;
  EXPECT_FALSE(writeAllSounds((blocker / "below").string(), nullptr));
}

}  // namespace
}  // namespace hq::content
