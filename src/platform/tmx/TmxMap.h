#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Reader for Tiled's TMX maps as the levels use them: orthogonal, finite or infinite (chunked), tile data
// in CSV or base64 (optionally zlib/gzip), embedded or external (.tsx) tilesets, object groups with
// custom properties, objects made from templates (.tx).
// Coordinates are kept exactly as the file has them (pixels); Map::boundsInTiles converts to tiles.
namespace hq::tmx {

/// Gid flag: tile drawn mirrored left-right.
inline constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
/// Gid flag: tile drawn mirrored top-bottom.
inline constexpr std::uint32_t kFlipVertical = 0x40000000u;
/// Gid flag: tile drawn mirrored along its top-left/bottom-right diagonal (x and y swapped).
inline constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
/// Gid flag used by hexagonal maps for 120-degree rotation; meaningless here but masked off.
inline constexpr std::uint32_t kRotateHex120 = 0x10000000u;
/// All flag bits of a gid.
inline constexpr std::uint32_t kGidFlagMask = kFlipHorizontal | kFlipVertical | kFlipDiagonal | kRotateHex120;

/// The gid with every flag bit cleared (0 means "no tile").
constexpr std::uint32_t tileId(std::uint32_t gid) { return gid & ~kGidFlagMask; }
/// True when the gid carries the horizontal flip flag.
constexpr bool flippedHorizontally(std::uint32_t gid) { return (gid & kFlipHorizontal) != 0; }
/// True when the gid carries the vertical flip flag.
constexpr bool flippedVertically(std::uint32_t gid) { return (gid & kFlipVertical) != 0; }
/// True when the gid carries the diagonal flip flag.
constexpr bool flippedDiagonally(std::uint32_t gid) { return (gid & kFlipDiagonal) != 0; }

/// An RGBA colour as Tiled writes it ("#RRGGBB" or "#AARRGGBB").
struct Color {
  std::uint8_t r = 0;    ///< red
  std::uint8_t g = 0;    ///< green
  std::uint8_t b = 0;    ///< blue
  std::uint8_t a = 255;  ///< alpha, 255 = opaque
  friend bool operator==(const Color&, const Color&) = default;
};

/// Parses "#RRGGBB", "#AARRGGBB" (the '#' is optional); nullopt when malformed.
std::optional<Color> parseColor(std::string_view text);

/// The value types Tiled offers for custom properties.
enum class PropertyType { String, Int, Float, Bool, Color, File, Object };

/// The TMX spelling of a property type ("string", "int", ...).
std::string_view toString(PropertyType type);

/// One custom property; the value is kept as text, checked against its type when loaded.
struct Property {
  std::string name;                          ///< property name, e.g. "1"
  PropertyType type = PropertyType::String;  ///< declared type (string when the file gives none)
  std::string value;                         ///< value as text (attribute, or element body for multi-line text)

  /// The value as a decimal integer; nullopt unless the whole text is one.
  std::optional<std::int64_t> asInt() const;
  /// The value as a finite number; nullopt unless the whole text is one.
  std::optional<double> asFloat() const;
  /// "true"/"false" (also "1"/"0"); nullopt otherwise.
  std::optional<bool> asBool() const;
  /// The value as a colour; nullopt when empty or malformed.
  std::optional<Color> asColor() const;
};

/// An ordered list of custom properties with lookups by name (first match wins).
struct Properties {
  std::vector<Property> list;  ///< in file order

