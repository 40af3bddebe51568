/*
 * Turns clips into WAVE bytes and back. Encoding writes a fixed 44-byte header followed by the
 * samples; decoding walks the chunks, takes the format from one and returns as soon as it has read
 * the sample data. Both directions go through the small helpers below, which assemble numbers byte
 * by byte with the lowest byte first, so the result depends neither on the host's byte order nor
 * on alignment.
 */
#include "platform/audio/Wav.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace hq {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool isTag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
  const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels > 0 ? clip.channels : 1);
  const std::uint32_t rate = static_cast<std::uint32_t>(clip.sampleRate > 0 ? clip.sampleRate : AudioClip::kSampleRate);
  // Whole frames only, so a reader never sees half a frame.
  const std::vector<std::int16_t>& pcm = clip.pcm();
  // The integer division drops a trailing partial frame: 5 stereo samples become 4. A clip without
  // a valid channel count is written with an empty data chunk.
  const size_t sampleCount = clip.channels > 0 ? pcm.size() / channels * channels : 0;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(sampleCount * 2);

  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The size counts everything after this field, so 44 header bytes less the first 8, plus the
  // data. Four samples give 8 data bytes, 44 here and a 52-byte file.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, kFormatPcm);
  put16(out, channels);
  put32(out, rate);
  // Bytes per second, then bytes per frame: stereo at 44100 Hz gives 176400 and 4.
  put32(out, rate * channels * 2);
  put16(out, static_cast<std::uint16_t>(channels * 2));
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (size_t i = 0; i < sampleCount; ++i) put16(out, static_cast<std::uint16_t>(pcm[i]));
  return out;
}

bool writeWav(const AudioClip& clip, const std::string& path) {
  const std::vector<std::uint8_t> bytes = encodeWav(clip);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a write that fails only then still shows in the
  // stream state returned below.
  file.close();
  return static_cast<bool>(file);
}

std::optional<AudioClip> decodeWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !isTag(bytes.data(), "RIFF") || !isTag(bytes.data() + 8, "WAVE")) return std::nullopt;

  AudioClip clip;
  bool haveFormat = false;
  size_t pos = 12;
  // Needs a whole chunk header to go on, which also keeps the subtraction for `available` from
  // going below zero.
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* head = bytes.data() + pos;
    const size_t size = get32(head + 4);
    const size_t body = pos + 8;
    const size_t available = bytes.size() - body;

    if (isTag(head, "fmt ")) {
      // The fields read below reach up to byte 16 of the body, so a shorter chunk is refused
      // before any of them is touched.
      if (size < 16 || size > available) return std::nullopt;
      const std::uint8_t* f = bytes.data() + body;
      const std::uint16_t format = get16(f);
      const std::uint16_t channels = get16(f + 2);
      const std::uint32_t rate = get32(f + 4);
      const std::uint16_t bits = get16(f + 14);
      if (format != kFormatPcm && format != kFormatExtensible) return std::nullopt;
      if (format == kFormatExtensible) {
        // The sub-format GUID starts with the plain format code.
        if (size < 40 || get16(f + 24) != kFormatPcm) return std::nullopt;
      }
      // Channel count and rate must be checked before they are stored: the data branch divides by
      // a frame size made from the channels, and the rate has to fit an int.
      if (bits != 16 || (channels != 1 && channels != 2) || rate == 0 || rate > 1'000'000) return std::nullopt;
      clip.channels = channels;
      clip.sampleRate = static_cast<int>(rate);
      haveFormat = true;
    } else if (isTag(head, "data")) {
      // The frame size comes from the format chunk, so data that arrives before it cannot be
      // interpreted.
      if (!haveFormat) return std::nullopt;
      // Streamed files often leave a placeholder size; take what is really there, in whole frames.
      const size_t frameBytes = 2 * static_cast<size_t>(clip.channels);
      // With a declared size of 0xFFFFFFFF and 10 stereo bytes present, this keeps 8 bytes, which
      // is 4 samples or 2 frames.
      const size_t usable = (std::min(size, available) / frameBytes) * frameBytes;
      clip.samples.resize(usable / 2);
      const std::uint8_t* d = bytes.data() + body;
      for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<std::int16_t>(get16(d + 2 * i));
      return clip;
    }
    // Chunks of other kinds are skipped, but only when they fit entirely in the input.
    if (size > available) return std::nullopt;
    // A 5-byte body is followed by one pad byte, so the next header starts 6 bytes on.
    pos = body + size + (size & 1);  // chunks are padded to even length
  }
  return std::nullopt;
}

}  // namespace hq
