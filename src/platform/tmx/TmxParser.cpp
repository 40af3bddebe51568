#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "platform/tmx/TmxDecode.h"
#include "platform/tmx/TmxMap.h"

namespace hq::tmx {
namespace {

namespace fs = std::filesystem;

// Internal only: parse errors travel as this and are turned into a Result at the API boundary.
struct Fail {
  std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& problem) {
  throw Fail{where.empty() ? problem : where + ": " + problem};
}

std::string join(const std::string& where, const std::string& more) {
  return where.empty() ? more : where + ": " + more;
}

constexpr int kMaxGroupDepth = 32;
constexpr std::int64_t kMaxTileSize = 65536;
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
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

bool parseDouble(std::string_view s, double& out) {
  if (s.empty()) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

std::optional<std::string_view> attr(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

std::string readString(const pugi::xml_node& node, const char* name, const char* fallback = "") {
  const pugi::xml_attribute a = node.attribute(name);
  return a ? std::string(a.value()) : std::string(fallback);
}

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
  return static_cast<int>(readInt(node, name, where, fb, min, max));
}

double readDouble(const pugi::xml_node& node, const char* name, const std::string& where, double fallback) {
  const auto text = attr(node, name);
  if (!text) return fallback;
  double v = 0.0;
  if (!parseDouble(*text, v)) fail(where, std::string("attribute '") + name + "' is not a number: " + quote(*text));
  return v;
}

bool readBool(const pugi::xml_node& node, const char* name, const std::string& where, bool fallback) {
  const auto text = attr(node, name);
  if (!text) return fallback;
  if (*text == "1" || *text == "true") return true;
  if (*text == "0" || *text == "false") return false;
  fail(where, std::string("attribute '") + name + "' is not 0 or 1: " + quote(*text));
}

float readOpacity(const pugi::xml_node& node, const std::string& where) {
  const double v = readDouble(node, "opacity", where, 1.0);
  if (v < 0.0 || v > 1.0) fail(where, "attribute 'opacity' out of range: " + quote(node.attribute("opacity").value()));
  return static_cast<float>(v);
}

std::optional<Color> readColor(const pugi::xml_node& node, const char* name, const std::string& where) {
  const auto text = attr(node, name);
  if (!text || text->empty()) return std::nullopt;
  auto c = parseColor(*text);
  if (!c) fail(where, std::string("attribute '") + name + "' is not a colour: " + quote(*text));
  return c;
}

// All character data of an element (Tiled writes one text node; comments may split it).
std::string elementText(const pugi::xml_node& node) {
  std::string out;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
  }
  return out;
}

std::string resolvePath(const std::string& baseDir, std::string_view relative) {
  const fs::path rel{std::string(relative)};
  if (rel.is_absolute() || baseDir.empty()) return rel.lexically_normal().string();
  return (fs::path(baseDir) / rel).lexically_normal().string();
}

std::size_t lineOf(std::string_view text, std::ptrdiff_t offset) {
  const auto end =
      static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

void loadXml(pugi::xml_document& doc, std::string_view xml, const std::string& where) {
  const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!res) {
    fail(where, "not well-formed XML at offset " + std::to_string(res.offset) + " (line " +
                    std::to_string(lineOf(xml, res.offset)) + "): " + res.description());
  }
}

// Reads a whole regular file, refusing devices, folders and anything larger than the cap.
bool readFile(const std::string& path, std::string& out, std::string& error) {
  std::error_code ec;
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
  if (name.empty() || name == "string") return PropertyType::String;
  if (name == "int") return PropertyType::Int;
  if (name == "float") return PropertyType::Float;
  if (name == "bool") return PropertyType::Bool;
  if (name == "color") return PropertyType::Color;
  if (name == "file") return PropertyType::File;
  if (name == "object") return PropertyType::Object;
  return std::nullopt;
}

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
          if (!p.asInt() || *p.asInt() < 0) fail(twhere(), "not an object id: " + quote(p.value));
          break;
        case PropertyType::Float:
          if (!p.asFloat()) fail(twhere(), "not a number: " + quote(p.value));
          break;
        case PropertyType::Bool:
          if (!p.asBool()) fail(twhere(), "not true or false: " + quote(p.value));
          break;
        case PropertyType::Color:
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
  Parser(std::string baseDir, const std::vector<std::string>& searchDirs)
      : baseDir_(std::move(baseDir)), searchDirs_(searchDirs) {}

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
    if (map.infinite) fail("", "infinite (chunked) maps are not supported");
    map.renderOrder = readString(root, "renderorder", "right-down");
    map.width = readInt32(root, "width", where, std::nullopt, 1, static_cast<int>(kMaxTiles));
    map.height = readInt32(root, "height", where, std::nullopt, 1, static_cast<int>(kMaxTiles));
    if (std::int64_t{map.width} * map.height > kMaxTiles) {
      fail("", "map is too large: " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                   " tiles (limit " + std::to_string(kMaxTiles) + ")");
    }
    map.tileWidth = readInt32(root, "tilewidth", where, std::nullopt, 1, static_cast<int>(kMaxTileSize));
    map.tileHeight = readInt32(root, "tileheight", where, std::nullopt, 1, static_cast<int>(kMaxTileSize));
    map.backgroundColor = readColor(root, "backgroundcolor", where);
    map.properties = parseProperties(root, where);

