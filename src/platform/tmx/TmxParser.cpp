/*
 * Turns TMX text into a Map in one pass over the XML tree, with every number, colour and flag
 * checked as it is read. loadMap reads the file and hands its text to parseMap, which runs a
 * Parser and converts whatever it throws into a failed Result. The Parser reads tilesets first,
 * then layers and objects, and checks every gid last, because an object's template may add
 * tilesets on the way. Names of external tilesets and templates go through one lookup that accepts
 * only files inside the allowed folder trees. The Parser's members carry the tile budget, template
 * cache and used extent across layers, so one instance serves one map.
 */
#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>

#include "platform/tmx/TmxDecode.h"
#include "platform/tmx/TmxMap.h"

namespace hq::tmx {
namespace {

namespace fs = std::filesystem;

// Internal only: parse errors travel as this and are turned into a Result at the API boundary.
struct Fail {
  // Problem text without the map's label; parseMap puts the label in front. The struct does not
  // derive from std::exception, so it needs a catch clause of its own there.
  std::string message;
};

// Being noreturn lets value-returning readers such as readBool end in a call to this without a
// return statement after it.
[[noreturn]] void fail(const std::string& where, const std::string& problem) {
  throw Fail{where.empty() ? problem : where + ": " + problem};
}

std::string join(const std::string& where, const std::string& more) {
  return where.empty() ? more : where + ": " + more;
}

// Bounds the recursion of parseLayers, so a deeply nested file gives an error message instead of
// using up the stack.
constexpr int kMaxGroupDepth = 32;
constexpr std::int64_t kMaxTileSize = 65536;
// Largest number that leaves the four flag bits of a gid clear. It also caps tile counts, columns
// and local ids, so that sums of two such values still fit in 32 bits.
constexpr std::int64_t kMaxFirstGid = 0x0FFFFFFF;
constexpr std::int64_t kMaxImageSize = 1 << 24;

// A short, printable rendering of file text for messages.
std::string quote(std::string_view v) {
  std::string out = "'";
  const std::size_t limit = 40;
  for (std::size_t i = 0; i < v.size() && i < limit; ++i) {
    const auto u = static_cast<unsigned char>(v[i]);
    out += (u >= 0x20 && u < 0x7f) ? v[i] : '?';
  }
  if (v.size() > limit) out += "...";
  out += "'";
  return out;
}

bool parseInt64(std::string_view s, std::int64_t& out) {
  if (s.empty()) return false;
  // from_chars takes no leading blanks or plus sign and reports overflow through ec. The pointer
  // test rejects trailing text: "12px" stops at 'p' and fails, although 12 may already be in
  // `out`, so callers must ignore `out` after a false return.
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

bool parseDouble(std::string_view s, double& out) {
  if (s.empty()) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also accepts "inf" and "nan"; the finite test keeps them out of coordinates and
  // offsets, where they would spread through later arithmetic.
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Tells an absent attribute (nullopt) from an empty one (empty view), which the defaults and
// template overrides depend on. The view points into the XML document and must not outlive it.
std::optional<std::string_view> attr(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

std::string readString(const pugi::xml_node& node, const char* name, const char* fallback = "") {
  const pugi::xml_attribute a = node.attribute(name);
  return a ? std::string(a.value()) : std::string(fallback);
}

// An attribute without a fallback is required and its absence fails. The range covers only values
// from the file; a fallback is returned unchecked, so the caller must pass one that makes sense.
std::int64_t readInt(const pugi::xml_node& node, const char* name, const std::string& where,
                     std::optional<std::int64_t> fallback, std::int64_t min, std::int64_t max) {
  const auto text = attr(node, name);
  if (!text) {
    if (!fallback) fail(where, std::string("missing attribute '") + name + "'");
    return *fallback;
  }
  std::int64_t v = 0;
  if (!parseInt64(*text, v)) fail(where, std::string("attribute '") + name + "' is not an integer: " + quote(*text));
  if (v < min || v > max) {
    fail(where, std::string("attribute '") + name + "' out of range: " + std::to_string(v) + " (allowed " +
                    std::to_string(min) + ".." + std::to_string(max) + ")");
  }
  return v;
}

int readInt32(const pugi::xml_node& node, const char* name, const std::string& where, std::optional<int> fallback,
              int min, int max) {
  std::optional<std::int64_t> fb;
  if (fallback) fb = *fallback;
  // The cast loses nothing: min, max and the fallback are ints already, so whatever readInt
  // returns fits.
  return static_cast<int>(readInt(node, name, where, fb, min, max));
}

double readDouble(const pugi::xml_node& node, const char* name, const std::string& where, double fallback) {
  const auto text = attr(node, name);
  if (!text) return fallback;
  double v = 0.0;
  if (!parseDouble(*text, v)) fail(where, std::string("attribute '") + name + "' is not a number: " + quote(*text));
  return v;
}

// Accepts both the digit and the word spelling, in lower case only. An empty attribute is an
// error, not the fallback.
bool readBool(const pugi::xml_node& node, const char* name, const std::string& where, bool fallback) {
  const auto text = attr(node, name);
  if (!text) return fallback;
  if (*text == "1" || *text == "true") return true;
  if (*text == "0" || *text == "false") return false;
  fail(where, std::string("attribute '") + name + "' is not 0 or 1: " + quote(*text));
}

float readOpacity(const pugi::xml_node& node, const std::string& where) {
  const double v = readDouble(node, "opacity", where, 1.0);
  // Since each factor lies in 0..1, the product over nested groups stays in that range as well.
  if (v < 0.0 || v > 1.0) fail(where, "attribute 'opacity' out of range: " + quote(node.attribute("opacity").value()));
  return static_cast<float>(v);
}

std::optional<Color> readColor(const pugi::xml_node& node, const char* name, const std::string& where) {
  const auto text = attr(node, name);
  // An empty colour attribute counts as no colour; only text that is there but cannot be parsed is
  // an error.
  if (!text || text->empty()) return std::nullopt;
  auto c = parseColor(*text);
  if (!c) fail(where, std::string("attribute '") + name + "' is not a colour: " + quote(*text));
  return c;
}

// All character data of an element (Tiled writes one text node; comments may split it).
std::string elementText(const pugi::xml_node& node) {
  std::string out;
  for (const pugi::xml_node& child : node.children()) {
    // Takes only direct children, so text inside nested elements such as <chunk> is not included.
    // readChunks relies on this to spot loose tile data beside or instead of chunks.
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
  }
  return out;
}

// Works on the text of the path alone and does not look at the disk. With base "maps/a",
// "../t.tsx" becomes "maps/t.tsx"; an absolute path ignores the base.
std::string resolvePath(const std::string& baseDir, std::string_view relative) {
  const fs::path rel{std::string(relative)};
  if (rel.is_absolute() || baseDir.empty()) return rel.lexically_normal().string();
  return (fs::path(baseDir) / rel).lexically_normal().string();
}

std::size_t lineOf(std::string_view text, std::ptrdiff_t offset) {
  // Clamping keeps the iterator arithmetic inside the text whatever offset the XML parser reports.
  // Lines count from 1.
  const auto end =
      static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

void loadXml(pugi::xml_document& doc, std::string_view xml, const std::string& where) {
  // load_buffer works on its own copy, so `xml` need not outlive this call. The encoding is fixed
  // to UTF-8 instead of being detected from the bytes.
  const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!res) {
    fail(where, "not well-formed XML at offset " + std::to_string(res.offset) + " (line " +
                    std::to_string(lineOf(xml, res.offset)) + "): " + res.description());
  }
}

// Reads a whole regular file, refusing devices, folders and anything larger than the cap.
bool readFile(const std::string& path, std::string& out, std::string& error) {
  std::error_code ec;
  // The kind of file is checked before it is opened, because opening something like a named pipe
  // could block. Any failure of the status call is reported like a missing file.
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) {
    error = "cannot open file (No such file or directory)";
    return false;
  }
  if (!fs::is_regular_file(st)) {
    error = "not a regular file";
    return false;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    error = "cannot read file size (" + ec.message() + ")";
    return false;
  }
  // Comes before the buffer is allocated, so the cap limits memory as well as reading time.
  if (size > static_cast<std::uintmax_t>(kMaxFileBytes)) {
    error = "file is too large (" + std::to_string(size) + " bytes, limit " + std::to_string(kMaxFileBytes) + ")";
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::string("cannot open file (") + std::strerror(errno) + ")";
    return false;
  }
  out.assign(static_cast<std::size_t>(size), '\0');
  // An empty file skips the read and succeeds with empty text; the XML parser then reports the
  // problem. For other files a short count, for example when the file shrank after its size was
  // taken, ends as a read error below.
  const std::size_t got = size ? std::fread(out.data(), 1, out.size(), f) : 0;
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad || got != out.size()) {
    error = "read error";
    return false;
  }
  return true;
}

std::optional<PropertyType> propertyTypeFromName(std::string_view name) {
  // An empty name means string, because an absent type attribute arrives here as empty text.
  if (name.empty() || name == "string") return PropertyType::String;
  if (name == "int") return PropertyType::Int;
  if (name == "float") return PropertyType::Float;
  if (name == "bool") return PropertyType::Bool;
  if (name == "color") return PropertyType::Color;
  if (name == "file") return PropertyType::File;
  if (name == "object") return PropertyType::Object;
  return std::nullopt;
}

// Checks each value against its declared type now, so code that reads a loaded map can count on
// asInt() and its siblings succeeding for a property of that type; an empty colour is the
// exception. Repeated names are all kept, in file order.
Properties parseProperties(const pugi::xml_node& owner, const std::string& where) {
  Properties props;
  for (const pugi::xml_node& block : owner.children("properties")) {
    for (const pugi::xml_node& node : block.children("property")) {
      const auto name = attr(node, "name");
      if (!name) fail(where, "property without a 'name' attribute");
      // Context strings are built only on failure: a level has hundreds of properties.
      auto pwhere = [&] { return join(where, "property " + quote(*name)); };
      Property p;
      p.name = std::string(*name);
      const char* typeName = node.attribute("type").value();
      const auto type = propertyTypeFromName(typeName);
      if (!type) fail(pwhere(), "unsupported type " + quote(typeName));
      p.type = *type;
      // A value attribute that is present but empty wins over the element body; the body is read
      // only when the attribute is absent.
      if (const auto value = attr(node, "value")) {
        p.value = std::string(*value);
      } else {
        p.value = elementText(node);  // multi-line text lives in the element body
      }
      auto twhere = [&] { return pwhere() + " (" + std::string(toString(p.type)) + ")"; };
      switch (p.type) {
        case PropertyType::Int:
          if (!p.asInt()) fail(twhere(), "not an integer: " + quote(p.value));
          break;
        case PropertyType::Object:
          // Object ids may be 0 but not negative. Whether the map has an object with that id is
          // not checked here.
          if (!p.asInt() || *p.asInt() < 0) fail(twhere(), "not an object id: " + quote(p.value));
          break;
        case PropertyType::Float:
          if (!p.asFloat()) fail(twhere(), "not a number: " + quote(p.value));
          break;
        case PropertyType::Bool:
          if (!p.asBool()) fail(twhere(), "not true or false: " + quote(p.value));
          break;
        case PropertyType::Color:
          // An empty colour stays legal as "no colour set"; asColor() then gives nullopt.
          if (!p.value.empty() && !p.asColor()) fail(twhere(), "not a colour: " + quote(p.value));
          break;
        case PropertyType::String:
        case PropertyType::File:
          break;
      }
      props.list.push_back(std::move(p));
    }
  }
  return props;
}

// Names a layer for messages by the best clue it has: name, then id, then neither. A missing name
// therefore does not lose the id that could locate the layer.
std::string describeLayer(const pugi::xml_node& node) {
  const auto name = attr(node, "name");
  if (name && !name->empty()) return "layer " + quote(*name);
  const auto id = attr(node, "id");
  if (id) return "layer with id " + quote(*id);
  return "unnamed layer";
}

// Shared loader state for one map (search paths, tile budget).
class Parser {
 public:
  // Keeps only a reference to the search folders, so the caller's vector must outlive the parser.
  // baseDir is moved into a copy of its own.
  Parser(std::string baseDir, const std::vector<std::string>& searchDirs)
      : baseDir_(std::move(baseDir)), searchDirs_(searchDirs) {}

  // Call it once per Parser: the tile budget, used extent, tileset files and caches are not reset.
  // `doc` must stay alive to the end, since the nodes handed on are only handles into it.
  Map parse(std::string_view xml) {
    pugi::xml_document doc;
    loadXml(doc, xml, "");
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "map") {
      fail("", "root element is <" + std::string(root.name()) + ">, expected <map>");
    }
    const std::string where = "map";
    Map map;
    map.orientation = readString(root, "orientation", "orthogonal");
    if (map.orientation != "orthogonal") fail("", "unsupported orientation " + quote(map.orientation));
    map.infinite = readBool(root, "infinite", where, false);
    map.renderOrder = readString(root, "renderorder", "right-down");
    map.width = readInt32(root, "width", where, std::nullopt, 1, static_cast<int>(kMaxTiles));
    map.height = readInt32(root, "height", where, std::nullopt, 1, static_cast<int>(kMaxTiles));
    // Both factors are at most 2^24, so the 64-bit product cannot overflow. An infinite map's
    // declared size must pass this too, although fitInfiniteMap may replace it later.
    if (std::int64_t{map.width} * map.height > kMaxTiles) {
      fail("", "map is too large: " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                   " tiles (limit " + std::to_string(kMaxTiles) + ")");
    }
    map.tileWidth = readInt32(root, "tilewidth", where, std::nullopt, 1, static_cast<int>(kMaxTileSize));
    map.tileHeight = readInt32(root, "tileheight", where, std::nullopt, 1, static_cast<int>(kMaxTileSize));
    map.backgroundColor = readColor(root, "backgroundcolor", where);
    map.properties = parseProperties(root, where);

    // Takes all tilesets in a pass of their own, wherever they stand among the root's children. A
    // template met in a layer compares its tileset with this list and may append to it, so the
    // list has to be complete first.
    for (const pugi::xml_node& child : root.children()) {
      if (std::string_view(child.name()) == "tileset") {
        std::string real;
        map.tilesets.push_back(parseMapTileset(child, baseDir_, real));
        // Pushed together with the tileset, because gidInMap uses one index for both lists.
        tilesetFiles_.push_back(std::move(real));
      }
    }
    // Lets gidInMap reach the map being built. It points at a local variable, so it holds only
    // until this method returns, and it must be set before parseLayers reads the first template.
    map_ = &map;
    parseLayers(root, map, Inherited{}, 0);
    if (map.infinite) fitInfiniteMap(map);
    // Has to come after the layers: templates may have added the very tilesets that their objects'
    // gids belong to.
    checkGids(map);
    return map;
  }

 private:
  // What a <group> passes down to its layers.
  struct Inherited {
    double offsetX = 0.0;
    double offsetY = 0.0;
    float opacity = 1.0f;
    bool visible = true;
  };

  // A <tileset> of a map or a template, relative to `dir`; `real` gets the canonical file of an
  // external one (empty when embedded), so that a template's tileset can be matched to the map's.
  Tileset parseMapTileset(const pugi::xml_node& node, const std::string& dir, std::string& real) {
    const auto source = attr(node, "source");
    std::string where = source ? "tileset " + quote(*source) : "tileset " + quote(readString(node, "name"));
    // firstgid comes from the referring element even for an external file, because the same
    // tileset may start at different gids in different maps.
    const auto firstGid = static_cast<std::uint32_t>(readInt(node, "firstgid", where, std::nullopt, 1, kMaxFirstGid));
    if (!source) {
      Tileset ts = parseTilesetBody(node, where, dir);
      ts.firstGid = firstGid;
      return ts;
    }
    std::vector<std::string> tried;
    const std::optional<External> found = findExternal(*source, dir, tried);
    if (!found) {
      std::string list;
      for (const std::string& t : tried) list += (list.empty() ? "" : ", ") + t;
      fail(where,
           "external tileset not found inside the map's folder or the search folders (looked for: " + list + ")");
    }
    const std::string& path = found->path;
    where += " (" + path + ")";
    std::string text;
    std::string error;
    // Opens the resolved path that passed the folder check, not the path as written, so what was
    // checked is what is read.
    if (!readFile(found->real.string(), text, error)) fail(where, error);
    pugi::xml_document doc;
    loadXml(doc, text, where);
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "tileset") {
      fail(where, "root element is <" + std::string(root.name()) + ">, expected <tileset>");
    }
    // Images resolve against the folder of the path as named, not of the link's target. A tileset
    // reached through a link therefore looks for its image beside the link.
    Tileset ts = parseTilesetBody(root, where, fs::path(path).parent_path().string());
    ts.firstGid = firstGid;
    ts.source = path;
    real = found->real.string();
    return ts;
  }

