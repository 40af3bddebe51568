#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tmx/TmxMap.h"

namespace hq {
class GameObject;
}

// The level-file vocabulary in one place: one row per object layer says what its objects become.
// Adding a layer is one row here; adding an enemy kind is one row of the enemy kinds.
namespace hq::MapVocabulary {

/// What one map object turns into: a template slot (empty: nothing) and whether its box is sized.
struct Pick {
  std::string_view slot;
  bool sized = false;
};

/// How the loader handles every object of one object layer, in this order: the score is added,
/// `mark` writes the registry, the object is created at its anchor (or at `fixedY`), its box is
/// sized, its MapConfigurable behaviours read the object's properties, then `spawned` runs.
struct LayerRule {
  std::string_view layer;
  std::string_view slot{};  ///< what every object becomes; empty: `pick` decides per object
  Pick (*pick)(const tmx::Properties&) = nullptr;
  bool sized = false;  ///< the created object's box covers the object's rectangle
  bool firstOnly = false;
  int score = 0;  ///< added for every object
  int (*scoreOf)(const tmx::Properties&) = nullptr;
  std::optional<float> fixedY{};  ///< world height that replaces the object's own
  void (*mark)(const tmx::Properties&, Vec2 anchor) = nullptr;
  void (*spawned)(GameObject&) = nullptr;
  /// Runs instead when the map has no object in this layer.
  void (*absent)(const tmx::Map&) = nullptr;
  /// Property "1" of every object must be a decimal integer (the map is refused otherwise).
  bool integerKey = false;
};

/// Every layer the game reads, in processing order.
std::span<const LayerRule> layers();

/// The objects of every object layer with this name, in file order (Tiled allows repeated names).
std::vector<const tmx::Object*> objectsOf(const tmx::Map& map, std::string_view layer);
/// How many object layers carry this name.
int layerCount(const tmx::Map& map, std::string_view layer);

}  // namespace hq::MapVocabulary
