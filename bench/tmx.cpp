// Cost of reading a level-sized map: 200 x 20 tiles, 3 tile layers, ~300 objects with properties.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "platform/tmx/TmxMap.h"

namespace {

// Builds one synthetic map as a string and times hq::tmx::parseMap on it, once with CSV tile data
// and once with zlib-compressed base64. levelXml writes the document and asks dataElement for each
// layer's tiles; parseLevel calls it before the timed loop, so only parsing is measured. The
// random seed is fixed, so both encodings carry the same tiles and objects. kW and kH must match
// the width and height spelled out as text in the XML.
constexpr int kW = 200, kH = 20;

std::string base64(const std::vector<unsigned char>& in) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    // Missing bytes at the end count as zero here and become '=' below. The single byte 0x4D gives
    // n = 0x4D0000, whose top six-bit groups are 19 and 16, so the output is "TQ==".
    const unsigned n = (unsigned{in[i]} << 16) | (i + 1 < in.size() ? unsigned{in[i + 1]} << 8 : 0u) |
                       (i + 2 < in.size() ? in[i + 2] : 0u);
    out += abc[(n >> 18) & 63];
    out += abc[(n >> 12) & 63];
    out += i + 1 < in.size() ? abc[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? abc[n & 63] : '=';
  }
  return out;
}

std::string dataElement(const std::vector<std::uint32_t>& gids, const std::string& encoding) {
  if (encoding == "csv") {
    std::string s = "<data encoding=\"csv\">\n";
    for (std::size_t i = 0; i < gids.size(); ++i) {
      s += std::to_string(gids[i]);
      // No comma follows the last number. A line ends after each kW numbers, so i = 199 closes the
      // first row.
      if (i + 1 < gids.size()) s += (i % kW == kW - 1) ? ",\n" : ",";
    }
    return s + "\n</data>";
  }
  std::vector<unsigned char> raw;
  for (std::uint32_t g : gids) {
    // Low byte first whatever the host's byte order, as TMX stores gids: 258 becomes 2, 1, 0, 0.
    for (int b = 0; b < 4; ++b) raw.push_back(static_cast<unsigned char>(g >> (8 * b)));
  }
  std::vector<unsigned char> packed(compressBound(static_cast<uLong>(raw.size())));
  // len goes in as the buffer's capacity, the worst case from compressBound, and comes back as the
  // bytes really written; hence the resize before encoding.
  uLongf len = static_cast<uLongf>(packed.size());
  compress2(packed.data(), &len, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(len);
  return "<data encoding=\"base64\" compression=\"zlib\">\n   " + base64(packed) + "\n  </data>";
}

std::string levelXml(const std::string& encoding) {
  std::mt19937 rng(7);
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
      "renderorder=\"right-down\" width=\"200\" height=\"20\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
      " <tileset firstgid=\"1\" name=\"terrain\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"64\" columns=\"8\">\n"
      "  <image source=\"terrain.png\" width=\"256\" height=\"256\"/>\n </tileset>\n";
  for (const char* name : {"Back", "Ground", "Front"}) {
    std::vector<std::uint32_t> gids(kW * kH);
    // About half the cells are empty (gid 0); the others get 1 to 64, the range the one 64-tile
    // tileset covers from firstgid 1.
    for (auto& g : gids) g = rng() % 2 ? 0u : 1u + rng() % 64u;
    xml += std::string(" <layer name=\"") + name + "\" width=\"200\" height=\"20\">\n  " + dataElement(gids, encoding) +
           "\n </layer>\n";
  }
  const char* groups[] = {"physics", "coins", "enemies", "bonus_blocks", "destroyable_blocks", "platform_horizontal"};
  int id = 1;
  for (const char* group : groups) {
    xml += std::string(" <objectgroup name=\"") + group + "\">\n";
    // id is not reset between groups, so the 6 x 50 objects get the unique ids 1 to 300.
    for (int i = 0; i < 50; ++i, ++id) {
      xml += "  <object id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(rng() % 6400) + "\" y=\"" +
             std::to_string(rng() % 640) +
             "\" width=\"32\" height=\"32\">\n   <properties>\n"
             "    <property name=\"1\" value=\"worm\"/>\n    <property name=\"2\" value=\"3\"/>\n"
             "   </properties>\n  </object>\n";
    }
    xml += " </objectgroup>\n";
  }
  return xml + "</map>\n";
}

void parseLevel(benchmark::State& state, const std::string& encoding) {
  const std::string xml = levelXml(encoding);
  for (auto _ : state) {
    hq::tmx::Result r = hq::tmx::parseMap(xml, "bench.tmx", "");
    if (!r.ok()) {
      // SkipWithError does not leave the loop by itself, so the break must follow it; r.map() is
      // then not reached after a failed parse.
      state.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r.map().layers.size());
  }
  // The rate counts XML text, not tiles. The two documents differ in length, so compare the
  // encodings by time rather than by bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(xml.size()));
}

void BM_ParseLevelCsv(benchmark::State& state) { parseLevel(state, "csv"); }
void BM_ParseLevelZlib(benchmark::State& state) { parseLevel(state, "zlib"); }

BENCHMARK(BM_ParseLevelCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseLevelZlib)->Unit(benchmark::kMicrosecond);

}  // namespace
