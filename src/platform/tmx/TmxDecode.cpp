/*
 * Turns the text or bytes of a tile layer into 32-bit gids and rejects input that does not match
 * the expected size. Base64 text goes through decodeBase64, then inflateExact if it is compressed,
 * and finally bytesToGids; CSV text goes straight to gids in parseCsvGids. The decoders share no
 * state: each one empties `out` before it starts and sets `error` on the paths that return false.
 * After a failure `out` can still hold partial data, so the return value has to be checked first.
 */
#include "platform/tmx/TmxDecode.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace hq::tmx::detail {
namespace {

// Unlike std::isspace, this does not depend on the locale and accepts negative char values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Printable form of a stray byte for error messages.
std::string describeChar(char c) {
  // Where char is signed, bytes from 0x80 up are negative; the cast makes the range test and the
  // hex output see 0xC3 as 195.
  const auto u = static_cast<unsigned char>(c);
  char buf[16];
  if (u >= 0x20 && u < 0x7f) {
    std::snprintf(buf, sizeof buf, "'%c'", c);
  } else {
    std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  }
  return buf;
}

// Gives the 6-bit value of a symbol, so 'a' is 26 and '0' is 52. '=' also yields -1, which is why
// decodeBase64 handles padding before calling this.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
  out.clear();
  // Four symbols give at most three bytes, so this bound avoids regrowing the buffer.
  out.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t quad = 0;
  int inQuad = 0;   // symbols collected in the current group of four
  int padding = 0;  // '=' seen so far; once non-zero only '=' and whitespace may follow
  std::size_t symbols = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isSpace(c)) continue;
    // Counting '=' in inQuad lets a padded group complete like a full one. Afterwards inQuad is 0
    // again, so a further '=' fails the check below.
    if (c == '=') {
      // Padding may fill only the last one or two places of the final group.
      if (inQuad < 2 || padding >= 2) {
        error = "misplaced '=' in base64 data at position " + std::to_string(i);
        return false;
      }
      ++padding;
      ++symbols;
      if (++inQuad == 4) {
        // Two symbols carry 12 bits, of which the top 8 are the byte: "TQ==" gives 19 * 64 + 16 =
        // 1232, and 1232 >> 4 is 77, 'M'. Three symbols carry 18 bits, hence the shifts by 10 and
        // 2 for two bytes.
        if (padding == 2) {
          out.push_back(static_cast<std::uint8_t>(quad >> 4));
        } else {
          out.push_back(static_cast<std::uint8_t>(quad >> 10));
          out.push_back(static_cast<std::uint8_t>(quad >> 2));
        }
        inQuad = 0;
        quad = 0;
      }
      continue;
    }
    const int v = base64Value(c);
    if (v < 0) {
      error = "invalid character " + describeChar(c) + " in base64 data at position " + std::to_string(i);
      return false;
    }
    // Also catches a symbol inside a padded group, as in "TQ=A".
    if (padding > 0) {
      error = "base64 data continues after '=' padding at position " + std::to_string(i);
      return false;
    }
    ++symbols;
    quad = (quad << 6) | static_cast<std::uint32_t>(v);
    if (++inQuad == 4) {
      out.push_back(static_cast<std::uint8_t>(quad >> 16));
      out.push_back(static_cast<std::uint8_t>(quad >> 8));
      out.push_back(static_cast<std::uint8_t>(quad));
      inQuad = 0;
      quad = 0;
    }
  }
  // A group left open means the text stopped early; empty text passes and yields no bytes.
  if (inQuad != 0) {
    error = "truncated base64 data (" + std::to_string(symbols) + " characters, not a multiple of 4)";
    return false;
  }
  return true;
}