  // A tileset file found for a map: the path as the map names it, and the real file behind it.
  struct External {
    std::string path;
    fs::path real;
  };

  // Tries the folder of the file that names it, then each search dir and its "Maps" sub-folder. A candidate only counts
  // when the real file (links resolved) lies inside a folder tree the map may use, and an outside file
  // is treated exactly like a missing one, so a map cannot probe or read the rest of the disk.
  std::optional<External> findExternal(std::string_view source, const std::string& dir,
                                       std::vector<std::string>& tried) {
    std::vector<std::string> candidates;
    const fs::path rel{std::string(source)};
    candidates.push_back(resolvePath(dir, source));
    // An absolute source has just the one candidate. For a relative "t.tsx" with search folder
    // "data" the order is the naming file's folder, data/t.tsx, then data/Maps/t.tsx, and the
    // first acceptable file wins.
    if (!rel.is_absolute()) {
      for (const std::string& dir : searchDirs_) {
        candidates.push_back(resolvePath(dir, source));
        candidates.push_back(resolvePath((fs::path(dir) / "Maps").string(), source));
      }
    }
    for (const std::string& c : candidates) {
      std::error_code ec;
      // canonical() fails for a path that does not exist, so this one call both tests for the file
      // and resolves links and ".." parts for the tree check.
      fs::path real = fs::canonical(c, ec);
      if (!ec && fs::is_regular_file(real, ec) && !ec && insideAllowedTree(real)) return External{c, std::move(real)};
      tried.push_back(c);
    }
    return std::nullopt;
  }

