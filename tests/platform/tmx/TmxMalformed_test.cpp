/*
 * Feeds broken maps to the loader and checks that it fails with a message that says where and why.
 * Two parameterised suites share one pattern: files on disk go through loadMap and inline XML goes
 * through parseMap, then the result must be not ok, the message must start with the path or label,
 * and the expected text must appear in it. Each table row becomes a test of its own, named by the
 * function at the end of its table. A last test checks that a failed Result reports itself as
 * failed in both ways a caller can ask.
 */
#include <gtest/gtest.h>

#include "TmxTestData.h"
#include "platform/tmx/TmxMap.h"

namespace hq::tmx {
namespace {

using test::fixture;

// The expected text is a list because some messages contain full paths, which depend on where the
// test data lies. Such a row gives the fixed text around the path instead.
struct BadFile {
  const char* file;
  // The pieces are searched for separately, so their order in the message is not checked.
  std::vector<std::string> mentions;  // every piece must appear in the message
};

class MalformedFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedFileTest, ErrorNamesTheFileAndTheProblem) {
  const BadFile& c = GetParam();
  const std::string path = fixture(c.file);
  const Result r = loadMap(path);
  // This has to stop the test on failure, because the checks below only make sense for a Result
  // that holds an error.
  ASSERT_FALSE(r.ok()) << c.file;
  // rfind with start 0 can only match at the very beginning, so a result of 0 means "starts with".
  // The path is the same string that was passed to loadMap.
  EXPECT_EQ(r.error().rfind(path + ": ", 0), 0u) << r.error();
  for (const std::string& piece : c.mentions) EXPECT_NE(r.error().find(piece), std::string::npos) << r.error();
}

// The messages carry numbers from the fixtures, so a fixture and its row must change together. 23
// values against 24 is one tile short, and in bytes that is 23 * 4 = 92 against 24 * 4 = 96. 125
// base64 characters leave one over after 31 groups of four, so the text cannot be whole. 100000 x
// 100000 is ten billion tiles, more than 32 bits can count. The row "bad" names the folder itself,
// which exists but is not a regular file.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MalformedFileTest,
    ::testing::Values(
        BadFile{"missing.tmx", {"cannot open file"}}, BadFile{"bad", {"not a regular file"}},
        BadFile{"bad/empty.tmx", {"not well-formed XML at offset 0"}},
        BadFile{"bad/bad_xml.tmx", {"not well-formed XML at offset ", "(line 13)", "mismatch"}},
        BadFile{"bad/not_a_map.tmx", {"root element is <tileset>, expected <map>"}},
        BadFile{"bad/isometric.tmx", {"unsupported orientation 'isometric'"}},
        BadFile{"bad/infinite.tmx", {"layer 'Ground': tile data of an infinite map must be in <chunk> elements"}},
        BadFile{"bad/chunk_out_of_range.tmx",
                {"layer 'Ground': chunk at '99999999', '0': attribute 'x' out of range: 99999999"}},
        BadFile{"bad/chunk_size_mismatch.tmx",
                {"layer 'Ground': chunk at '0', '0': CSV data holds 256 values, expected 240"}},
        BadFile{"bad/non_numeric_width.tmx", {"map: attribute 'width' is not an integer: 'wide'"}},
        BadFile{"bad/huge.tmx", {"map is too large: 100000 x 100000 tiles"}},
        BadFile{"bad/xml_encoding.tmx", {"layer 'Ground': unsupported encoding 'xml'"}},
        BadFile{"bad/zstd.tmx", {"layer 'Ground': unsupported compression 'zstd'"}},
        BadFile{"bad/truncated_base64.tmx", {"layer 'Ground': truncated base64 data (125 characters"}},
        BadFile{"bad/bad_base64_char.tmx", {"layer 'Ground': invalid character '*' in base64 data at position 10"}},
        BadFile{"bad/wrong_size_csv.tmx", {"layer 'Ground': CSV data holds 23 values, expected 24"}},
        BadFile{"bad/wrong_size_base64.tmx", {"layer 'Ground': data holds 92 bytes, expected 96 (24 tiles)"}},
        BadFile{"bad/wrong_size_zlib.tmx", {"layer 'Ground': zlib: decompressed data is longer than the expected 96"}},
        BadFile{"bad/corrupt_zlib.tmx", {"layer 'Ground': zlib: corrupt compressed data"}},
        BadFile{"bad/truncated_gzip.tmx", {"layer 'Ground': gzip: compressed data is truncated"}},
        BadFile{"bad/missing_tsx.tmx", {"tileset 'nowhere.tsx': external tileset not found", "bad/nowhere.tsx"}},
        // A broken external tileset names the map and the tileset file.
        BadFile{"bad/broken_tsx.tmx", {"tileset 'broken.tsx' (", "bad/broken.tsx): not well-formed XML", "(line 4)"}},
        BadFile{"bad/unknown_gid.tmx",
                {"layer 'Ground': tile at column 5, row 3 has gid 40, which belongs to no tileset"}},
        BadFile{"bad/bad_property.tmx", {"layer 'enemies': object 12: property 'speed' (int): not an integer: 'fast'"}},
        BadFile{"bad/template_object.tmx",
                {"layer 'enemies': object 3: template 'walker.tx' not found inside the map's folder", "bad/walker.tx"}},
        BadFile{"bad/template_cycle.tmx",
                {"templates refer to each other in a cycle: ", "bad/cycle_a.tx -> ", "bad/cycle_b.tx -> ",
                 "bad/cycle_a.tx"}},
        // Outside every allowed folder reads exactly like missing.
        BadFile{"bad/template_outside.tmx", {"template '../../../../CMakeLists.txt' not found inside"}}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
      // Test names may hold only letters, digits and underscores and must be unique in the suite.
      // "bad/empty.tmx" becomes "bad_empty_tmx", so two paths that differ only in punctuation
      // would clash.
      std::string name = info.param.file;
      for (char& ch : name) {
        // isalnum is undefined for negative values other than EOF, and a plain char can be
        // negative, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// Small inline maps for problems that need no fixture file of their own.
std::string mapWith(const std::string& mapAttrs, const std::string& body) {
  // The orientation is the only attribute set here. The sizes come from the caller so that a row
  // can leave one out or spoil it, as with the width of twenty digits, which does not fit in 64
  // bits and is reported as not an integer instead of out of range.
  return "<map orientation=\"orthogonal\" " + mapAttrs + ">" + body + "</map>";
}
// Two tiles by one, so a correct CSV layer would hold two values, such as "1,2".
const std::string kSize = "width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"";
// Covers gids 1 to 4, enough for the tile values used in the rows that include it.
const std::string kTileset = "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\"/>";
// The fixed name L is what the expected messages quote as "layer 'L'". Empty attributes leave the
// layer with the size of the map.
std::string layer(const std::string& attrs, const std::string& data) {
  return "<layer name=\"L\" " + attrs + ">" + data + "</layer>";
}

struct BadText {
  // Used unchanged as the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* label;
  std::string xml;
  const char* mentions;
};

class MalformedTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(MalformedTextTest, ErrorNamesTheLabelAndTheProblem) {
  const BadText& c = GetParam();
  // "inline.tmx" is only a label for messages and no such file is opened. The base folder can be
  // empty because no row refers to an external file.
  const Result r = parseMap(c.xml, "inline.tmx", "");
  ASSERT_FALSE(r.ok()) << c.label;
  EXPECT_EQ(r.error().rfind("inline.tmx: ", 0), 0u) << r.error();
  EXPECT_NE(r.error().find(c.mentions), std::string::npos) << r.error();
}

// Since the closing tags are all alike, they can be collected separately and appended at the end.
// Depth 2 gives two opening tags followed by two closing ones, and the table uses 40 to go past
// the limit of 32.
std::string deepGroups(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<group name=\"g\">";
    close += "</group>";
  }
  return open + close;
}

// Several rows miss a limit narrowly. In layers_over_budget the second layer asks for 4096 * 4096
// = 16777216 tiles, exactly the limit, so only the one tile of the first layer makes the sum too
// large. In margin_pushes_past_limit the tiles need 1048570 * 16 = 16777120 pixels, which fits
// until two margins of 65536 raise it to 16908192. sheet_too_wide needs 65536 * 65536 pixels,
// which would wrap to 0 in 32 bits. spacing_overflows has 39999 gaps of 65536 pixels, more than a
// 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Inline, MalformedTextTest,
    ::testing::Values(
        BadText{"missing_width", mapWith("height=\"1\" tilewidth=\"16\" tileheight=\"16\"", ""),
                "map: missing attribute 'width'"},
        BadText{"zero_tilewidth", mapWith("width=\"2\" height=\"1\" tilewidth=\"0\" tileheight=\"16\"", ""),
                "attribute 'tilewidth' out of range: 0"},
        BadText{"negative_height", mapWith("width=\"2\" height=\"-1\" tilewidth=\"16\" tileheight=\"16\"", ""),
                "attribute 'height' out of range: -1"},
        BadText{"overflowing_width",
                mapWith("width=\"99999999999999999999\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"", ""),
                "attribute 'width' is not an integer"},
        BadText{"bad_background", mapWith(kSize + " backgroundcolor=\"blue\"", ""),
                "attribute 'backgroundcolor' is not a colour: 'blue'"},
        BadText{"bad_infinite_flag", mapWith(kSize + " infinite=\"maybe\"", ""),
                "attribute 'infinite' is not 0 or 1: 'maybe'"},
        BadText{"no_data", mapWith(kSize, kTileset + layer("", "")), "layer 'L': missing <data> element"},
        BadText{"csv_with_compression",
                mapWith(kSize, kTileset + layer("", "<data encoding=\"csv\" compression=\"zlib\">1,2</data>")),
                "layer 'L': compression 'zlib' needs base64 encoding"},
        BadText{"chunks", mapWith(kSize, layer("", "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\"/></data>")),
                "layer 'L': chunked tile data is only used by infinite maps"},
        BadText{"csv_letters", mapWith(kSize, kTileset + layer("", "<data encoding=\"csv\">1,x</data>")),
                "layer 'L': invalid character 'x' in CSV data at position 2"},
        BadText{"layer_too_big",
                mapWith(kSize, layer("width=\"5000\" height=\"5000\"", "<data encoding=\"csv\">0</data>")),
                "layer 'L': too many tiles: 5000 x 5000"},
        BadText{"layers_over_budget",
                mapWith("width=\"4096\" height=\"4096\" tilewidth=\"16\" tileheight=\"16\"",
                        layer("width=\"1\" height=\"1\"", "<data encoding=\"csv\">0</data>") +
                            "<layer name=\"Second\"><data encoding=\"csv\">0</data></layer>"),
                "layer 'Second': too many tiles: 4096 x 4096 would exceed the limit of 16777216"},
        BadText{"bad_opacity", mapWith(kSize, "<objectgroup name=\"o\" opacity=\"2\"/>"),
                "layer 'o': attribute 'opacity' out of range"},
        BadText{"nan_coordinate", mapWith(kSize, "<objectgroup name=\"o\"><object id=\"4\" x=\"nan\"/></objectgroup>"),
                "layer 'o': object 4: attribute 'x' is not a number: 'nan'"},
        BadText{"bad_points",
                mapWith(kSize,
                        "<objectgroup name=\"o\"><object id=\"4\"><polygon points=\"0,0 3\"/></object></objectgroup>"),
                "object 4: polygon: bad point '3'"},
        BadText{"class_property", mapWith(kSize, "<properties><property name=\"p\" type=\"class\"/></properties>"),
                "map: property 'p': unsupported type 'class'"},
        BadText{"bad_bool_property",
                mapWith(kSize, "<properties><property name=\"p\" type=\"bool\" value=\"yes\"/></properties>"),
                "property 'p' (bool): not true or false: 'yes'"},
        BadText{"unnamed_property", mapWith(kSize, "<properties><property value=\"1\"/></properties>"),
                "map: property without a 'name' attribute"},
        BadText{"tileset_without_firstgid", mapWith(kSize, "<tileset name=\"t\" tilewidth=\"16\" tileheight=\"16\"/>"),
                "tileset 't': missing attribute 'firstgid'"},
        BadText{"tileset_firstgid_with_flags",
                mapWith(kSize, "<tileset firstgid=\"2147483649\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"/>"),
                "tileset 't': attribute 'firstgid' out of range"},
        BadText{"object_gid_unknown",
                mapWith(kSize, "<objectgroup name=\"o\"><object id=\"9\" gid=\"3\"/></objectgroup>"),
                "layer 'o': object 9: gid 3 belongs to no tileset"},
        BadText{"groups_too_deep", mapWith(kSize, deepGroups(40)), "groups nested deeper than 32"},
        // Every number below is in range on its own; together they describe a picture no int can address.
        BadText{"sheet_too_wide",
                mapWith(kSize,
                        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"65536\" tileheight=\"16\" "
                        "tilecount=\"65536\" columns=\"65536\"/>"),
                "tileset 't': tile grid of 65536 x 1 tiles needs 4294967296 x 16 pixels (limit 16777216 per side)"},
        BadText{"sheet_too_tall",
                mapWith(kSize,
                        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"65536\" "
                        "tilecount=\"100000\" columns=\"1\"/>"),
                "tileset 't': tile grid of 1 x 100000 tiles"},
        BadText{"spacing_overflows",
                mapWith(kSize,
                        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"1\" tileheight=\"1\" spacing=\"65536\" "
                        "tilecount=\"40000\" columns=\"40000\"/>"),
                "tileset 't': tile grid of 40000 x 1 tiles"},
        BadText{"margin_pushes_past_limit",
                mapWith(kSize,
                        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" margin=\"65536\" "
                        "tilecount=\"1048570\" columns=\"1048570\"/>"),
                "tileset 't': tile grid of 1048570 x 1 tiles needs 16908192 x 131088 pixels"},
        BadText{"sparse_collection_ids",
                mapWith(kSize,
                        "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" tileheight=\"64\">"
                        "<tile id=\"268435000\"/></tileset>"),
                "tileset 't': tile grid of 1 x 268435001 tiles"}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.label); });

// The text ends inside the root tag, so parsing stops before any map exists. Both ok() and the
// conversion to bool must report the failure, since callers may use either one.
TEST(TmxMalformed, ErrorsNeverLeakAMap) {
  const Result r = parseMap("<map", "x.tmx", "");
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(static_cast<bool>(r));
  // The offset itself is left out of the comparison, so the test does not depend on where the XML
  // parser gives up.
  EXPECT_EQ(r.error().rfind("x.tmx: not well-formed XML at offset ", 0), 0u) << r.error();
}

}  // namespace
}  // namespace hq::tmx
