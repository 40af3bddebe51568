#pragma once

namespace hq::WorldFrame {

// Where things stand in every level: the maps are drawn against these heights, so they are the same
// for the player, the enemies, the blocks and the templates. World units, y up.

/// The ground's top surface; the map's ground row sits here.
inline constexpr float kGroundY = -7.f;
/// Below this height an object has fallen out of the level and is gone (the player dies).
inline constexpr float kFloorY = -14.f;
/// Where the player's slide down the finish pole ends: just on the ground.
inline constexpr float kFlagSlideEndY = -6.92f;
/// The finish flag's root stands at this height whatever the map says.
inline constexpr float kFlagRootY = 0.8f;
/// The map's top edge (a map is 20 rows tall, its ground row at -7).
inline constexpr float kMapTopY = 10.f;
/// Out of sight above the camera's view: where things that come down into the level start.
inline constexpr float kAboveViewY = 14.f;
/// Half the visible height of the game camera.
inline constexpr float kOrthographicSize = 10.f;

}  // namespace hq::WorldFrame
