#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/MapVocabulary.h"
#include "platform/core/GameObject.h"
#include "platform/tmx/TmxMap.h"
#include "registry/MapConfigurable.h"

namespace hq {

/// Reads the level file of the current level and creates every object its layers name.
class MapLoader : public Behaviour {
 public:
  /// One object the spawning pass created, with the slot it came from.
  struct Spawned {
    std::string slot;
    Ref<GameObject> object;
  };

  /// The level files in level order (element i holds level i + 1).
  std::vector<std::string> Maps;
  int CurrentMap = 0;
  std::string MapsPath = "Maps";
  float cameraSize = 10;
  /// Base drawing order of the tile layers (objects draw from order 10 up).
  int sortingOrder = 0;
  std::shared_ptr<const tmx::Map> TiledMap;

  void awake() override;
  /// Clears the previous tiles and reads Maps[CurrentMap]; logs and creates nothing on failure.
  bool LoadMap();
  /// Destroys the tile graphics built under the loader's own object.
  void UnloadCurrentMap();
  /// The spawning pass over a read map.
  void OnMapLoaded(std::shared_ptr<const tmx::Map> map);

  const std::vector<Spawned>& spawned() const { return spawned_; }
  const std::string& error() const { return error_; }

  /// The level files shipped in the resource folder, in level order (levelNN.tmx).
  static std::vector<std::string> DefaultMaps();
  /// The level list of this run: the registry's (set by the level session), else the shipped files.
  static std::vector<std::string> LevelFiles();

  /// Reads a level file and checks that the game can use it; the error names file and problem.
  static std::optional<tmx::Map> ReadLevel(const std::string& path, const std::string& mapsDir, std::string* error);
  /// The checks a map must pass before anything is spawned; empty when usable.
  static std::string Validate(const tmx::Map& map, const std::string& label);

 private:
  void buildTileLayers(const tmx::Map& map);
  GameObject* spawn(std::string_view slot, Vec3 at);
  void spawnFrom(const MapVocabulary::LayerRule& rule, const tmx::Map& map, const tmx::Object& o);
  std::vector<Spawned> spawned_;
  std::string error_;
};

/// Carried by every ground box: places the two enemy turn-around markers at its ends.
class PhysicsColliderObject : public Behaviour, public MapConfigurable {
 public:
  Ref<GameObject> leftEnemyObstacle;
  Ref<GameObject> rightEnemyObstacle;
  /// Sized by the loader first, so the markers go to the ends of the map's rectangle.
  void configure(const tmx::Properties& props) override;
  void setEnemyObstaclesPositions();
};

}  // namespace hq
