#include "content/sound/SoundExport.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "content/sound/SoundBank.h"

namespace hq::content {

namespace {

void put16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A canonical 44-byte RIFF header followed by little-endian 16-bit samples.
std::vector<char> encodeWav(const AudioClip& clip) {
  const std::vector<std::int16_t>& samples = clip.pcm();
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels);
  const std::uint32_t rate = static_cast<std::uint32_t>(clip.sampleRate);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, rate);
  put32(out, rate * channels * 2);
  put16(out, static_cast<std::uint16_t>(channels * 2));
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

bool writeFile(const std::filesystem::path& path, const AudioClip& clip, std::string* error) {
  const std::vector<char> bytes = encodeWav(clip);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (f) f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (f) f.close();
  if (!f) {
    if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool writeAllSounds(const std::string& dir, std::string* error) {
  const std::filesystem::path root(dir);
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  if (ec || !std::filesystem::is_directory(root)) {
    if (error) *error = "cannot create folder " + dir + (ec ? ": " + ec.message() : ": not a folder");
    return false;
  }
  for (const std::string& name : soundNames()) {
    if (!writeFile(root / (name + ".wav"), *sound(name), error)) return false;
  }
  for (const std::string& name : musicNames()) {
    if (!writeFile(root / ("music_" + name + ".wav"), *music(name), error)) return false;
  }
  return true;
}

}  // namespace hq::content
