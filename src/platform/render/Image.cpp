/*
 * Encodes an RGBA picture as PNG in memory and saves it to disk. encodePng joins the signature, a
 * header chunk, one chunk of zlib-compressed rows and the end chunk. savePng writes those bytes to
 * a temporary file and renames it onto the target, so a failed write leaves an existing picture
 * untouched.
 */
#include "platform/render/Image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace hq {
namespace {

// PNG stores integers high byte first: 258 becomes 0, 0, 1, 2.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the checksum covers type and data but not the length,
// hence start. The type must have four characters.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, static_cast<std::uint32_t>(image.width));
  put32(ihdr, static_cast<std::uint32_t>(image.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  chunk(out, "IHDR", ihdr);

  // Row by row through the compressor: a whole filtered copy of the picture beside the packed one would
  // double a screenshot's memory for a moment.
  const size_t stride = static_cast<size_t>(image.width) * 4;
  std::vector<std::uint8_t> packed;
  z_stream z{};
  deflateInit(&z, 6);
  std::vector<std::uint8_t> row(stride + 1, 0);  // filter byte 0: none
  std::uint8_t buf[1 << 15];
  auto pump = [&](int flush) {
    // A completely filled buffer may mean more output is waiting, so this repeats until deflate
    // leaves room. By then it has taken the whole input, and the row buffer can be reused.
    do {
      z.next_out = buf;
      z.avail_out = sizeof buf;
      deflate(&z, flush);
      packed.insert(packed.end(), buf, buf + (sizeof buf - z.avail_out));
    } while (z.avail_out == 0);
  };
  for (int y = 0; y < image.height; ++y) {
    const auto* src = image.rgba.data() + static_cast<size_t>(y) * stride;
    std::copy(src, src + stride, row.begin() + 1);
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    pump(Z_NO_FLUSH);
  }
  z.next_in = nullptr;
  z.avail_in = 0;
  // Writes out what deflate still holds and ends the stream; without it the picture data would be
  // cut short.
  pump(Z_FINISH);
  deflateEnd(&z);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

bool savePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  const auto bytes = encodePng(image);
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing flushes buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (!ok || !closed) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace hq
