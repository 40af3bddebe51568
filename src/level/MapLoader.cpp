/*
 * Turns a level file into a playable scene. On awake MapLoader picks the file for the current
 * level and LoadMap reads and validates it; a map that fails is logged and nothing is spawned from
 * it. An accepted map goes to OnMapLoaded, which builds the tile graphics as children of the
 * loader and then runs the layer rules, creating objects and adding up the level's maximum score
 * in GameManager. Heights are flipped on the way: the file counts rows downwards, the world counts
 * y upwards from cameraSize.
 */
#include "level/MapLoader.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "content/art/GameArt.h"
#include "level/MapVocabulary.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TileLayerRenderer.h"
#include "registry/GameManager.h"
#include "registry/MapConfigurable.h"
#include "settings/StaticStrings.h"

namespace hq {
namespace {

// Takes an optional sign and at least one digit, ten characters at most in all: "-5" passes, while
// "", "+" and "1.5" do not.
bool isDecimalInteger(std::string_view s) {
  size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return s.size() <= 10;
}

// Room for the out-of-range message below, with any name and number it can print.
constexpr size_t kBoundsMessageSize = 96;
// Our generated tilesets are named this, then the look they draw.
constexpr std::string_view kTilesetPrefix = "tiles_";

// Far beyond any level, yet small enough that physics never sees a number it cannot hold.
constexpr double kMaxCoordinate = 1e6;

// The finite test also turns away NaN and infinity.
bool usableNumber(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }

/// Names the first coordinate or size of the object that physics could not take, or empty.
std::string unusableBounds(const tmx::TileRect& r) {
  const std::pair<const char*, double> fields[] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
  for (const auto& [name, v] : fields)
    if (!usableNumber(v)) {
      char buf[kBoundsMessageSize];
      std::snprintf(buf, sizeof buf, "%s = %g tiles is out of range (at most %g either way)", name, v, kMaxCoordinate);
      return buf;
    }
  return {};
}

// The object's origin is the top left corner of its rectangle, so the box is shifted right and
// down by half its size: 4 by 2 gives the offset (2, -1) and covers x 0 to 4 and y -2 to 0.
void sizeBox(GameObject& o, float w, float h) {
  BoxCollider2D* box = o.getComponent<BoxCollider2D>();
  if (!box) box = o.addComponent<BoxCollider2D>();
  box->setSize({w, h});
  box->setOffset({w / 2, -h / 2});
}

}  // namespace

std::vector<std::string> MapLoader::DefaultMaps() {
  std::vector<std::string> maps;
  const std::filesystem::path dir = std::filesystem::path(Paths::resourceDir()) / "Maps";
  for (int level = 1; level <= StaticStrings::LevelsCount; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.tmx", level);
    const auto p = dir / name;
    // Stops at the first gap, because a level's place in the list is its number: skipping a
    // missing level03 would make level04 load as level 3.
    if (!std::filesystem::exists(p)) break;
    maps.push_back(p.string());
  }
  return maps;
}

std::vector<std::string> MapLoader::LevelFiles() {
  const auto& listed = GameManager::Instance().levelFiles;
  return listed.empty() ? DefaultMaps() : listed;
}

std::string MapLoader::Validate(const tmx::Map& map, const std::string& label) {
  using MapVocabulary::objectsOf;
  const bool hasPlayerLayer = MapVocabulary::layerCount(map, "player") > 0;
  // An absent player layer is accepted here; only one that is present but empty is refused.
  if (hasPlayerLayer && objectsOf(map, "player").empty()) return label + ": layer 'player' holds no object";
  if (!objectsOf(map, "enemies").empty() && !hasPlayerLayer) return label + ": layer 'enemies' needs a 'player' layer";
  for (const MapVocabulary::LayerRule& rule : MapVocabulary::layers()) {
    if (!rule.integerKey) continue;
    for (const tmx::Object* o : objectsOf(map, rule.layer)) {
      const std::string_view v = o->properties.value("1");
      if (!isDecimalInteger(v))
        return label + ": layer '" + std::string(rule.layer) + "': object " + std::to_string(o->id) +
               ": property \"1\" must be a decimal integer, got '" + std::string(v) + "'";
    }
  }
  // Must come before the checks below, which divide by the tile size.
  if (map.tileWidth <= 0 || map.tileHeight <= 0) return label + ": tile size must be positive";
  for (const MapVocabulary::LayerRule& rule : MapVocabulary::layers())
    for (const tmx::Object* o : objectsOf(map, rule.layer))
      if (std::string e = unusableBounds(map.boundsInTiles(*o)); !e.empty())
        return label + ": layer '" + std::string(rule.layer) + "': object " + std::to_string(o->id) + ": " + e;
  for (const tmx::TileLayer* t : map.tileLayers())
    if (!usableNumber(t->offsetX / map.tileWidth) || !usableNumber(t->offsetY / map.tileHeight))
      return label + ": tile layer '" + t->name + "': offset is out of range";
  return {};
}

// The result is either a map that passed Validate or nullopt. The error text is written only on
// failure, and the pointer may be null.
std::optional<tmx::Map> MapLoader::ReadLevel(const std::string& path, const std::string& mapsDir, std::string* error) {
  tmx::Result r = tmx::loadMap(path, {mapsDir});
  const std::string label = std::filesystem::path(path).filename().string();
  if (!r.ok()) {
    if (error) *error = r.error();
    return std::nullopt;
  }
  if (std::string e = Validate(r.map(), label); !e.empty()) {
    if (error) *error = e;
    return std::nullopt;
  }
  return std::move(r).map();
}

void MapLoader::awake() {
  // A list filled in beforehand wins over the level list of the run.
  if (Maps.empty()) Maps = LevelFiles();
  CurrentMap = GameManager::Instance().CurrentLevel - 1;
  // Has to happen before LoadMap, since tiles and objects are placed from cameraSize. Without a
  // main camera the value already set is used.
  if (Camera* cam = Camera::main()) cameraSize = cam->orthographicSize();
  LoadMap();
}

bool MapLoader::LoadMap() {
  UnloadCurrentMap();
  spawned_.clear();
  // Levels are counted from 1 in the message: CurrentMap 5 with five files reports level 6.
  if (CurrentMap < 0 || CurrentMap >= static_cast<int>(Maps.size())) {
    error_ = "Level " + std::to_string(CurrentMap + 1) + " is out of range: there are " + std::to_string(Maps.size()) +
             " level files";
    Log::error(error_);
    return false;
  }
  const std::string mapsDir = (std::filesystem::path(Paths::resourceDir()) / MapsPath).string();
  std::string err;
  auto map = ReadLevel(Maps[static_cast<size_t>(CurrentMap)], mapsDir, &err);
  if (!map) {
    error_ = err;
    Log::error("Level map refused: " + err);
    return false;
  }
  OnMapLoaded(std::make_shared<const tmx::Map>(std::move(*map)));
  return true;
}

void MapLoader::UnloadCurrentMap() {
  // The children are collected first, so destroying them cannot disturb the walk over the
  // transform's own list.
  std::vector<GameObject*> children;
  for (Transform* c : transform().children()) children.push_back(&c->gameObject());
  for (GameObject* c : children) world().destroy(*c);
}

GameObject* MapLoader::spawn(std::string_view slot, Vec3 at) {
  GameObject* o = world().instantiate(slot, at);
  if (o) spawned_.push_back({std::string(slot), Ref<GameObject>(o)});
  return o;
}

void MapLoader::OnMapLoaded(std::shared_ptr<const tmx::Map> mapPtr) {
  GameManager& gm = GameManager::Instance();
  // Starts from zero because spawnFrom adds each object's points; a second load would otherwise
  // pile onto the first.
  gm.maxScore = 0;
  TiledMap = mapPtr;
  const tmx::Map& map = *mapPtr;
  buildTileLayers(map);

  for (const MapVocabulary::LayerRule& rule : MapVocabulary::layers()) {
    if (const int n = MapVocabulary::layerCount(map, rule.layer); n > 1)
      Log::info("Level map: " + std::to_string(n) + " object layers are named '" + std::string(rule.layer) +
                "'; their objects are used together, in file order");
    const std::vector<const tmx::Object*> objects = MapVocabulary::objectsOf(map, rule.layer);
    // Fires for a missing layer and for an empty one alike.
    if (objects.empty() && rule.absent) rule.absent(map);
    for (const tmx::Object* o : objects) {
      spawnFrom(rule, map, *o);
      if (rule.firstOnly) break;
    }
  }
  gm.mapWidth = static_cast<float>(map.width);
}

void MapLoader::spawnFrom(const MapVocabulary::LayerRule& rule, const tmx::Map& map, const tmx::Object& o) {
  const tmx::Properties& props = o.properties;
  const tmx::TileRect r = map.boundsInTiles(o);
  // The object's top left corner in world units: with cameraSize 10, an object 3 tiles down stands
  // at y = 7.
  const Vec3 anchor{static_cast<float>(r.x), cameraSize - static_cast<float>(r.y), 0};
  GameManager::Instance().maxScore += rule.score + (rule.scoreOf ? rule.scoreOf(props) : 0);
  // Comes before the slot test, as many marked objects only name a point and spawn nothing.
  if (rule.mark) rule.mark(props, {anchor.x, anchor.y});
  const MapVocabulary::Pick pick = rule.pick ? rule.pick(props) : MapVocabulary::Pick{rule.slot, rule.sized};
  if (pick.slot.empty()) return;
  // A rule's fixedY replaces the drawn height but keeps the drawn x.
  GameObject* made = spawn(pick.slot, rule.fixedY ? Vec3{anchor.x, *rule.fixedY, 0} : anchor);
  if (!made) return;
  // Size first, then configure: PhysicsColliderObject reads its box there to place the markers.
  // The spawned hook runs last, on a finished object.
  if (pick.sized) sizeBox(*made, static_cast<float>(r.width), static_cast<float>(r.height));
  for (MapConfigurable* c : made->getComponents<MapConfigurable>()) c->configure(props);
  if (rule.spawned) rule.spawned(*made);
}

void MapLoader::buildTileLayers(const tmx::Map& map) {
  // Tile graphics hang under the loader so that column c sits at x = c and row r's top edge at
  // y = cameraSize - r.
  transform().setPosition({0, cameraSize, 0});
  std::vector<Tileset> tilesets;
  for (const tmx::Tileset& ts : map.tilesets) {
    // Our tilesets are generated: "tiles_<look>.png" names the look whose picture we draw.
    std::string look = std::filesystem::path(ts.imageSource).stem().string();
    // "tiles_cave.png" gives the look "cave"; a name without the prefix is used whole.
    if (look.rfind(kTilesetPrefix, 0) == 0) look = look.substr(kTilesetPrefix.size());
    TextureHandle tex = content::tilesetTexture(look);
    // A tileset without a picture is left out with a warning, and the rest of the map is still
    // built.
    if (!tex) {
      Log::warning("Tileset " + ts.name + " has no picture the game can draw (" + ts.imageSource + ")");
      continue;
    }
    Tileset t;
    t.texture = tex;
    t.firstGid = static_cast<int>(ts.firstGid);
    // Keeps the column count at 1 or more, whatever the file gives.
    t.columns = ts.columns > 0 ? ts.columns : 1;
    t.tileWidth = ts.tileWidth;
    t.tileHeight = ts.tileHeight;
    t.margin = ts.margin;
    t.spacing = ts.spacing;
    t.tileCount = ts.tileCount;
    tilesets.push_back(t);
  }
  int index = 0;
  for (const tmx::TileLayer* layer : map.tileLayers()) {
    // Counted before the visibility test, so hiding a layer does not change the drawing order of
    // the others.
    ++index;
    if (!layer->visible) continue;
    GameObject& o = world().createObject("Tiles " + layer->name, &transform());
    // Offsets come in pixels and go down the page, hence the division by tile size and the minus
    // on y: 16 pixels with 16 pixel tiles lowers the layer by 1.
    o.transform().setLocalPosition(
        {static_cast<float>(layer->offsetX / map.tileWidth), -static_cast<float>(layer->offsetY / map.tileHeight), 0});
    auto* r = o.addComponent<TileLayerRenderer>();
    r->tilesets = tilesets;
    r->tileSize = {1, 1};
    r->color.a = layer->opacity;
    // Either the "sorting" property or the layer name "Front" puts a layer in the foreground.
    const bool front = layer->properties.value("sorting") == "front" || layer->name == "Front";
    r->sortingLayer = front ? "Foreground" : "Default";
    r->scenery = true;
    // With sortingOrder 0 the first layer draws at -9 and the nineteenth at 9, still under the
    // objects that start at 10.
    r->orderInLayer = sortingOrder + index - 10;
    r->setTiles(layer->width, layer->height, layer->gids);
  }
}

void PhysicsColliderObject::configure(const tmx::Properties&) { setEnemyObstaclesPositions(); }

// Each marker goes half a unit outside its end of the box and half a unit above the top. A box 4
// wide and 1 high with its top left corner at (0, 0) puts them at (-0.5, 0.5) and (4.5, 0.5).
// Without a box nothing moves, and an unset marker is skipped.
void PhysicsColliderObject::setEnemyObstaclesPositions() {
  auto* coll = getComponent<BoxCollider2D>();
  if (!coll) return;
  const Vec3 p = transform().position();
  const Vec2 o = coll->offset();
  const Vec2 s = coll->size();
  if (GameObject* l = leftEnemyObstacle.get())
    l->transform().setPosition({p.x + o.x - s.x / 2 - 0.5f, p.y + o.y + s.y / 2 + 0.5f, 0});
  if (GameObject* r = rightEnemyObstacle.get())
    r->transform().setPosition({p.x + o.x + s.x / 2 + 0.5f, p.y + o.y + s.y / 2 + 0.5f, 0});
}

}  // namespace hq
