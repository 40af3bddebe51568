/*
 * Checks encodeWav, decodeWav and writeWav against each other and against WAV bytes laid out by
 * hand. The put and tag helpers append little-endian fields to a byte vector, the chunk helpers
 * build on them, and riff wraps the finished chunks in the outer header. Hand-built files reach
 * decoder paths that encodeWav output does not, such as foreign chunks, false sizes and a wrong
 * chunk order. Encoder output is read back either field by field at fixed offsets or as a whole
 * through the decoder.
 */
#include "platform/audio/Wav.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "TestClips.h"

namespace hq {
namespace {

// Only the top byte needs the cast: as a plain int, a byte of 0x80 or more shifted by 24 would run
// into the sign bit. Indexing is unchecked, so at + 3 must lie inside the vector.
std::uint32_t le32(const std::vector<std::uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
// Lowest byte first: 22050 is 0x5622 and is stored as 22 56 00 00.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Reads exactly four characters and leaves out the terminator, so a shorter name must be padded
// with blanks, as in "fmt ".
void tag(std::vector<std::uint8_t>& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// The defaults describe a file the decoder accepts. A test names just the field it wants to
// change, so a rejection can be traced to that field.
struct FmtFields {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 44100;
  std::uint16_t bits = 16;
};

void fmtChunk(std::vector<std::uint8_t>& b, FmtFields f) {
  tag(b, "fmt ");
  put32(b, 16);
  put16(b, f.format);
  put16(b, f.channels);
  put32(b, f.rate);
  // Derived from the other fields so that the chunk stays consistent when one is changed: 44100
  // frames of 2 channels at 16 bits give 176400 bytes per second.
  put32(b, f.rate * f.channels * f.bits / 8);
  put16(b, static_cast<std::uint16_t>(f.channels * f.bits / 8));
  put16(b, f.bits);
}

// A claimed size of 0 means "write the true size"; another value goes into the header unchanged
// while the same samples follow, which lets header and content disagree. Samples take two bytes
// each, so the chunk length is even and needs no pad byte.
void dataChunk(std::vector<std::uint8_t>& b, std::vector<std::int16_t> samples, std::uint32_t claimed = 0) {
  tag(b, "data");
  put32(b, claimed ? claimed : static_cast<std::uint32_t>(samples.size() * 2));
  for (auto s : samples) put16(b, static_cast<std::uint16_t>(s));
}

std::vector<std::uint8_t> riff(const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> b;
  tag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field, eight bytes in all, but counts the four
  // bytes of "WAVE".
  put32(b, static_cast<std::uint32_t>(4 + body.size()));
  tag(b, "WAVE");
  for (std::uint8_t c : body) b.push_back(c);
  return b;
}

TEST(Wav, HeaderDescribesThePcm) {
  AudioClip clip;
  clip.channels = 2;
  clip.sampleRate = 22050;
  clip.samples = {1, -1, 300, -300, 32767, -32768};
  const auto bytes = encodeWav(clip);
  // The header is 12 bytes of RIFF, 24 of fmt and 8 of data header; six samples add 12 more. This
  // is an ASSERT because the reads below index without a bounds check.
  ASSERT_EQ(bytes.size(), 44u + 12u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le32(bytes, 16), 16u);
  EXPECT_EQ(le16(bytes, 20), 1u);          // PCM
  EXPECT_EQ(le16(bytes, 22), 2u);          // channels
  EXPECT_EQ(le32(bytes, 24), 22050u);      // rate
  EXPECT_EQ(le32(bytes, 28), 22050u * 4);  // bytes per second
  EXPECT_EQ(le16(bytes, 32), 4u);          // bytes per frame
  EXPECT_EQ(le16(bytes, 34), 16u);         // bits
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(le32(bytes, 40), 12u);
  EXPECT_EQ(le16(bytes, 44), 1u);
  EXPECT_EQ(le16(bytes, 46), 0xFFFFu);  // -1, little-endian two's complement
  EXPECT_EQ(le16(bytes, 54), 0x8000u);  // -32768
}

// The empty case matters as much as the others: a clip with no samples must still come back as a
// valid clip, not as a failed decode.
TEST(Wav, RoundTripKeepsEverySample) {
  const struct {
    const char* what;
    int channels;
    int rate;
    double seconds;
  } cases[] = {{"mono", 1, 44100, 0.25}, {"stereo", 2, 44100, 0.1}, {"low rate", 1, 8000, 0.5}, {"empty", 2, 44100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto clip = test::makeClip("x", c.seconds, c.channels, c.rate);
    // The tone stays within 8000 either way, so the two extremes of the 16-bit range are planted
    // by hand. An empty vector has no front or back to write to.
    if (!clip->samples.empty()) {
      clip->samples.front() = -32768;
      clip->samples.back() = 32767;
    }
    const auto back = decodeWav(encodeWav(*clip));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->channels, c.channels);
    EXPECT_EQ(back->sampleRate, c.rate);
    EXPECT_EQ(back->samples, clip->samples);
    EXPECT_FLOAT_EQ(back->length(), clip->length());
  }
}

// Three samples in two channels hold one whole frame, so 10 and 20 survive and 30 is dropped.
TEST(Wav, PartialFrameIsNotWritten) {
  AudioClip clip;
  clip.channels = 2;
  clip.samples = {10, 20, 30};  // one and a half frames
  const auto back = decodeWav(encodeWav(clip));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->samples, (std::vector<std::int16_t>{10, 20}));
}

TEST(Wav, SkipsForeignChunksIncludingOddPadding) {
  std::vector<std::uint8_t> body;
  fmtChunk(body, {});
  tag(body, "LIST");
  // The size field says 3 although four bytes follow: chunks start on even offsets, and the pad
  // byte is not counted. A decoder that skipped only three would look for the next tag one byte
  // too early and miss "data".
  put32(body, 3);
  for (std::uint8_t c : {'a', 'b', 'c', '\0'}) body.push_back(c);  // three bytes and the pad byte
  dataChunk(body, {5, -6, 7});
  const auto clip = decodeWav(riff(body));
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{5, -6, 7}));
}

// Five samples are ten bytes and a stereo frame takes four, so two frames remain and the lone 5 is
// cut. The outer RIFF size is still correct here; only the data chunk overstates its length.
TEST(Wav, DataSizeLongerThanTheFileIsCutToWholeFrames) {
  std::vector<std::uint8_t> body;
  fmtChunk(body, {.channels = 2});
  dataChunk(body, {1, 2, 3, 4, 5}, 0xFFFFFFFFu);  // placeholder size as streamed files leave it
  const auto clip = decodeWav(riff(body));
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{1, 2, 3, 4}));
}