    for (const pugi::xml_node& child : root.children()) {
      if (std::string_view(child.name()) == "tileset") map.tilesets.push_back(parseMapTileset(child));
    }
    parseLayers(root, map, Inherited{}, 0);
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

  Tileset parseMapTileset(const pugi::xml_node& node) {
    const auto source = attr(node, "source");
    std::string where = source ? "tileset " + quote(*source) : "tileset " + quote(readString(node, "name"));
    const auto firstGid = static_cast<std::uint32_t>(readInt(node, "firstgid", where, std::nullopt, 1, kMaxFirstGid));
    if (!source) {
      Tileset ts = parseTilesetBody(node, where, baseDir_);
      ts.firstGid = firstGid;
      return ts;
    }
    std::vector<std::string> tried;
    const std::optional<External> found = findExternal(*source, tried);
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
    if (!readFile(found->real.string(), text, error)) fail(where, error);
    pugi::xml_document doc;
    loadXml(doc, text, where);
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "tileset") {
      fail(where, "root element is <" + std::string(root.name()) + ">, expected <tileset>");
    }
    Tileset ts = parseTilesetBody(root, where, fs::path(path).parent_path().string());
    ts.firstGid = firstGid;
    ts.source = path;
    return ts;
  }

  // A tileset file found for a map: the path as the map names it, and the real file behind it.
  struct External {
    std::string path;
    fs::path real;
  };

  // Tries the map's folder, then each search dir and its "Maps" sub-folder. A candidate only counts
  // when the real file (links resolved) lies inside a folder tree the map may use, and an outside file
  // is treated exactly like a missing one, so a map cannot probe or read the rest of the disk.
  std::optional<External> findExternal(std::string_view source, std::vector<std::string>& tried) {
    std::vector<std::string> candidates;
    const fs::path rel{std::string(source)};
    candidates.push_back(resolvePath(baseDir_, source));
    if (!rel.is_absolute()) {
      for (const std::string& dir : searchDirs_) {
        candidates.push_back(resolvePath(dir, source));
        candidates.push_back(resolvePath((fs::path(dir) / "Maps").string(), source));
      }
    }
    for (const std::string& c : candidates) {
      std::error_code ec;
      fs::path real = fs::canonical(c, ec);
      if (!ec && fs::is_regular_file(real, ec) && !ec && insideAllowedTree(real)) return External{c, std::move(real)};
      tried.push_back(c);
    }
    return std::nullopt;
  }

