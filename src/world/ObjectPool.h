#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/World.h"

namespace hq {

/// Switched-off objects kept by template, so short-lived effects are reused instead of rebuilt.
/// One per world; what it holds belongs to the scene and goes with it.
class ObjectPool : public WorldSystem {
 public:
  /// The pool of `w`, added on first use.
  static ObjectPool& of(World& w);

  /// An idle object of this template switched back on at the position, or a new instance when none is idle.
  GameObject* Spawn(std::string_view templateName, Vec3 position, Quat rotation = {});
  /// Switches the object off and keeps it for the next Spawn of its template; a second return is ignored.
  void Return(GameObject& o);

  /// Objects of this template waiting to be reused.
  size_t idleCount(std::string_view templateName) const;
  /// Instances Spawn had to create.
  size_t createdCount() const { return created_; }
  /// Spawns served by an idle object.
  size_t reusedCount() const { return reused_; }

 private:
  std::vector<Ref<GameObject>>& idleOf(std::string_view templateName);
  World* world_ = nullptr;
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> idle_;
  size_t created_ = 0;
  size_t reused_ = 0;
};

}  // namespace hq