  bool insideAllowedTree(const fs::path& real) {
    // Built on first use, so a map without external files never scans folders. The roots come from
    // the map's folder and the search folders only; a template in another folder adds none.
    if (!rootsKnown_) {
      rootsKnown_ = true;
      std::error_code ec;
      const fs::path mapDir = fs::canonical(baseDir_.empty() ? fs::path(".") : fs::path(baseDir_), ec);
      if (!ec) {
        roots_.push_back(mapDir);
        if (auto project = projectFolderAbove(mapDir)) roots_.push_back(*project);
      }
      // A search folder inside a Tiled project (the game's data/Maps) shares that project's files too.
      for (const std::string& dir : searchDirs_) {
        fs::path d = fs::canonical(dir, ec);
        // A search folder that does not exist is skipped without an error; the others still count.
        if (ec) continue;
        if (auto project = projectFolderAbove(d)) roots_.push_back(*project);
        roots_.push_back(std::move(d));
      }
    }
    return std::any_of(roots_.begin(), roots_.end(), [&](const fs::path& root) { return isWithin(real, root); });
  }

  // The nearest folder at or above `dir` that holds a Tiled project file: maps of one project share
  // tilesets across its sub-folders.
  static std::optional<fs::path> projectFolderAbove(const fs::path& dir) {
    for (fs::path d = dir;; d = d.parent_path()) {
      std::error_code ec;
      // An unreadable folder sets ec and ends only this inner loop; the search goes on with the
      // parent. It stops where parent_path() returns the same path, which is the file system root.
      for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->path().extension() == ".tiled-project" && it->is_regular_file(typeError)) return d;
      }
      if (d == d.parent_path()) return std::nullopt;
    }
  }

  // Both paths are canonical, so a component-wise prefix test is exact.
  static bool isWithin(const fs::path& p, const fs::path& root) {
    auto r = root.begin();
    auto q = p.begin();
    for (; r != root.end(); ++r, ++q) {
      if (r->empty()) continue;  // trailing separator of a root such as "/"
      // Comparing whole components is what keeps "/data/maps2" out of "/data/maps", which a plain
      // text prefix would let in. The root itself counts as within.
      if (q == p.end() || *q != *r) return false;
    }
    return true;
  }

  // Each limit alone still lets tile size times column (or row) count run past what pixel arithmetic
  // can hold, so the whole grid of tiles, margins and spacing must fit on the largest allowed image.
  static void checkSheetFits(const Tileset& ts, const std::string& where) {
    if (ts.tileCount <= 0) return;
    // With no column count the tiles are taken as one column. Rows round up: 10 tiles in 4 columns
    // give (10 + 3) / 4 = 3.
    const std::int64_t cols = std::max(ts.columns, 1);
    const std::int64_t rows = (std::int64_t{ts.tileCount} + cols - 1) / cols;
    auto extent = [&](std::int64_t n, int tile) {
      // Margin on both sides, n tiles and the n - 1 gaps between them. For 4 columns of 16 pixels
      // with margin 1 and spacing 2 that is 2 + 64 + 6 = 72. The limits on each field keep the
      // 64-bit result far from overflow.
      return 2 * std::int64_t{ts.margin} + n * tile + (n - 1) * ts.spacing;
    };
    const std::int64_t w = extent(cols, ts.tileWidth);
    const std::int64_t h = extent(rows, ts.tileHeight);
    if (w > kMaxImageSize || h > kMaxImageSize) {
      fail(where, "tile grid of " + std::to_string(cols) + " x " + std::to_string(rows) + " tiles needs " +
                      std::to_string(w) + " x " + std::to_string(h) + " pixels (limit " +
                      std::to_string(kMaxImageSize) + " per side)");
    }
  }

  // Reads the part that embedded and external tilesets share. firstGid stays at its default and
  // must be set by the caller; `dir` is the folder of the file holding this element, since image
  // paths are relative to it.
  static Tileset parseTilesetBody(const pugi::xml_node& node, const std::string& where, const std::string& dir) {
    Tileset ts;
    ts.name = readString(node, "name");
    ts.tileWidth = readInt32(node, "tilewidth", where, std::nullopt, 1, static_cast<int>(kMaxTileSize));
    ts.tileHeight = readInt32(node, "tileheight", where, std::nullopt, 1, static_cast<int>(kMaxTileSize));
    ts.spacing = readInt32(node, "spacing", where, 0, 0, static_cast<int>(kMaxTileSize));
    ts.margin = readInt32(node, "margin", where, 0, 0, static_cast<int>(kMaxTileSize));
    ts.tileCount = readInt32(node, "tilecount", where, 0, 0, static_cast<int>(kMaxFirstGid));
    ts.columns = readInt32(node, "columns", where, 0, 0, static_cast<int>(kMaxFirstGid));
    if (const pugi::xml_node off = node.child("tileoffset")) {
      ts.tileOffsetX = readInt32(off, "x", join(where, "tileoffset"), 0, -static_cast<int>(kMaxTileSize),
                                 static_cast<int>(kMaxTileSize));
      ts.tileOffsetY = readInt32(off, "y", join(where, "tileoffset"), 0, -static_cast<int>(kMaxTileSize),
                                 static_cast<int>(kMaxTileSize));
    }
    if (const pugi::xml_node image = node.child("image")) {
      const std::string iwhere = join(where, "image");
      const auto src = attr(image, "source");
      // A sheet image must name its file, while the image of a single tile further down may leave
      // it out and then just has an empty path.
      if (!src || src->empty()) fail(iwhere, "missing attribute 'source'");
      ts.imageSource = resolvePath(dir, *src);
      ts.imageWidth = readInt32(image, "width", iwhere, 0, 0, static_cast<int>(kMaxImageSize));
      ts.imageHeight = readInt32(image, "height", iwhere, 0, 0, static_cast<int>(kMaxImageSize));
    }
    std::uint32_t maxTileId = 0;
    for (const pugi::xml_node& t : node.children("tile")) {
      TileInfo info;
      const std::string twhere = join(where, "tile " + quote(t.attribute("id").value()));
      // The top value is one below the gid limit, so id + 1 as used for counts and spans stays
      // within it.
      info.id = static_cast<std::uint32_t>(readInt(t, "id", twhere, std::nullopt, 0, kMaxFirstGid - 1));
      info.type = readString(t, "type");
      if (info.type.empty()) info.type = readString(t, "class");
      info.properties = parseProperties(t, twhere);
      if (const pugi::xml_node image = t.child("image")) {
        const auto src = attr(image, "source");
        if (src && !src->empty()) info.imageSource = resolvePath(dir, *src);
        info.imageWidth = readInt32(image, "width", join(twhere, "image"), 0, 0, static_cast<int>(kMaxImageSize));
        info.imageHeight = readInt32(image, "height", join(twhere, "image"), 0, 0, static_cast<int>(kMaxImageSize));
      }
      maxTileId = std::max(maxTileId, info.id);
      ts.tiles.push_back(std::move(info));
    }
    // Older files omit tilecount/columns; derive them from the image the way Tiled does.
    if (ts.imageWidth > 0 && ts.imageHeight > 0) {
      // Adding one spacing makes up for the last column having no gap after it. A 70 pixel wide
      // image with margin 1, spacing 2 and 16 pixel tiles gives (70 - 2 + 2) / 18 = 3 columns; a
      // fourth would need 72 pixels.
      const std::int64_t cols =
          (std::int64_t{ts.imageWidth} - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing);
      const std::int64_t rows =
          (std::int64_t{ts.imageHeight} - 2 * ts.margin + ts.spacing) / (ts.tileHeight + ts.spacing);
      // Margins wider than the image make the quotient zero or negative; the clamp turns that into
      // 0 columns. It also keeps c * r below within 64 bits.
      const std::int64_t c = std::clamp<std::int64_t>(cols, 0, kMaxFirstGid);
      const std::int64_t r = std::clamp<std::int64_t>(rows, 0, kMaxFirstGid);
      // Only values the file left out or gave as 0 are filled in. A given column count stays, even
      // where the image would suggest another one.
      if (ts.columns == 0) ts.columns = static_cast<int>(c);
      if (ts.tileCount == 0) ts.tileCount = static_cast<int>(std::min(c * r, kMaxFirstGid));
    } else if (ts.tileCount == 0 && !ts.tiles.empty()) {
      // Without a sheet size the count must reach past the highest listed id: tiles 5 and 9 give
      // 10.
      ts.tileCount = static_cast<int>(maxTileId) + 1;
    }
    // Runs last because the derived columns and count have to be checked as well as the given
    // ones.
    checkSheetFits(ts, where);
    return ts;
  }

  void parseLayers(const pugi::xml_node& parent, Map& map, const Inherited& inherited, int depth) {
    for (const pugi::xml_node& child : parent.children()) {
      const std::string_view kind = child.name();
      if (kind == "layer") {
        map.layers.emplace_back(parseTileLayer(child, map, inherited));
      } else if (kind == "objectgroup") {
        map.layers.emplace_back(parseObjectGroup(child, inherited));
      } else if (kind == "group") {
        const std::string where = describeLayer(child);
        // Top-level groups arrive with depth 0, so 32 levels are accepted and the 33rd fails.
        if (depth >= kMaxGroupDepth) fail(where, "groups nested deeper than " + std::to_string(kMaxGroupDepth));
        // Works on a copy, so one group's offset, opacity and visibility do not leak into the
        // layers after it. Offsets 10 and 5 of two nested groups give their layers 15; opacities
        // 0.5 and 0.5 give 0.25.
        Inherited inner = inherited;
        inner.offsetX += readDouble(child, "offsetx", where, 0.0);
        inner.offsetY += readDouble(child, "offsety", where, 0.0);
        inner.opacity *= readOpacity(child, where);
        inner.visible = inner.visible && readBool(child, "visible", where, true);
        parseLayers(child, map, inner, depth + 1);
      }
      // Image layers and editor settings carry nothing the game reads.
    }
  }

  TileLayer parseTileLayer(const pugi::xml_node& node, const Map& map, const Inherited& inherited) {
    const std::string where = describeLayer(node);
    TileLayer layer;
    layer.name = readString(node, "name");
    layer.id = readInt32(node, "id", where, 0, 0, INT32_MAX);
    layer.width = readInt32(node, "width", where, map.width, 1, static_cast<int>(kMaxTiles));
    layer.height = readInt32(node, "height", where, map.height, 1, static_cast<int>(kMaxTiles));
    const std::int64_t count = std::int64_t{layer.width} * layer.height;
    // An infinite map's layer is as large as its chunks; the budget is charged for those instead.
    if (!map.infinite && count > kMaxTiles - tilesUsed_) {
      fail(where, "too many tiles: " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                      " would exceed the limit of " + std::to_string(kMaxTiles) + " tiles per map");
    }
    if (!map.infinite) tilesUsed_ += count;
    layer.offsetX = inherited.offsetX + readDouble(node, "offsetx", where, 0.0);
    layer.offsetY = inherited.offsetY + readDouble(node, "offsety", where, 0.0);
    layer.opacity = inherited.opacity * readOpacity(node, where);
    layer.visible = inherited.visible && readBool(node, "visible", where, true);
    layer.properties = parseProperties(node, where);

    const pugi::xml_node data = node.child("data");
    if (!data) fail(where, "missing <data> element");
    if (map.infinite) {
      // Replaces the width and height read above with the extent of the chunks and adds to the
      // offset, so the layer's own offset must already be set.
      readChunks(data, map, layer, where);
      return layer;
    }
    if (data.child("chunk")) fail(where, "chunked tile data is only used by infinite maps, which are not supported");
    decodeGids(data, elementText(data), static_cast<std::size_t>(count), where, layer.gids);
    return layer;
  }

  // Tile data of one layer or chunk: `expected` gids in the encoding and compression `data` names.
  static void decodeGids(const pugi::xml_node& data, const std::string& text, std::size_t expected,
                         const std::string& where, std::vector<std::uint32_t>& gids) {
    // Data without an encoding attribute is treated as "xml", one element per tile, and ends in
    // the unsupported branch at the bottom.
    const std::string encoding = readString(data, "encoding", "xml");
    const std::string compression = readString(data, "compression");
    std::string error;
    if (encoding == "csv") {
      if (!compression.empty()) fail(where, "compression " + quote(compression) + " needs base64 encoding");
      if (!detail::parseCsvGids(text, expected, gids, error)) fail(where, error);
    } else if (encoding == "base64") {
      std::vector<std::uint8_t> bytes;
      if (!detail::decodeBase64(text, bytes, error)) fail(where, error);
      if (compression == "zlib" || compression == "gzip") {
        std::vector<std::uint8_t> raw;
        // Each gid takes four bytes, so a 16 x 16 chunk of 256 gids has to unpack to 1024 bytes.
        if (!detail::inflateExact(bytes, expected * 4, raw, error)) fail(where, compression + ": " + error);
        bytes.swap(raw);
      } else if (!compression.empty()) {
        fail(where, "unsupported compression " + quote(compression));
      }
      if (!detail::bytesToGids(bytes, expected, gids, error)) fail(where, error);
    } else {
      fail(where, "unsupported encoding " + quote(encoding));
    }
  }

  // In tiles from the map's origin; x and y may be negative. The bounds applied in readChunkRect
  // keep sums and differences of two chunks small enough to multiply in 64 bits.
  struct ChunkRect {
    std::int64_t x, y, width, height;
  };

  static ChunkRect readChunkRect(const pugi::xml_node& chunk, const std::string& where) {
    ChunkRect c{};
    c.x = readInt(chunk, "x", where, std::nullopt, -kMaxTiles, kMaxTiles);
    c.y = readInt(chunk, "y", where, std::nullopt, -kMaxTiles, kMaxTiles);
    c.width = readInt(chunk, "width", where, std::nullopt, 1, kMaxTiles);
    c.height = readInt(chunk, "height", where, std::nullopt, 1, kMaxTiles);
    return c;
  }

  // An infinite map's layer keeps its tiles in chunks anywhere around the origin. The layer becomes the
  // rectangle around its chunks, placed by its offset, so every tile stays where Tiled shows it.
  void readChunks(const pugi::xml_node& data, const Map& map, TileLayer& layer, const std::string& where) {
    if (!data.child("chunk") && elementText(data).find_first_not_of(" \t\r\n") != std::string::npos) {
      fail(where, "tile data of an infinite map must be in <chunk> elements");
    }
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    // First pass: only the rectangles are read, to find the extent before anything is allocated.
    // Chunks 16 wide at x = -16 and x = 16 give x0 = -16 and x1 = 32, a layer 48 tiles wide.
    for (const pugi::xml_node& chunk : data.children("chunk")) {
      const ChunkRect c = readChunkRect(chunk, chunkWhere(where, chunk));
      x0 = any ? std::min(x0, c.x) : c.x;
      y0 = any ? std::min(y0, c.y) : c.y;
      x1 = any ? std::max(x1, c.x + c.width) : c.x + c.width;
      y1 = any ? std::max(y1, c.y + c.height) : c.y + c.height;
      any = true;
    }
    layer.width = 0;
    layer.height = 0;
    if (!any) return;  // an empty layer of an infinite map has no chunks at all
    const std::int64_t area = (x1 - x0) * (y1 - y0);
    // Charges the whole rectangle, gaps included, because that is what gets allocated. Two small
    // chunks far apart can therefore exceed the limit.
    if (x1 - x0 > kMaxTiles || y1 - y0 > kMaxTiles || area > kMaxTiles - tilesUsed_) {
      fail(where, "too many tiles: chunks span " + std::to_string(x1 - x0) + " x " + std::to_string(y1 - y0) +
                      " tiles, which would exceed the limit of " + std::to_string(kMaxTiles) + " tiles per map");
    }
    tilesUsed_ += area;
    layer.width = static_cast<int>(x1 - x0);
    layer.height = static_cast<int>(y1 - y0);
    // Gid 0 of the layer is the tile at (x0, y0), so the origin moves by that many tiles. With x0
    // = -16 and 16 pixel tiles the layer shifts 256 pixels to the left.
    layer.offsetX += static_cast<double>(x0) * map.tileWidth;
    layer.offsetY += static_cast<double>(y0) * map.tileHeight;
    // Zero means no tile, so the places between chunks stay empty without further work.
    layer.gids.assign(static_cast<std::size_t>(area), 0);
    std::vector<std::uint32_t> tiles;
    for (const pugi::xml_node& chunk : data.children("chunk")) {
      const std::string cwhere = chunkWhere(where, chunk);
      const ChunkRect c = readChunkRect(chunk, cwhere);
      // Encoding and compression stand on <data>, while the text comes from the chunk. `tiles` is
      // reused from chunk to chunk, and the loop below reads it from index 0, so decoding has to
      // replace its contents and not append.
      decodeGids(data, elementText(chunk), static_cast<std::size_t>(c.width * c.height), cwhere, tiles);
      for (std::int64_t r = 0; r < c.height; ++r) {
        for (std::int64_t col = 0; col < c.width; ++col) {
          const std::uint32_t gid = tiles[static_cast<std::size_t>(r * c.width + col)];
          // Empty cells do not widen the used extent, so padding in a chunk does not enlarge the
          // level. Where chunks overlap, an empty cell also leaves the earlier chunk's tile in
          // place.
          if (gid == 0) continue;
          // Moves from chunk to layer coordinates: with x0 = -16, column 3 of the chunk at x = 16
          // lands in layer column 16 + 16 + 3 = 35.
          layer.gids[static_cast<std::size_t>((c.y - y0 + r) * layer.width + (c.x - x0 + col))] = gid;
          // Measured from the map's origin, not from the layer's left edge, so the layers can be
          // compared. Pixel offsets of layers and groups play no part.
          usedRight_ = std::max(usedRight_, c.x + col + 1);
          usedBottom_ = std::max(usedBottom_, c.y + r + 1);
        }
      }
    }
  }

  static std::string chunkWhere(const std::string& where, const pugi::xml_node& chunk) {
    return join(where, "chunk at " + quote(chunk.attribute("x").value()) + ", " + quote(chunk.attribute("y").value()));
  }

  // The size Tiled saves with an infinite map is only where it started; the level is as wide and as
  // tall as its tiles reach from the origin.
  void fitInfiniteMap(Map& map) const {
    // Both extents start at 0, so tiles lying wholly left of or above the origin leave them there,
    // and the map keeps its declared size.
    if (usedRight_ <= 0 || usedBottom_ <= 0) return;
    // Needed although each layer met the budget: one layer may reach far right and another far
    // down, and the map spans both.
    if (usedRight_ * usedBottom_ > kMaxTiles) {
      fail("", "map is too large: tiles reach " + std::to_string(usedRight_) + " x " + std::to_string(usedBottom_) +
                   " tiles (limit " + std::to_string(kMaxTiles) + ")");
    }
    // The extents are already one past the last tile: a rightmost tile in column 39 and a lowest
    // one in row 11 give 40 x 12.
    map.width = static_cast<int>(usedRight_);
    map.height = static_cast<int>(usedBottom_);
  }

  ObjectGroup parseObjectGroup(const pugi::xml_node& node, const Inherited& inherited) {
    const std::string where = describeLayer(node);
    ObjectGroup group;
    group.name = readString(node, "name");
    group.id = readInt32(node, "id", where, 0, 0, INT32_MAX);
    group.offsetX = inherited.offsetX + readDouble(node, "offsetx", where, 0.0);
    group.offsetY = inherited.offsetY + readDouble(node, "offsety", where, 0.0);
    group.opacity = inherited.opacity * readOpacity(node, where);
    group.visible = inherited.visible && readBool(node, "visible", where, true);
    group.color = readColor(node, "color", where);
    group.properties = parseProperties(node, where);
    std::size_t index = 0;
    for (const pugi::xml_node& o : node.children("object")) {
      const auto idText = attr(o, "id");
      // Objects without an id are named by their position, counted from 1. The id text is cut to
      // 20 characters, as it has not been checked yet.
      const std::string owhere =
          join(where, idText ? "object " + std::string(*idText).substr(0, 20) : "object #" + std::to_string(index + 1));
      ++index;
      Object object;
      // The template has to be filled in first, because readObjectInto uses the object's present
      // values as its fallbacks.
      if (const auto tmpl = attr(o, "template")) object = templateObject(*tmpl, baseDir_, owhere);
      readObjectInto(o, owhere, object);
      group.objects.push_back(std::move(object));
    }
    return group;
  }

  // Reads what the element says over `o`: an instance's own attributes and properties win over its
  // template's, and whatever it leaves out stays as the template has it.
  static void readObjectInto(const pugi::xml_node& node, const std::string& where, Object& o) {
    o.id = readInt32(node, "id", where, o.id, 0, INT32_MAX);
    // Tests for presence rather than content, so an instance can clear its template's name with an
    // empty attribute.
    if (attr(node, "name")) o.name = readString(node, "name");
    if (attr(node, "type")) {
      o.type = readString(node, "type");
    } else if (attr(node, "class")) {
      o.type = readString(node, "class");
    }
    o.x = readDouble(node, "x", where, o.x);
    o.y = readDouble(node, "y", where, o.y);
    o.width = readDouble(node, "width", where, o.width);
    o.height = readDouble(node, "height", where, o.height);
    o.rotation = readDouble(node, "rotation", where, o.rotation);
    o.visible = readBool(node, "visible", where, o.visible);
    // The whole 32-bit range is allowed because flip flags sit in the top bits. The raw number is
    // stored; for a gid written in a template, templateObject translates it afterwards.
    if (attr(node, "gid"))
      o.gid = static_cast<std::uint32_t>(readInt(node, "gid", where, std::nullopt, 0, 0xFFFFFFFFll));
    // Merges by name: a template with a=1, b=2 and an instance with b=3, c=4 give a=1, b=3, c=4. A
    // name repeated within one element also ends as a single property holding the last value.
    for (Property& p : parseProperties(node, where).list) {
      auto same = std::find_if(o.properties.list.begin(), o.properties.list.end(),
                               [&](const Property& q) { return q.name == p.name; });
      if (same != o.properties.list.end()) {
        *same = std::move(p);
      } else {
        o.properties.list.push_back(std::move(p));
      }
    }
    readShape(node, where, o);
  }

  static void readShape(const pugi::xml_node& node, const std::string& where, Object& o) {
    if (node.child("ellipse")) {
      o.shape = ObjectShape::Ellipse;
    } else if (node.child("point")) {
      o.shape = ObjectShape::Point;
    } else if (const pugi::xml_node poly = node.child("polygon")) {
      o.shape = ObjectShape::Polygon;
      o.points = parsePoints(poly, join(where, "polygon"));
      return;
    } else if (const pugi::xml_node line = node.child("polyline")) {
      o.shape = ObjectShape::Polyline;
      o.points = parsePoints(line, join(where, "polyline"));
      return;
    } else if (node.child("text")) {
      o.shape = ObjectShape::Text;
    } else {
      return;  // no shape of its own: a template's shape stays
    }
    // Ellipse, point and text have no points, so those of a template's polygon must go. The
    // polygon and polyline branches replace the list and return earlier.
    o.points.clear();
  }

  // The object of a template file (.tx), found like an external tileset, read once per map. Its gid
  // counts in the template's own tileset, which joins the map's tilesets unless the map has it already.
  Object templateObject(std::string_view source, const std::string& dir, const std::string& where) {
    std::vector<std::string> tried;
    const std::optional<External> found = findExternal(source, dir, tried);
    if (!found) {
      std::string list;
      for (const std::string& t : tried) list += (list.empty() ? "" : ", ") + t;
      fail(where, "template " + quote(source) +
                      " not found inside the map's folder or the search folders (looked for: " + list + ")");
    }
    const std::string key = found->real.string();
    // Keyed by the resolved file, so different spellings of a path share one entry. The caller
    // gets a copy that it may overwrite.
    if (auto cached = templates_.find(key); cached != templates_.end()) return cached->second;
    // A file enters the cache only when it is finished, so meeting one that is still being read
    // means it refers back to itself, directly or through others.
    const bool seen =
        std::any_of(templateChain_.begin(), templateChain_.end(), [&](const auto& t) { return t.second == key; });
    // The size test stops a long chain without a repeat as well: with 16 files being read, a 17th
    // is refused.
    if (seen || templateChain_.size() >= kMaxTemplateDepth) {
      std::string chain;
      for (const auto& t : templateChain_) chain += t.first + " -> ";
      fail(where, "templates refer to each other in a cycle: " + chain + found->path);
    }
    const std::string twhere = join(where, "template " + quote(source) + " (" + found->path + ")");
    std::string text;
    std::string error;
    if (!readFile(key, text, error)) fail(twhere, error);
    pugi::xml_document doc;
    loadXml(doc, text, twhere);
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "template") {
      fail(twhere, "root element is <" + std::string(root.name()) + ">, expected <template>");
    }
    const pugi::xml_node node = root.child("object");
    if (!node) fail(twhere, "missing <object> element");
    const std::string tdir = fs::path(found->path).parent_path().string();
    // Must come before the recursive call, or a cycle would not be noticed. If something throws,
    // the entry stays, which does no harm because the exception ends the whole parse.
    templateChain_.emplace_back(found->path, key);
    Object o;
    // The inner template is looked up from this template's folder, not the map's, since its path
    // is relative to the file that names it.
    if (const auto inner = attr(node, "template")) o = templateObject(*inner, tdir, twhere);
    const bool innerGid = o.gid.has_value();
    readObjectInto(node, twhere, o);
    templateChain_.pop_back();
    o.id = 0;  // ids belong to the instances
    // Translates only a gid this file wrote itself. One inherited from the inner template is
    // already in the map's numbering: if 5 became 105 there, doing it again would look up 105 in
    // the wrong tileset.
    if (o.gid && (!innerGid || attr(node, "gid"))) o.gid = gidInMap(root, *o.gid, tdir, twhere);
    // Stored with the id cleared and the gid translated, so later instances need no further work
    // on it.
    templates_.emplace(key, o);
    return o;
  }

  // A template's tile gid translated into the map's numbering.
  std::uint32_t gidInMap(const pugi::xml_node& root, std::uint32_t gid, const std::string& dir,
                         const std::string& where) {
    // Id 0 names no tile and belongs to no tileset, so there is nothing to translate.
    if (tileId(gid) == 0) return gid;
    for (const pugi::xml_node& node : root.children("tileset")) {
      std::string real;
      Tileset ts = parseMapTileset(node, dir, real);
      if (!ts.contains(gid)) continue;
      // The position inside the tileset is the same in both numberings; only the first gid
      // differs. Template gid 5 with firstgid 1 is local tile 4, which becomes 205 where the map
      // has that file at 201. The flags are taken off and put back at the end.
      const std::uint32_t local = tileId(gid) - ts.firstGid;
      const std::uint32_t flags = gid & kGidFlagMask;
      for (std::size_t i = 0; i < map_->tilesets.size(); ++i) {
        // An embedded tileset has no file to compare, so it is always added as a new one.
        if (!real.empty() && tilesetFiles_[i] == real) return (map_->tilesets[i].firstGid + local) | flags;
      }
      ts.firstGid = nextFirstGid();
      // Keeps the translated gid out of the flag bits, where it would read as a flipped tile with
      // another id.
      if (std::int64_t{ts.firstGid} + local > kMaxFirstGid) fail(where, "too many tiles in the map's tilesets");
      // `ts` is moved from here on, so its first gid is read back from the list. The file list
      // must grow in the same step to keep its indexes in line.
      map_->tilesets.push_back(std::move(ts));
      tilesetFiles_.push_back(real);
      return (map_->tilesets.back().firstGid + local) | flags;
    }
    fail(where, "gid " + std::to_string(tileId(gid)) + " belongs to no tileset of the template");
  }

  // The first gid after every tileset the map has, leaving room for ids a collection skipped.
  std::uint32_t nextFirstGid() const {
    std::int64_t next = 1;
    for (const Tileset& ts : map_->tilesets) {
      std::int64_t span = std::max(ts.tileCount, 1);
      // A collection may number its tiles with gaps: ids 0, 4 and 9 with a count of 3 take up 10
      // gids, so after a firstGid of 1 the next free one is 11.
      for (const TileInfo& t : ts.tiles) span = std::max(span, std::int64_t{t.id} + 1);
      next = std::max(next, std::int64_t{ts.firstGid} + span);
    }
    return static_cast<std::uint32_t>(std::min(next, kMaxFirstGid));
  }

  static std::vector<PolyPoint> parsePoints(const pugi::xml_node& node, const std::string& where) {
    const std::string_view text = node.attribute("points").value();
    std::vector<PolyPoint> points;
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && text[i] == ' ') ++i;
      if (i == text.size()) break;
      std::size_t end = text.find(' ', i);
      if (end == std::string_view::npos) end = text.size();
      // Splits at spaces, then at the first comma, so "0,0 16,-8" gives two points. "1,2,3" fails
      // because "2,3" is not a whole number text, and "1," fails on the empty second half.
      const std::string_view pair = text.substr(i, end - i);
      const std::size_t comma = pair.find(',');
      PolyPoint p;
      if (comma == std::string_view::npos || !parseDouble(pair.substr(0, comma), p.x) ||
          !parseDouble(pair.substr(comma + 1), p.y)) {
        fail(where, "bad point " + quote(pair) + " in attribute 'points'");
      }
      points.push_back(p);
      i = end;
    }
    // A polygon or polyline that loads has at least one point, so users of the list need not
    // expect it to be empty.
    if (points.empty()) fail(where, "attribute 'points' holds no points");
    return points;
  }

  // After this, findTileset gives a tileset for every gid in the map whose id is not 0, so callers
  // can treat a null there as "no tile".
  static void checkGids(const Map& map) {
    auto known = [&](std::uint32_t gid) { return map.findTileset(gid) != nullptr; };
    for (const Layer& layer : map.layers) {
      if (const auto* tiles = std::get_if<TileLayer>(&layer)) {
        for (std::size_t i = 0; i < tiles->gids.size(); ++i) {
          const std::uint32_t gid = tiles->gids[i];
          if (tileId(gid) == 0 || known(gid)) continue;
          const auto w = static_cast<std::size_t>(tiles->width);
          // Index 23 in a layer 10 wide is column 3, row 2. For an infinite map this counts from
          // the corner of the chunk rectangle, not from the map's origin. The width cannot be 0
          // here, as the layer has gids.
          fail("layer " + quote(tiles->name), "tile at column " + std::to_string(i % w) + ", row " +
                                                  std::to_string(i / w) + " has gid " + std::to_string(tileId(gid)) +
                                                  ", which belongs to no tileset");
        }
      } else if (const auto* group = std::get_if<ObjectGroup>(&layer)) {
        for (const Object& o : group->objects) {
          if (!o.gid || tileId(*o.gid) == 0 || known(*o.gid)) continue;
          fail("layer " + quote(group->name) + ": object " + std::to_string(o.id),
               "gid " + std::to_string(tileId(*o.gid)) + " belongs to no tileset");
        }
      }
    }
  }

  static constexpr std::size_t kMaxTemplateDepth = 16;

  std::string baseDir_;
  const std::vector<std::string>& searchDirs_;
  // Set by parse() before the layers are read; the template methods use it to look up and add
  // tilesets.
  Map* map_ = nullptr;
  std::vector<std::string> tilesetFiles_;    ///< real file of each map tileset, empty when embedded
  std::map<std::string, Object> templates_;  ///< by real file
  std::vector<std::pair<std::string, std::string>> templateChain_;  ///< (path, real file) being read, outermost first
  std::int64_t usedRight_ = 0;   ///< infinite maps: one past the rightmost tile column
  std::int64_t usedBottom_ = 0;  ///< infinite maps: one past the lowest tile row
  // Tiles charged by the layers so far, checked against kMaxTiles; an infinite map charges the
  // rectangle around each layer's chunks.
  std::int64_t tilesUsed_ = 0;
  bool rootsKnown_ = false;
  // Canonical folders whose trees may supply tilesets and templates, filled once by
  // insideAllowedTree.
  std::vector<fs::path> roots_;
};

}  // namespace