  bool insideAllowedTree(const fs::path& real) {
    if (!rootsKnown_) {
      rootsKnown_ = true;
      std::error_code ec;
      const fs::path mapDir = fs::canonical(baseDir_.empty() ? fs::path(".") : fs::path(baseDir_), ec);
      if (!ec) {
        roots_.push_back(mapDir);
        if (auto project = projectFolderAbove(mapDir)) roots_.push_back(*project);
      }
      for (const std::string& dir : searchDirs_) {
        fs::path d = fs::canonical(dir, ec);
        if (!ec) roots_.push_back(std::move(d));
      }
    }
    return std::any_of(roots_.begin(), roots_.end(), [&](const fs::path& root) { return isWithin(real, root); });
  }

  // The nearest folder at or above `dir` that holds a Tiled project file: maps of one project share
  // tilesets across its sub-folders.
  static std::optional<fs::path> projectFolderAbove(const fs::path& dir) {
    for (fs::path d = dir;; d = d.parent_path()) {
      std::error_code ec;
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
      if (q == p.end() || *q != *r) return false;
    }
    return true;
  }

  // Each limit alone still lets tile size times column (or row) count run past what pixel arithmetic
  // can hold, so the whole grid of tiles, margins and spacing must fit on the largest allowed image.
  static void checkSheetFits(const Tileset& ts, const std::string& where) {
    if (ts.tileCount <= 0) return;
    const std::int64_t cols = std::max(ts.columns, 1);
    const std::int64_t rows = (std::int64_t{ts.tileCount} + cols - 1) / cols;
    auto extent = [&](std::int64_t n, int tile) {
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
      if (!src || src->empty()) fail(iwhere, "missing attribute 'source'");
      ts.imageSource = resolvePath(dir, *src);
      ts.imageWidth = readInt32(image, "width", iwhere, 0, 0, static_cast<int>(kMaxImageSize));
      ts.imageHeight = readInt32(image, "height", iwhere, 0, 0, static_cast<int>(kMaxImageSize));
    }
    std::uint32_t maxTileId = 0;
    for (const pugi::xml_node& t : node.children("tile")) {
      TileInfo info;
      const std::string twhere = join(where, "tile " + quote(t.attribute("id").value()));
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
      const std::int64_t cols =
          (std::int64_t{ts.imageWidth} - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing);
      const std::int64_t rows =
          (std::int64_t{ts.imageHeight} - 2 * ts.margin + ts.spacing) / (ts.tileHeight + ts.spacing);
      const std::int64_t c = std::clamp<std::int64_t>(cols, 0, kMaxFirstGid);
      const std::int64_t r = std::clamp<std::int64_t>(rows, 0, kMaxFirstGid);
      if (ts.columns == 0) ts.columns = static_cast<int>(c);
      if (ts.tileCount == 0) ts.tileCount = static_cast<int>(std::min(c * r, kMaxFirstGid));
    } else if (ts.tileCount == 0 && !ts.tiles.empty()) {
      ts.tileCount = static_cast<int>(maxTileId) + 1;
    }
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
        if (depth >= kMaxGroupDepth) fail(where, "groups nested deeper than " + std::to_string(kMaxGroupDepth));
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
    if (count > kMaxTiles - tilesUsed_) {
      fail(where, "too many tiles: " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                      " would exceed the limit of " + std::to_string(kMaxTiles) + " tiles per map");
    }
    tilesUsed_ += count;
    layer.offsetX = inherited.offsetX + readDouble(node, "offsetx", where, 0.0);
    layer.offsetY = inherited.offsetY + readDouble(node, "offsety", where, 0.0);
    layer.opacity = inherited.opacity * readOpacity(node, where);
    layer.visible = inherited.visible && readBool(node, "visible", where, true);
    layer.properties = parseProperties(node, where);

    const pugi::xml_node data = node.child("data");
    if (!data) fail(where, "missing <data> element");
    if (data.child("chunk")) fail(where, "chunked tile data is only used by infinite maps, which are not supported");
    const std::string encoding = readString(data, "encoding", "xml");
    const std::string compression = readString(data, "compression");
    const std::string text = elementText(data);
    const auto expected = static_cast<std::size_t>(count);
    std::string error;
    if (encoding == "csv") {
      if (!compression.empty()) fail(where, "compression " + quote(compression) + " needs base64 encoding");
      if (!detail::parseCsvGids(text, expected, layer.gids, error)) fail(where, error);
    } else if (encoding == "base64") {
      std::vector<std::uint8_t> bytes;
      if (!detail::decodeBase64(text, bytes, error)) fail(where, error);
      if (compression == "zlib" || compression == "gzip") {
        std::vector<std::uint8_t> raw;
        if (!detail::inflateExact(bytes, expected * 4, raw, error)) fail(where, compression + ": " + error);
        bytes.swap(raw);
      } else if (!compression.empty()) {
        fail(where, "unsupported compression " + quote(compression));
      }
      if (!detail::bytesToGids(bytes, expected, layer.gids, error)) fail(where, error);
    } else {
      fail(where, "unsupported encoding " + quote(encoding));
    }
    return layer;
  }

