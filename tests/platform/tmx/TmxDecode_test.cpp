/*
 * Tests the decoding steps behind tile layer data one by one (base64, CSV, inflate, bytes to gids)
 * and then together through parseMap. The input is built in memory, so no fixture file is read:
 * encodeBase64 and compress do the reverse of the decoders, and the round trip runs from gids to
 * bytes, through compression and base64 into XML, and back to gids. Failing cases check part of
 * the error text, so the wording and the numbers in those messages are part of what is tested.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "platform/tmx/TmxDecode.h"
#include "platform/tmx/TmxMap.h"

namespace hq::tmx {
namespace {

using detail::bytesToGids;
using detail::decodeBase64;
using detail::inflateExact;
using detail::parseCsvGids;

// Joins three bytes into a 24-bit number and cuts it into four 6-bit indexes, high bits first. A
// short last group is padded with zero bits and '=': the single byte 0x41 gives n = 0x410000, so
// the first two indexes are both 16 and the text is "QQ==".
std::string encodeBase64(const std::vector<std::uint8_t>& in) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    // Both size checks are needed because the last step may start with only one or two bytes left.
    const std::uint32_t n = (std::uint32_t{in[i]} << 16) | (i + 1 < in.size() ? std::uint32_t{in[i + 1]} << 8 : 0u) |
                            (i + 2 < in.size() ? in[i + 2] : 0u);
    out += abc[(n >> 18) & 63];
    out += abc[(n >> 12) & 63];
    out += i + 1 < in.size() ? abc[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? abc[n & 63] : '=';
  }
  return out;
}

// windowBits 15 writes a zlib stream, 31 a gzip one.
std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& in, int windowBits) {
  // Zero-filling leaves zalloc, zfree and opaque null, which tells zlib to use its own allocator.
  // They must be set before deflateInit2.
  z_stream zs{};
  EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound needs the initialised stream because the wrapper counts towards the bound. With
  // room for the worst case, a single deflate call with Z_FINISH can reach Z_STREAM_END.
  std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  // The buffer was sized for the worst case, so cut it down to what was written. Leftover zeros
  // would count as trailing bytes, which inflateExact rejects.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// Converting to uint8_t keeps bytes above 0x7f correct even where char is signed: "\xff" becomes
// 255.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(TmxBase64, ValidInputs) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Whitespace may stand anywhere, even inside a group of four. "/+/+" covers the last two letters
  // of the alphabet: indexes 63, 62, 63, 62 join to the bytes ff ef fe.
  const Case cases[] = {{"", ""},
                        {"QQ==", "A"},
                        {"QUI=", "AB"},
                        {"QUJD", "ABC"},
                        {" QU\nJD\r\n\tQQ== ", "ABCA"},
                        {"/+/+", "\xff\xef\xfe"}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(decodeBase64(c.in, out, error)) << c.in << ": " << error;
    EXPECT_EQ(out, bytesOf(c.out)) << c.in;
  }
}

TEST(TmxBase64, InvalidInputs) {
  struct Case {
    const char* in;
    const char* mentions;
  };
  // Positions count from zero, so '-' in "QU-D" is at 2. "QUI=" is already a full group, so the
  // '=' after the newline starts a new group and is misplaced. The 0x01 literal is split in two
  // because the hex escape would otherwise take in the D.
  const Case cases[] = {
      {"Q", "truncated base64 data (1 characters"},
      {"QUJDQQ", "truncated base64 data (6 characters"},
      {"QQ=", "truncated"},
      {"Q===", "misplaced '='"},
      {"=AAA", "misplaced '='"},
      {"QQ==QUJD", "continues after '=' padding"},
      {"QUI=\n=", "misplaced '='"},
      {"QU-D", "invalid character '-' in base64 data at position 2"},
      {"QU\x01"
       "D",
       "byte 0x01"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(decodeBase64(c.in, out, error)) << c.in;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.in << " -> " << error;
  }
}

TEST(TmxCsv, ValidInputs) {
  struct Case {
    const char* in;
    std::vector<std::uint32_t> gids;
  };
  // Spaces around a value and one comma after the last value are accepted. The last row needs
  // unsigned 32-bit parsing: both of its numbers have the top bit set.
  const Case cases[] = {{"1,2,3", {1, 2, 3}},
                        {"\n 1 ,\n2,\t3,\n", {1, 2, 3}},
                        {"0", {0}},
                        {"4294967295,2147483649", {0xFFFFFFFFu, 0x80000001u}}};
  for (const Case& c : cases) {
    std::vector<std::uint32_t> out;
    std::string error;
    ASSERT_TRUE(parseCsvGids(c.in, c.gids.size(), out, error)) << c.in << ": " << error;
    EXPECT_EQ(out, c.gids) << c.in;
  }
}

TEST(TmxCsv, InvalidInputs) {
  struct Case {
    const char* in;
    std::size_t count;
    const char* mentions;
  };
  // A second trailing comma, as in "1,2,,", leaves an empty value and is refused, although one is
  // allowed. Spaces do not separate values, so "1 2" fails at the 2. 4294967296 is one more than
  // 32 bits can hold.
  const Case cases[] = {
      {"", 1, "CSV data is empty"},
      {"  \n", 1, "CSV data is empty"},
      {"1,2", 3, "CSV data holds 2 values, expected 3"},
      {"1,2,3,4", 3, "CSV data holds 4 values, expected 3"},
      {"1,,2", 3, "empty value in CSV data at position 2"},
      {",1", 1, "empty value"},
      {"1,2,,", 2, "empty value"},
      {"4294967296", 1, "value out of range"},
      {"1 2", 2, "invalid character '2'"},
      {"-1", 1, "invalid character '-'"},
      {"1;2", 2, "invalid character ';'"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> out;
    std::string error;
    EXPECT_FALSE(parseCsvGids(c.in, c.count, out, error)) << c.in;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.in << " -> " << error;
  }
}

TEST(TmxInflate, ExactSizeIsRequired) {
  std::vector<std::uint8_t> raw(1000);
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 7);
  // inflateExact is not told the format, so it has to accept both wrappers by itself.
  for (const int bits : {15, 31}) {
    SCOPED_TRACE(bits);
    const auto packed = compress(raw, bits);
    std::vector<std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(inflateExact(packed, raw.size(), out, error)) << error;
    EXPECT_EQ(out, raw);
    EXPECT_FALSE(inflateExact(packed, raw.size() - 1, out, error));
    EXPECT_NE(error.find("longer than the expected 999 bytes"), std::string::npos) << error;
    EXPECT_FALSE(inflateExact(packed, raw.size() + 4, out, error));
    EXPECT_NE(error.find("holds 1000 bytes, expected 1004"), std::string::npos) << error;
    // A zlib stream ends in a 4-byte checksum and a gzip stream in 8 bytes of checksum and size.
    // For gzip, losing 6 bytes leaves the packed data whole, so having all the output is not
    // enough: the stream must also reach its end.
    const std::vector<std::uint8_t> cut(packed.begin(), packed.end() - 6);
    EXPECT_FALSE(inflateExact(cut, raw.size(), out, error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    std::vector<std::uint8_t> trailing = packed;
    trailing.push_back(0);
    EXPECT_FALSE(inflateExact(trailing, raw.size(), out, error));
    EXPECT_NE(error.find("unexpected bytes after"), std::string::npos) << error;
  }
  std::vector<std::uint8_t> out;
  std::string error;
  // This text starts with neither header and counts as corrupt, while empty input merely ends too
  // early and counts as truncated.
  EXPECT_FALSE(inflateExact(bytesOf("not compressed at all"), 16, out, error));
  EXPECT_NE(error.find("corrupt compressed data"), std::string::npos) << error;
  EXPECT_FALSE(inflateExact({}, 16, out, error));
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
}

TEST(TmxInflate, HighlyCompressedLayerGrowsItsBuffer) {
  // 4 MB of zeros packs into a few KB; the output must still come out exact.
  const std::vector<std::uint8_t> raw(4u << 20, 0);
  const auto packed = compress(raw, 15);
  // Guards the premise of the test: under 8000 bytes, the output is over 500 times as large as the
  // input.
  ASSERT_LT(packed.size(), 8000u);
  std::vector<std::uint8_t> out;
  std::string error;
  ASSERT_TRUE(inflateExact(packed, raw.size(), out, error)) << error;
  EXPECT_EQ(out.size(), raw.size());
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(TmxBytes, LittleEndianGroups) {
  std::vector<std::uint32_t> out;
  std::string error;
  // The first byte is the lowest: 01 00 00 80 reads as 0x80000001.
  ASSERT_TRUE(bytesToGids({0x01, 0x00, 0x00, 0x80, 0xff, 0xff, 0xff, 0x0f}, 2, out, error)) << error;
  EXPECT_EQ(out, (std::vector<std::uint32_t>{0x80000001u, 0x0FFFFFFFu}));
  EXPECT_FALSE(bytesToGids({1, 2, 3, 4, 5}, 1, out, error));
  EXPECT_NE(error.find("data holds 5 bytes, expected 4 (1 tiles)"), std::string::npos) << error;
}

// A realistic level-sized layer through every encoding, built here with zlib, must read back exactly.
TEST(TmxRoundTrip, RandomLayerInEveryEncoding) {
  const int w = 200, h = 20;
  std::mt19937 rng(1234);
  std::vector<std::uint32_t> gids(static_cast<std::size_t>(w * h));
  for (auto& g : gids) {
    // About a third of the tiles are empty. The others have ids 1 to 64, matching tilecount 64 in
    // the map below, plus a random mix of flip flags.
    g = rng() % 3 == 0 ? 0u : (1u + rng() % 64u) | (rng() & (kFlipHorizontal | kFlipVertical | kFlipDiagonal));
  }
  std::vector<std::uint8_t> raw;
  for (const std::uint32_t g : gids) {
    for (int b = 0; b < 4; ++b) raw.push_back(static_cast<std::uint8_t>(g >> (8 * b)));
  }
  std::string csv;
  for (std::size_t i = 0; i < gids.size(); ++i) csv += std::to_string(gids[i]) + (i % w == w - 1 ? ",\n" : ",");
  // The last index is 3999 and 3999 % 200 = 199, so the text ends in a comma and a newline. The
  // two calls remove both.
  csv.pop_back();
  csv.pop_back();
  struct Case {
    const char* name;
    std::string data;
  };
  const Case cases[] = {
      {"csv", "<data encoding=\"csv\">\n" + csv + "\n</data>"},
      {"base64", "<data encoding=\"base64\">" + encodeBase64(raw) + "</data>"},
      {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" + encodeBase64(compress(raw, 15)) + "</data>"},
      {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" + encodeBase64(compress(raw, 31)) + "</data>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The layer gives no size of its own and takes the map's, so 200 and 20 here must stay equal
    // to w and h.
    const std::string xml =
        "<map orientation=\"orthogonal\" width=\"200\" height=\"20\" tilewidth=\"32\" tileheight=\"32\">"
        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"64\"/>"
        "<layer name=\"Ground\">" +
        c.data + "</layer></map>";
    const Result r = parseMap(xml, "random.tmx", "");
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r.map().tileLayers().size(), 1u);
    EXPECT_EQ(r.map().tileLayers()[0]->gids, gids);
  }
}

}  // namespace
}  // namespace hq::tmx
