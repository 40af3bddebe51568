#pragma once
// The bump of a block or brick hit from below: its visible part rises a little and comes back.
#include <vector>

#include "platform/core/Math.h"

namespace hq {

class GameObject;
class World;

namespace blockbump {

/// How far the visible part rises.
inline constexpr float kHeight = 0.3f;
/// How long it takes to go up and back.
inline constexpr float kSeconds = 0.3f;

/// The bump's two points from where the block rests: up, then back.
std::vector<Vec3> path(Vec3 rest);
/// Moves `part` from where it stands along `path`, replacing whatever tween it had.
void play(World& w, GameObject* part, const std::vector<Vec3>& path);

}  // namespace blockbump
}  // namespace hq