bool inflateExact(const std::vector<std::uint8_t>& in, std::size_t expectedBytes, std::vector<std::uint8_t>& out,
                  std::string& error) {
  out.clear();
  // avail_in is a uInt, so a larger size would be cut short by the cast below.
  if (in.size() > UINT_MAX) {
    error = "compressed data too large";
    return false;
  }
  z_stream zs{};
  // 15 window bits + 32: let zlib detect a zlib or a gzip header.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) {
    error = "cannot start decompression";
    return false;
  }
  // Without ZLIB_CONST next_in is a non-const pointer, but inflate does not write to its input.
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  // One byte beyond the expected size tells "too long" apart from "exact". Grow gradually so a tiny
  // corrupt stream claiming a huge layer does not allocate the whole layer up front.
  const std::size_t limit = expectedBytes + 1;
  // With 400 bytes expected the buffer starts at the limit of 401; with millions expected from 100
  // input bytes it starts at 4096 and doubles as output really arrives.
  std::size_t capacity = std::min(limit, std::max<std::size_t>(in.size() * 8, 4096));
  out.resize(capacity);
  std::size_t produced = 0;
  int rc = Z_OK;
  for (;;) {
    // Set again on each pass because resize may have moved the buffer.
    zs.next_out = out.data() + produced;
    zs.avail_out = static_cast<uInt>(std::min<std::size_t>(capacity - produced, UINT_MAX));
    const uInt before = zs.avail_out;
    rc = inflate(&zs, Z_NO_FLUSH);
    produced += before - zs.avail_out;
    if (rc != Z_OK) break;
    // A full buffer is handled before the check for used-up input: zlib may have taken all the
    // input and still hold output, or the end of the stream, for the next call.
    if (produced == capacity) {
      if (capacity == limit) break;
      capacity = std::min(limit, capacity * 2);
      out.resize(capacity);
      continue;
    }
    if (zs.avail_in == 0) {
      rc = Z_BUF_ERROR;  // input used up before the stream ended
      break;
    }
  }
  // These values are taken before inflateEnd, so nothing below depends on the released stream.
  const bool trailing = zs.avail_in != 0;
  const char* msg = zs.msg;
  std::string zmsg = msg ? msg : "";
  inflateEnd(&zs);
  // Comes before the look at rc, because an overlong stream can stop here with Z_OK at the limit
  // or with Z_STREAM_END exactly one byte over.
  if (produced > expectedBytes) {
    error = "decompressed data is longer than the expected " + std::to_string(expectedBytes) + " bytes";
    return false;
  }
  if (rc == Z_STREAM_END) {
    if (produced != expectedBytes) {
      error =
          "decompressed data holds " + std::to_string(produced) + " bytes, expected " + std::to_string(expectedBytes);
      return false;
    }
    // inflate stops at the end of the first stream, so a second gzip member appended to it is
    // rejected here too.
    if (trailing) {
      error = "unexpected bytes after the end of the compressed data";
      return false;
    }
    // Drops the spare capacity, at least the one extra probe byte.
    out.resize(produced);
    return true;
  }
  if (rc == Z_BUF_ERROR || rc == Z_OK) {
    error = "compressed data is truncated";
  } else if (rc == Z_MEM_ERROR) {
    error = "out of memory while decompressing";
  } else {
    error = "corrupt compressed data" + (zmsg.empty() ? std::string() : " (" + zmsg + ")");
  }
  return false;
}

bool parseCsvGids(std::string_view text, std::size_t expectedCount, std::vector<std::uint32_t>& out,
                  std::string& error) {
  out.clear();
  // Each value needs a digit and, except for the last, a comma: "1,2,3" has 5 characters and 5 / 2
  // + 1 = 3 values. A huge expectedCount therefore reserves no more than the text could fill.
  out.reserve(std::min(expectedCount, text.size() / 2 + 1));
  std::size_t count = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipSpace = [&] {
    while (i < n && isSpace(text[i])) ++i;
  };
  skipSpace();
  // Blank text must be caught before the loop, where reaching the end at this point counts as a
  // trailing comma.
  if (i == n) {
    error = "CSV data is empty, expected " + std::to_string(expectedCount) + " values";
    return false;
  }
  for (;;) {
    skipSpace();
    if (i == n) {
      // Only reachable after a comma: tolerate one trailing comma.
      break;
    }
    if (text[i] < '0' || text[i] > '9') {
      if (text[i] == ',') {
        error = "empty value in CSV data at position " + std::to_string(i);
      } else {
        error = "invalid character " + describeChar(text[i]) + " in CSV data at position " + std::to_string(i);
      }
      return false;
    }
    const std::size_t start = i;
    std::uint64_t v = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
      // Testing after each digit keeps v small enough that the next multiplication by 10 cannot
      // wrap 64 bits, however long the number is. 4294967295 passes, 4294967296 does not.
      if (v > 0xFFFFFFFFull) {
        error = "value out of range in CSV data at position " + std::to_string(start);
        return false;
      }
      ++i;
    }
    // Surplus values are counted but not stored, so the message below can report the real total
    // without `out` growing past expectedCount.
    if (count < expectedCount) out.push_back(static_cast<std::uint32_t>(v));
    ++count;
    skipSpace();
    if (i == n) break;
    // Two numbers separated only by whitespace, as in "1 2", end up here.
    if (text[i] != ',') {
      error = "invalid character " + describeChar(text[i]) + " in CSV data at position " + std::to_string(i);
      return false;
    }
    ++i;
  }
  if (count != expectedCount) {
    error = "CSV data holds " + std::to_string(count) + " values, expected " + std::to_string(expectedCount);
    out.clear();
    return false;
  }
  return true;
}

bool bytesToGids(const std::vector<std::uint8_t>& bytes, std::size_t expectedCount, std::vector<std::uint32_t>& out,
                 std::string& error) {
  out.clear();
  // This exact match is what keeps p[3] in bounds for the last gid.
  if (bytes.size() != expectedCount * 4) {
    error = "data holds " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(expectedCount * 4) +
            " (" + std::to_string(expectedCount) + " tiles)";
    return false;
  }
  out.resize(expectedCount);
  for (std::size_t t = 0; t < expectedCount; ++t) {
    const std::uint8_t* p = bytes.data() + t * 4;
    // Assembling by shifts gives the same result on any host byte order and needs no alignment:
    // bytes 01 02 00 00 become 1 + 2 * 256 = 513. Widening to 32 bits first keeps a high top byte
    // out of the sign bit of an int.
    out[t] =
        std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
  }
  return true;
}

}  // namespace hq::tmx::detail
