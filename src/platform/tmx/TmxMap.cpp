/*
 * Answers questions about a loaded map: typed property values, the tileset that owns a gid, layers
 * by kind or name, and object bounds in tiles. The lookups are linear scans that return pointers
 * or views into the map's own containers, so these last only while those containers stay alive and
 * unchanged. Map::findTileset picks a candidate by firstGid and lets Tileset::contains confirm it,
 * which in turn uses Tileset::tile for image collections. Missing or malformed data comes back as
 * null, nullopt, 0 or the caller's fallback.
 */
#include "platform/tmx/TmxMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hq::tmx {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Accepts RRGGBB or AARRGGBB, with or without '#'. The alpha byte comes first in the text but is
// passed last to Color: "#80FF0000" fills bytes with 128, 255, 0, 0 and gives Color{255, 0, 0,
// 128}.
std::optional<Color> parseColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint8_t bytes[4] = {255, 0, 0, 0};
  const std::size_t count = text.size() / 2;
  // Six digits start at the second slot, leaving the preset alpha of 255 in place.
  std::uint8_t* dst = count == 4 ? bytes : bytes + 1;
  for (std::size_t i = 0; i < count; ++i) {
    const int hi = hexDigit(text[2 * i]);
    const int lo = hexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    dst[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Color{bytes[1], bytes[2], bytes[3], bytes[0]};
}

std::string_view toString(PropertyType type) {
  switch (type) {
    case PropertyType::String:
      return "string";
    case PropertyType::Int:
      return "int";
    case PropertyType::Float:
      return "float";
    case PropertyType::Bool:
      return "bool";
    case PropertyType::Color:
      return "color";
    case PropertyType::File:
      return "file";
    case PropertyType::Object:
      return "object";
  }
  // Reached only by a value outside the enumerators; a new enumerator without a case would also be
  // reported as "string".
  return "string";
}

// Converts the text whatever type the property declares. The whole text must be a number: "12px"
// leaves ptr short of last, and from_chars accepts neither leading spaces nor '+'.
std::optional<std::int64_t> Property::asInt() const {
  std::int64_t v = 0;
  const char* first = value.data();
  const char* last = first + value.size();
  const auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last || value.empty()) return std::nullopt;
  return v;
}

std::optional<double> Property::asFloat() const {
  double v = 0.0;
  const char* first = value.data();
  const char* last = first + value.size();
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // from_chars also parses "inf" and "nan", so the isfinite test is needed to keep them out.
  if (ec != std::errc() || ptr != last || value.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The match is exact and case-sensitive, so "True" gives nullopt.
std::optional<bool> Property::asBool() const {
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  return std::nullopt;
}

std::optional<Color> Property::asColor() const { return parseColor(value); }

// With duplicate names the first one in the list wins, and the typed getters below inherit that.
const Property* Properties::find(std::string_view name) const {
  for (const Property& p : list) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// A missing property and an empty one look the same here; find() tells them apart.
std::string_view Properties::value(std::string_view name) const {
  const Property* p = find(name);
  return p ? std::string_view(p->value) : std::string_view();
}

// The fallback covers both a missing property and one whose text does not convert.
std::int64_t Properties::getInt(std::string_view name, std::int64_t fallback) const {
  const Property* p = find(name);
  return p ? p->asInt().value_or(fallback) : fallback;
}

double Properties::getFloat(std::string_view name, double fallback) const {
  const Property* p = find(name);
  return p ? p->asFloat().value_or(fallback) : fallback;
}

bool Properties::getBool(std::string_view name, bool fallback) const {
  const Property* p = find(name);
  return p ? p->asBool().value_or(fallback) : fallback;
}

// Null means that `tiles` has no entry for the id, which in a tileset with a single image does not
// make the tile invalid; contains() decides that.
const TileInfo* Tileset::tile(std::uint32_t localId) const {
  for (const TileInfo& t : tiles) {
    if (t.id == localId) return &t;
  }
  return nullptr;
}

bool Tileset::isCollection() const {
  return imageSource.empty() &&
         std::any_of(tiles.begin(), tiles.end(), [](const TileInfo& t) { return !t.imageSource.empty(); });
}

bool Tileset::contains(std::uint32_t gid) const {
  const std::uint32_t id = tileId(gid);
  // The test against firstGid also protects the unsigned subtractions below from wrapping.
  if (id == 0 || id < firstGid) return false;
  // Deleting a tile from a collection of images leaves a gap in its ids: only listed ids exist.
  if (isCollection()) return tile(id - firstGid) != nullptr;
  // A tileCount of 0 or less sets no upper limit. Otherwise firstGid 101 with 50 tiles covers ids
  // 101 to 150, since 150 - 101 = 49 is below 50.
  return tileCount <= 0 || id - firstGid < static_cast<std::uint32_t>(tileCount);
}

// Cells outside the layer read as 0, which findTileset treats as no tile. Cells are stored row by
// row: with width 10, x 3 and y 2 give index 23.
std::uint32_t TileLayer::gidAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  // Covers a gids list shorter than width * height.
  return index < gids.size() ? gids[index] : 0;
}

const ObjectGroup* Map::objectGroup(std::string_view name) const {
  for (const Layer& layer : layers) {
    if (const auto* group = std::get_if<ObjectGroup>(&layer); group && group->name == name) return group;
  }
  return nullptr;
}

// Keeps the order of `layers`; the pointers dangle once that vector is reallocated.
std::vector<const ObjectGroup*> Map::objectGroups() const {
  std::vector<const ObjectGroup*> out;
  for (const Layer& layer : layers) {
    if (const auto* group = std::get_if<ObjectGroup>(&layer)) out.push_back(group);
  }
  return out;
}

std::vector<const TileLayer*> Map::tileLayers() const {
  std::vector<const TileLayer*> out;
  for (const Layer& layer : layers) {
    if (const auto* tiles = std::get_if<TileLayer>(&layer)) out.push_back(tiles);
  }
  return out;
}

const TileLayer* Map::tileLayer(std::string_view name) const {
  for (const Layer& layer : layers) {
    if (const auto* tiles = std::get_if<TileLayer>(&layer); tiles && tiles->name == name) return tiles;
  }
  return nullptr;
}

const Tileset* Map::findTileset(std::uint32_t gid) const {
  const std::uint32_t id = tileId(gid);
  if (id == 0) return nullptr;
  // The owner is the tileset with the highest firstgid not above the id (file order not assumed).
  const Tileset* best = nullptr;
  for (const Tileset& ts : tilesets) {
    if (ts.firstGid <= id && (!best || ts.firstGid > best->firstGid)) best = &ts;
  }
  // An id in a gap after the best candidate's last tile gives null: with tilesets at 1 (64 tiles)
  // and 101, id 70 selects the first, and 69 is not below 64.
  return best && best->contains(id) ? best : nullptr;
}

// Fractions are kept: with 32-pixel tiles, x 48 and width 16 become 1.5 and 0.5. A tile size of 0
// or less divides by 1, which leaves pixel values.
TileRect Map::boundsInTiles(const Object& object) const {
  const double tw = tileWidth > 0 ? tileWidth : 1;
  const double th = tileHeight > 0 ? tileHeight : 1;
  return TileRect{object.x / tw, object.topY() / th, object.width / tw, object.height / th};
}

// Sets only the map, while failure() sets only the message, so a Result built by these two never
// carries both.
Result Result::success(Map map) {
  Result r;
  r.map_ = std::move(map);
  return r;
}

Result Result::failure(std::string message) {
  Result r;
  r.error_ = std::move(message);
  return r;
}

}  // namespace hq::tmx