  static ObjectGroup parseObjectGroup(const pugi::xml_node& node, const Inherited& inherited) {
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
      group.objects.push_back(parseObject(o, where, index++));
    }
    return group;
  }

  static Object parseObject(const pugi::xml_node& node, const std::string& layerWhere, std::size_t index) {
    const auto idText = attr(node, "id");
    const std::string where = join(
        layerWhere, idText ? "object " + std::string(*idText).substr(0, 20) : "object #" + std::to_string(index + 1));
    if (const auto tmpl = attr(node, "template"))
      fail(where, "object templates are not supported (" + quote(*tmpl) + ")");
    Object o;
    o.id = readInt32(node, "id", where, 0, 0, INT32_MAX);
    o.name = readString(node, "name");
    o.type = readString(node, "type");
    if (o.type.empty()) o.type = readString(node, "class");
    o.x = readDouble(node, "x", where, 0.0);
    o.y = readDouble(node, "y", where, 0.0);
    o.width = readDouble(node, "width", where, 0.0);
    o.height = readDouble(node, "height", where, 0.0);
    o.rotation = readDouble(node, "rotation", where, 0.0);
    o.visible = readBool(node, "visible", where, true);
    if (attr(node, "gid"))
      o.gid = static_cast<std::uint32_t>(readInt(node, "gid", where, std::nullopt, 0, 0xFFFFFFFFll));
    o.properties = parseProperties(node, where);
    if (node.child("ellipse")) {
      o.shape = ObjectShape::Ellipse;
    } else if (node.child("point")) {
      o.shape = ObjectShape::Point;
    } else if (const pugi::xml_node poly = node.child("polygon")) {
      o.shape = ObjectShape::Polygon;
      o.points = parsePoints(poly, join(where, "polygon"));
    } else if (const pugi::xml_node line = node.child("polyline")) {
      o.shape = ObjectShape::Polyline;
      o.points = parsePoints(line, join(where, "polyline"));
    } else if (node.child("text")) {
      o.shape = ObjectShape::Text;
    }
    return o;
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
    if (points.empty()) fail(where, "attribute 'points' holds no points");
    return points;
  }

  static void checkGids(const Map& map) {
    auto known = [&](std::uint32_t gid) { return map.findTileset(gid) != nullptr; };
    for (const Layer& layer : map.layers) {
      if (const auto* tiles = std::get_if<TileLayer>(&layer)) {
        for (std::size_t i = 0; i < tiles->gids.size(); ++i) {
          const std::uint32_t gid = tiles->gids[i];
          if (tileId(gid) == 0 || known(gid)) continue;
          const auto w = static_cast<std::size_t>(tiles->width);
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

  std::string baseDir_;
  const std::vector<std::string>& searchDirs_;
  std::int64_t tilesUsed_ = 0;
  bool rootsKnown_ = false;
  std::vector<fs::path> roots_;
};

}  // namespace

Result parseMap(std::string_view xml, const std::string& fileLabel, const std::string& baseDir,
                const std::vector<std::string>& searchDirs) {
  try {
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
