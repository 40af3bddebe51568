#include "level/MapLoader.h"

#include <cstdio>
#include <filesystem>

#include "enemies/EnemyControllerBase.h"
#include "level/MapVocabulary.h"
#include "platform/app/Log.h"
#include "platform/app/Paths.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TileLayerRenderer.h"
#include "content/templates/GameArt.h"
#include "registry/GameManager.h"
#include "registry/WorldFrame.h"
#include "world/Block_Bonus.h"
#include "world/Block_Bonus_Hidden.h"
#include "world/DestroyBlock.h"
#include "world/MovingPlatformHorizontal.h"

namespace hq {
namespace {

std::unique_ptr<std::vector<std::string>>& mapsOverride() {
  static std::unique_ptr<std::vector<std::string>> o;
  return o;
}

/// Layers whose property "1" must be a decimal integer.
constexpr std::string_view kIntegerLayers[] = {"destroyable_blocks", "platform_horizontal"};

bool isDecimalInteger(std::string_view s) {
  size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return s.size() <= 10;
}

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
  for (int level = 1; level <= 80; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.tmx", level);
    const auto p = dir / name;
    if (!std::filesystem::exists(p)) break;
    maps.push_back(p.string());
  }
  return maps;
}

void MapLoader::SetMapsOverride(std::vector<std::string> maps) {
  if (maps.empty())
    mapsOverride().reset();
  else
    mapsOverride() = std::make_unique<std::vector<std::string>>(std::move(maps));
}

const std::vector<std::string>* MapLoader::MapsOverride() { return mapsOverride().get(); }

std::string MapLoader::Validate(const tmx::Map& map, const std::string& label) {
  if (const auto* players = map.objectGroup("player"); players && players->objects.empty())
    return label + ": layer 'player' holds no object";
  const auto* enemies = map.objectGroup("enemies");
  const auto* players = map.objectGroup("player");
  if (enemies && !enemies->objects.empty() && !players)
    return label + ": layer 'enemies' needs a 'player' layer";
  for (std::string_view layer : kIntegerLayers) {
    const auto* g = map.objectGroup(layer);
    if (!g) continue;
    for (const auto& o : g->objects) {
      const std::string_view v = o.properties.value("1");
      if (!isDecimalInteger(v))
        return label + ": layer '" + std::string(layer) + "': object " + std::to_string(o.id) +
               ": property \"1\" must be a decimal integer, got '" + std::string(v) + "'";
    }
  }
  if (map.tileWidth <= 0 || map.tileHeight <= 0) return label + ": tile size must be positive";
  return {};
}

std::optional<tmx::Map> MapLoader::ReadLevel(const std::string& path, const std::string& mapsDir,
                                             std::string* error) {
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
  if (const auto* o = MapsOverride()) Maps = *o;
  if (Maps.empty()) Maps = DefaultMaps();
  CurrentMap = GameManager::Instance().CurrentLevel - 1;
  if (Camera* cam = Camera::main()) cameraSize = cam->orthographicSize();
  LoadMap();
}

bool MapLoader::LoadMap() {
  UnloadCurrentMap();
  spawned_.clear();
  if (CurrentMap < 0 || CurrentMap >= static_cast<int>(Maps.size())) {
    error_ = "Level " + std::to_string(CurrentMap + 1) + " is out of range: there are " +
             std::to_string(Maps.size()) + " level files";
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
  gm.maxScore = 0;
  TiledMap = mapPtr;
  const tmx::Map& map = *mapPtr;
  buildTileLayers(map);

  auto anchor = [&](const tmx::Object& o) {
    const tmx::TileRect r = map.boundsInTiles(o);
    return Vec3{static_cast<float>(r.x), cameraSize - static_cast<float>(r.y), 0};
  };
  auto size = [&](const tmx::Object& o) {
    const tmx::TileRect r = map.boundsInTiles(o);
    return Vec2{static_cast<float>(r.width), static_cast<float>(r.height)};
  };
  auto each = [&](std::string_view layer, auto&& fn) {
    if (const tmx::ObjectGroup* g = map.objectGroup(layer))
      for (const tmx::Object& o : g->objects) fn(o);
  };

  each("physics", [&](const tmx::Object& o) {
    if (GameObject* box = spawn("ground box", anchor(o))) {
      const Vec2 s = size(o);
      sizeBox(*box, s.x, s.y);
      if (auto* pco = box->getComponent<PhysicsColliderObject>()) pco->setEnemyObstaclesPositions();
    }
  });
  each("enemies_obstacles", [&](const tmx::Object& o) {
    if (GameObject* m = spawn("enemy obstacle", anchor(o))) {
      const Vec2 s = size(o);
      sizeBox(*m, s.x, s.y);
    }
  });
  if (const tmx::ObjectGroup* g = map.objectGroup("player"); g && !g->objects.empty())
    if (GameObject* p = spawn("player", anchor(g->objects.front()))) gm.player = Ref<GameObject>(p);

  each("enemies", [&](const tmx::Object& o) {
    const MapVocabulary::EnemyKind* kind = MapVocabulary::enemy(o.properties.value("1"));
    if (!kind) return;
    gm.maxScore += kind->score;
    std::string_view slot = kind->slot;
    if (slot.empty()) slot = MapVocabulary::bossSlot(o.properties.value("2"));
    if (slot.empty()) return;
    const Vec3 a = anchor(o);
    GameObject* e = spawn(slot, a);
    if (!e) return;
    float adjust = 0;
    if (auto* ec = e->getComponent<EnemyControllerBase>()) adjust = ec->adjustYPos;
    const float z = gm.player ? gm.player->transform().position().z : 0.f;
    e->transform().setPosition({a.x, a.y + adjust, z});
  });
  each("bonus_blocks", [&](const tmx::Object& o) {
    GameObject* b = spawn("bonus block", anchor(o));
    if (const auto* r = MapVocabulary::reward(o.properties.value("1"))) {
      if (b)
        if (auto* bb = b->getComponent<Block_Bonus>()) bb->type = r->type;
      gm.maxScore += r->blockScore;
    }
  });
  each("hidden_blocks", [&](const tmx::Object& o) {
    GameObject* b = spawn("hidden block", anchor(o));
    if (const auto* r = MapVocabulary::reward(o.properties.value("1"))) {
      if (b)
        if (auto* bb = b->getComponent<Block_Bonus_Hidden>()) bb->type = r->type;
      gm.maxScore += r->blockScore;
    }
  });
  each("destroyable_blocks", [&](const tmx::Object& o) {
    GameObject* b = spawn("breakable block", anchor(o));
    DestroyBlock* db = b ? b->getComponent<DestroyBlock>() : nullptr;
    if (db) db->spriteType = static_cast<int>(o.properties.getInt("1", 0));
    const std::string_view bonus = o.properties.value("2");
    if (bonus.empty()) return;
    if (db) db->hasBonus = true;
    if (const auto* r = MapVocabulary::reward(bonus)) {
      if (db) db->type = r->type;
      gm.maxScore += r->breakableScore;
    }
  });
  each("stand_destroy_blocks", [&](const tmx::Object& o) { spawn("stand-on collapsing block", anchor(o)); });
  each("coins", [&](const tmx::Object& o) {
    spawn("coin", anchor(o));
    gm.maxScore += 50;
  });
  each("trampoline", [&](const tmx::Object& o) { spawn("trampoline", anchor(o)); });
  each("trap", [&](const tmx::Object& o) {
    if (GameObject* t = spawn("trap", anchor(o))) {
      const Vec2 s = size(o);
      sizeBox(*t, s.x, s.y);
    }
  });
  each("checkpoint", [&](const tmx::Object& o) { spawn("checkpoint", anchor(o)); });

  const tmx::ObjectGroup* bonus = map.objectGroup("hidden_bonus_level");
  if (!bonus || bonus->objects.empty()) {
    gm.mapBoundsMax = static_cast<float>(map.width);
  } else {
    for (const tmx::Object& o : bonus->objects) {
      const std::string_view v = o.properties.value("1");
      const Vec3 a = anchor(o);
      const Vec2 point{a.x, a.y};
      if (v == "isHiddenBonus") {
        gm.bonusMapPosition = a.x;
        gm.mapBoundsMax = a.x;
        if (auto t = MapVocabulary::bonusLevelType(o.properties.value("2"))) gm.BonusLevelType = *t;
      } else if (v == "enter") {
        spawn("bonus entrance", a);
      } else if (v == "exit") {
        spawn("bonus exit", a);
      } else if (v == "fall" || v == "clouds_enter") {
        gm.bonusFallPosition = point;
      } else if (v == "spawn") {
        gm.bonusSpawnPosition = point;
      } else if (v == "clouds_exit") {
        if (GameObject* e = spawn("clouds exit", a)) {
          const Vec2 s = size(o);
          sizeBox(*e, s.x, s.y);
        }
      } else if (v == "clouds_finish") {
        gm.bonusCloudsSpawn = point;
      }
    }
  }
  each("finish", [&](const tmx::Object& o) {
    spawn("level finish", {anchor(o).x, WorldFrame::kFlagRootY, 0});
    gm.maxScore += 2500;
  });
  each("platform_motor_big", [&](const tmx::Object& o) { spawn("big motor platform", anchor(o)); });
  each("platform_motor", [&](const tmx::Object& o) { spawn("motor platform", anchor(o)); });
  each("platform_zigzag", [&](const tmx::Object& o) { spawn("zig-zag platform", anchor(o)); });
  each("platform_gravity", [&](const tmx::Object& o) { spawn("gravity platform", anchor(o)); });
  each("platform_vertical", [&](const tmx::Object& o) { spawn("vertical platform", anchor(o)); });
  each("platform_vertical_multiple", [&](const tmx::Object& o) { spawn("vertical multiple platform", anchor(o)); });
  each("platform_horizontal", [&](const tmx::Object& o) {
    if (GameObject* p = spawn("horizontal platform", anchor(o)))
      if (auto* mp = p->getComponent<MovingPlatformHorizontal>())
        mp->distance = static_cast<int>(o.properties.getInt("1", 0));
  });
  gm.mapWidth = static_cast<float>(map.width);
}

void MapLoader::buildTileLayers(const tmx::Map& map) {
  // Tile graphics hang under the loader so that column c sits at x = c and row r's top edge at
  // y = cameraSize - r.
  transform().setPosition({0, cameraSize, 0});
  std::vector<Tileset> tilesets;
  for (const tmx::Tileset& ts : map.tilesets) {
    // Our tilesets are generated: "tiles_<look>.png" names the look whose picture we draw.
    std::string look = std::filesystem::path(ts.imageSource).stem().string();
    if (look.rfind("tiles_", 0) == 0) look = look.substr(6);
    TextureHandle tex = content::tilesetTexture(look);
    if (!tex) {
      Log::warning("Tileset " + ts.name + " has no picture the game can draw (" + ts.imageSource + ")");
      continue;
    }
    Tileset t;
    t.texture = tex;
    t.firstGid = static_cast<int>(ts.firstGid);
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
    ++index;
    if (!layer->visible) continue;
    GameObject& o = world().createObject("Tiles " + layer->name, &transform());
    o.transform().setLocalPosition({static_cast<float>(layer->offsetX / map.tileWidth),
                                    -static_cast<float>(layer->offsetY / map.tileHeight), 0});
    auto* r = o.addComponent<TileLayerRenderer>();
    r->tilesets = tilesets;
    r->tileSize = {1, 1};
    r->color.a = layer->opacity;
    const bool front = layer->properties.value("sorting") == "front" || layer->name == "Front";
    r->sortingLayer = front ? "Foreground" : "Default";
    r->orderInLayer = sortingOrder + index - 10;
    r->setTiles(layer->width, layer->height, layer->gids);
  }
}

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