  /// The property of that name, or nullptr.
  const Property* find(std::string_view name) const;
  /// True when a property of that name exists.
  bool has(std::string_view name) const { return find(name) != nullptr; }
  /// The property's text, or empty text when there is no such property.
  std::string_view value(std::string_view name) const;
  /// The property as an integer, or `fallback` when absent or not an integer.
  std::int64_t getInt(std::string_view name, std::int64_t fallback = 0) const;
  /// The property as a number, or `fallback` when absent or not a number.
  double getFloat(std::string_view name, double fallback = 0.0) const;
  /// The property as a boolean, or `fallback` when absent or not a boolean.
  bool getBool(std::string_view name, bool fallback = false) const;
  /// Number of properties.
  std::size_t size() const { return list.size(); }
  /// True when there are no properties.
  bool empty() const { return list.empty(); }
};

/// Per-tile data of a tileset (only tiles the file says something about are listed).
struct TileInfo {
  std::uint32_t id = 0;     ///< local tile id inside its tileset
  std::string type;         ///< "type" attribute, or "class" of newer Tiled
  Properties properties;    ///< the tile's custom properties
  std::string imageSource;  ///< resolved image path for image-collection tilesets, else empty
  int imageWidth = 0;       ///< image width of an image-collection tile, 0 when unknown
  int imageHeight = 0;      ///< image height of an image-collection tile, 0 when unknown
};

/// A tileset, embedded in the map or loaded from an external .tsx file.
struct Tileset {
  std::uint32_t firstGid = 1;   ///< gid of the tileset's tile 0
  std::string name;             ///< tileset name
  int tileWidth = 0;            ///< pixels
  int tileHeight = 0;           ///< pixels
  int tileCount = 0;            ///< number of tiles (computed from the image when the file omits it)
  int columns = 0;              ///< tiles per image row (computed from the image when omitted)
  int spacing = 0;              ///< pixels between tiles in the image
  int margin = 0;               ///< pixels around the tiles in the image
  int tileOffsetX = 0;          ///< drawing offset of every tile, pixels
  int tileOffsetY = 0;          ///< drawing offset of every tile, pixels
  std::string imageSource;      ///< image path resolved against the declaring file's folder; empty if none
  int imageWidth = 0;           ///< pixels, 0 when the file omits it
  int imageHeight = 0;          ///< pixels, 0 when the file omits it
  std::string source;           ///< resolved path of the .tsx file when external, else empty
  std::vector<TileInfo> tiles;  ///< per-tile data in file order

  /// Per-tile data for a local id, or nullptr.
  const TileInfo* tile(std::uint32_t localId) const;
  /// True when the tiles are separate images rather than cells of one sheet.
  bool isCollection() const;
  /// True when the gid (flags ignored) names a tile of this tileset: inside its range, or for a
  /// collection one of its listed ids.
  bool contains(std::uint32_t gid) const;
};

/// A tile layer; gids are row-major from the top-left, raw (flip bits kept). A layer of an infinite map
/// is the rectangle around its chunks, placed by its offset (0 x 0 when it has no chunks).
struct TileLayer {
  std::string name;                 ///< layer name
  int id = 0;                       ///< layer id (0 when the file has none)
  int width = 0;                    ///< tiles
  int height = 0;                   ///< tiles
  double offsetX = 0.0;             ///< drawing offset in pixels, including enclosing groups' offsets
  double offsetY = 0.0;             ///< drawing offset in pixels, including enclosing groups' offsets
  float opacity = 1.0f;             ///< 0..1, multiplied by enclosing groups' opacity
  bool visible = true;              ///< false when it or an enclosing group is hidden
  Properties properties;            ///< the layer's own custom properties
  std::vector<std::uint32_t> gids;  ///< width*height raw gids

  /// Raw gid at column x, row y; 0 outside the layer.
  std::uint32_t gidAt(int x, int y) const;
};

/// The shape of a map object.
enum class ObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text };

/// A point of a polygon or polyline, relative to its object's (x, y), pixels.
struct PolyPoint {
  double x = 0.0;  ///< pixels
  double y = 0.0;  ///< pixels
};

/// A map object. For a tile object (gid set) Tiled stores y as the object's BOTTOM edge; use topY().
struct Object {
  int id = 0;                                  ///< object id (0 when the file has none)
  std::string name;                            ///< object name
  std::string type;                            ///< "type" attribute, or "class" of newer Tiled
  double x = 0.0;                              ///< pixels from the map's left edge
  double y = 0.0;                              ///< pixels from the map's top edge (bottom edge for tile objects)
  double width = 0.0;                          ///< pixels
  double height = 0.0;                         ///< pixels
  double rotation = 0.0;                       ///< degrees clockwise
  bool visible = true;                         ///< the object's visible flag
  std::optional<std::uint32_t> gid;            ///< raw gid (flip bits kept) when this is a tile object
  ObjectShape shape = ObjectShape::Rectangle;  ///< rectangle unless the file says otherwise
  std::vector<PolyPoint> points;               ///< polygon/polyline points, else empty
  Properties properties;                       ///< the object's custom properties

  /// True when the object shows a tile (has a gid).
  bool isTile() const { return gid.has_value(); }
  /// The top edge in pixels: y - height for tile objects, y otherwise.
  double topY() const { return isTile() ? y - height : y; }
};