TEST(Wav, RejectsWhatItCannotPlay) {
  auto withFmt = [](FmtFields f) {
    std::vector<std::uint8_t> body;
    fmtChunk(body, f);
    dataChunk(body, {1, 2});
    return riff(body);
  };
  // Both chunks are well formed, but the samples come before the format needed to interpret them.
  std::vector<std::uint8_t> dataFirst;
  dataChunk(dataFirst, {1, 2});
  fmtChunk(dataFirst, {});
  std::vector<std::uint8_t> noData;
  fmtChunk(noData, {});
  std::vector<std::uint8_t> shortFmt;
  tag(shortFmt, "fmt ");
  // Promises 16 bytes of format and delivers two.
  put32(shortFmt, 16);
  put16(shortFmt, 1);
  std::vector<std::uint8_t> chunkPastEnd;
  fmtChunk(chunkPastEnd, {});
  tag(chunkPastEnd, "LIST");
  put32(chunkPastEnd, 1000);
  chunkPastEnd.push_back(0);

  auto good = withFmt({});
  auto notRiff = good;
  notRiff[0] = 'X';
  auto notWave = good;
  // Offset 8 is the first letter of "WAVE", after the tag and the size.
  notWave[8] = 'X';

  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"nothing", {}},
      {"too short", {'R', 'I', 'F', 'F', 0, 0}},
      {"not RIFF", notRiff},
      {"not WAVE", notWave},
      {"8-bit", withFmt({.bits = 8})},
      {"24-bit", withFmt({.bits = 24})},
      {"float", withFmt({.format = 3, .bits = 32})},
      {"three channels", withFmt({.channels = 3})},
      {"no channels", withFmt({.channels = 0})},
      {"zero rate", withFmt({.rate = 0})},
      {"data before fmt", riff(dataFirst)},
      {"no data chunk", riff(noData)},
      {"fmt cut short", riff(shortFmt)},
      {"chunk past the end", riff(chunkPastEnd)},
  };
  // The baseline must decode, or the rejections below would prove nothing.
  ASSERT_TRUE(decodeWav(good).has_value());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(decodeWav(c.bytes).has_value());
  }
}

TEST(Wav, WritesTheEncodedBytesToAFile) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("hq_wav_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = (dir / "tone.wav").string();
  auto clip = test::makeClip("tone", 0.05, 2);

  ASSERT_TRUE(writeWav(*clip, path));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument stop this line from being parsed as a function
  // declaration. Binary mode above keeps line-end translation from altering the bytes.
  std::vector<std::uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(onDisk, encodeWav(*clip));

  // The parent directory does not exist, so the file cannot be opened and the failure has to show
  // in the return value.
  EXPECT_FALSE(writeWav(*clip, (dir / "missing" / "tone.wav").string()));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hq