Result parseMap(std::string_view xml, const std::string& fileLabel, const std::string& baseDir,
                const std::vector<std::string>& searchDirs) {
  try {
    // A fresh Parser for each call, so nothing carries over from one map to the next.
    Parser parser(baseDir, searchDirs);
    return Result::success(parser.parse(xml));
  } catch (const Fail& f) {
    return Result::failure(fileLabel + ": " + f.message);
  } catch (const std::bad_alloc&) {
    return Result::failure(fileLabel + ": out of memory");
  } catch (const std::exception& e) {
    return Result::failure(fileLabel + ": " + e.what());
  } catch (...) {
    return Result::failure(fileLabel + ": unexpected error");
  }
}

Result loadMap(const std::string& path, const std::vector<std::string>& searchDirs) {
  try {
    std::string text;
    std::string error;
    if (!readFile(path, text, error)) return Result::failure(path + ": " + error);
    // A path without a folder, such as "a.tmx", gives an empty base folder, which means the
    // working folder. The path also serves as the label in messages.
    return parseMap(text, path, fs::path(path).parent_path().string(), searchDirs);
  } catch (const std::bad_alloc&) {
    return Result::failure(path + ": out of memory");
  } catch (const std::exception& e) {
    return Result::failure(path + ": " + e.what());
  } catch (...) {
    return Result::failure(path + ": unexpected error");
  }
}

}  // namespace hq::tmx