/// An object layer; nested groups are flattened into the map's layer list. Object coordinates are
/// as in the file: the layer offset is not added to them.
struct ObjectGroup {
  std::string name;             ///< layer name, e.g. "enemies"
  int id = 0;                   ///< layer id (0 when the file has none)
  bool visible = true;          ///< false when it or an enclosing group is hidden
  float opacity = 1.0f;         ///< 0..1, multiplied by enclosing groups' opacity
  double offsetX = 0.0;         ///< pixels, including enclosing groups' offsets
  double offsetY = 0.0;         ///< pixels, including enclosing groups' offsets
  std::optional<Color> color;   ///< editor colour of the layer, if given
  Properties properties;        ///< the layer's own custom properties
  std::vector<Object> objects;  ///< in file order (whatever the draw order)
};

/// A layer of the map: tile layer or object group.
using Layer = std::variant<TileLayer, ObjectGroup>;

/// A rectangle in tile units, top-left corner first.
struct TileRect {
  double x = 0.0;       ///< tiles from the map's left edge
  double y = 0.0;       ///< tiles from the map's top edge, to the rectangle's TOP edge
  double width = 0.0;   ///< tiles
  double height = 0.0;  ///< tiles
};

/// A loaded map. Layers of <group> elements are flattened in file order (image layers are skipped).
struct Map {
  std::string orientation = "orthogonal";  ///< always "orthogonal" once loaded
  std::string renderOrder = "right-down";  ///< Tiled's render order
  int width = 0;                           ///< tiles
  int height = 0;                          ///< tiles
  int tileWidth = 0;                       ///< pixels
  int tileHeight = 0;                      ///< pixels
  bool infinite = false;                   ///< chunked map; width and height then reach as far as its tiles
  std::optional<Color> backgroundColor;    ///< map background colour, if given
  Properties properties;                   ///< the map's custom properties
  std::vector<Tileset> tilesets;           ///< in file order
  std::vector<Layer> layers;               ///< in file order, groups flattened

  /// The first object group with this exact name, or nullptr.
  const ObjectGroup* objectGroup(std::string_view name) const;
  /// All object groups in file order.
  std::vector<const ObjectGroup*> objectGroups() const;
  /// All tile layers in file order.
  std::vector<const TileLayer*> tileLayers() const;
  /// The first tile layer with this exact name, or nullptr.
  const TileLayer* tileLayer(std::string_view name) const;
  /// Map width in pixels.
  std::int64_t pixelWidth() const { return std::int64_t{width} * tileWidth; }
  /// Map height in pixels.
  std::int64_t pixelHeight() const { return std::int64_t{height} * tileHeight; }
  /// The tileset a gid (flags ignored) belongs to, or nullptr for 0 or an unknown gid.
  const Tileset* findTileset(std::uint32_t gid) const;
  /// The object's rectangle in tiles with y at its top edge (tile objects corrected).
  TileRect boundsInTiles(const Object& object) const;
};

/// Outcome of loading: a map, or an error text that names the file and the problem.
class Result {
 public:
  /// A successful result.
  static Result success(Map map);
  /// A failed result with the given message.
  static Result failure(std::string message);

  /// True when a map was read.
  bool ok() const { return map_.has_value(); }
  /// Same as ok().
  explicit operator bool() const { return ok(); }
  /// The map; only valid when ok().
  const Map& map() const& { return *map_; }
  /// The map; only valid when ok().
  Map& map() & { return *map_; }
  /// The map moved out; only valid when ok().
  Map&& map() && { return std::move(*map_); }
  /// The error message; empty when ok().
  const std::string& error() const { return error_; }

 private:
  std::optional<Map> map_;
  std::string error_;
};

/// Largest number of tiles a map (all tile layers together) may hold.
inline constexpr std::int64_t kMaxTiles = 16 * 1024 * 1024;
/// Largest map or tileset file read from disk, bytes.
inline constexpr std::int64_t kMaxFileBytes = 64 * 1024 * 1024;

/// Reads a .tmx file. External tilesets and object templates are looked up next to the file that names
/// them, then in each search dir and its "Maps" sub-folder. Never throws.
Result loadMap(const std::string& path, const std::vector<std::string>& searchDirs = {});

/// Parses TMX text. `fileLabel` names the map in error messages; `baseDir` is the folder relative
/// paths (tilesets, images) are resolved against (empty: they stay relative to the working folder). Never throws.
Result parseMap(std::string_view xml, const std::string& fileLabel, const std::string& baseDir,
                const std::vector<std::string>& searchDirs = {});

}  // namespace hq::tmx
