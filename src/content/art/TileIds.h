#pragma once
#include <array>
#include <string_view>

// Tile indices shared by every tileset: each look draws the same kind of tile at the same index, so a level
// generator writes one layout and picks the look by tileset. In the castle look the water tiles are lava.
namespace hq::art::tiles {

inline constexpr int kTileSize = 32;  ///< pixels per tile side (one world unit)
inline constexpr int kColumns = 8;    ///< tiles per row of a tileset image
inline constexpr int kCount = 64;     ///< tiles in every tileset (8 × 8)

// Ground: a 3×3 block with one-wide columns and one-high ledges.
inline constexpr int kGroundTopLeft = 0;
inline constexpr int kGroundTop = 1;
inline constexpr int kGroundTopRight = 2;
inline constexpr int kGroundTopSingle = 3;
inline constexpr int kLedgeLeft = 4;
inline constexpr int kLedge = 5;
inline constexpr int kLedgeRight = 6;
inline constexpr int kLedgeSingle = 7;
inline constexpr int kGroundLeft = 8;
inline constexpr int kGroundFill = 9;
inline constexpr int kGroundRight = 10;
inline constexpr int kGroundSingle = 11;
inline constexpr int kGroundInnerLeft = 12;   ///< fill with the surface turning up at its top-left
inline constexpr int kGroundInnerRight = 13;  ///< fill with the surface turning up at its top-right
inline constexpr int kGroundFillDeep = 14;
inline constexpr int kGroundFillStones = 15;
inline constexpr int kGroundBottomLeft = 16;
inline constexpr int kGroundBottom = 17;
inline constexpr int kGroundBottomRight = 18;
inline constexpr int kGroundBottomSingle = 19;
// Masonry.
inline constexpr int kBrick = 20;
inline constexpr int kBrickDark = 21;  ///< back wall, drawn darker
inline constexpr int kStoneBlock = 22;
inline constexpr int kStoneBlockAlt = 23;
// Pipes, two tiles wide; the side pipe opens to the left and is two tiles high.
inline constexpr int kPipeTopLeft = 24;
inline constexpr int kPipeTopRight = 25;
inline constexpr int kPipeLeft = 26;
inline constexpr int kPipeRight = 27;
inline constexpr int kPipeSideMouthTop = 28;
inline constexpr int kPipeSideBodyTop = 29;
inline constexpr int kPipeSideMouthBottom = 30;
inline constexpr int kPipeSideBodyBottom = 31;
// Water (lava in the castle look) and clouds.
inline constexpr int kWaterSurface = 32;
inline constexpr int kWaterBody = 33;
inline constexpr int kWaterSurfaceAlt = 34;  ///< second frame of the surface's ripple
inline constexpr int kCloudLeft = 35;
inline constexpr int kCloud = 36;
inline constexpr int kCloudRight = 37;
// Castle.
inline constexpr int kCastleStone = 38;
inline constexpr int kCastleBattlement = 39;
inline constexpr int kCastleWindow = 40;
inline constexpr int kCastleDark = 41;
// Scenery, drawn over the sky; not solid.
inline constexpr int kBushLeft = 42;
inline constexpr int kBush = 43;
inline constexpr int kBushRight = 44;
inline constexpr int kFence = 45;
inline constexpr int kFlowerA = 46;
inline constexpr int kFlowerB = 47;
inline constexpr int kGrassTuft = 48;
inline constexpr int kRock = 49;
inline constexpr int kSign = 50;
inline constexpr int kPlantTall = 51;     ///< lower half of the look's tall plant
inline constexpr int kPlantTallTop = 52;  ///< its upper half, placed above kPlantTall
inline constexpr int kCloudDecoLeft = 53;
inline constexpr int kCloudDeco = 54;
inline constexpr int kCloudDecoRight = 55;
inline constexpr int kColumnTop = 56;
inline constexpr int kColumn = 57;
inline constexpr int kColumnBase = 58;
inline constexpr int kChain = 59;
inline constexpr int kTorch = 60;
inline constexpr int kSpikes = 61;
inline constexpr int kWaterDeep = 62;
inline constexpr int kGroundFillMoss = 63;

/// Snake-case names of the tiles by index, used for the sprite names "tiles/<look>/<name>".
inline constexpr std::array<std::string_view, kCount> kNames{
    "ground_top_left",
    "ground_top",
    "ground_top_right",
    "ground_top_single",
    "ledge_left",
    "ledge",
    "ledge_right",
    "ledge_single",
    "ground_left",
    "ground_fill",
    "ground_right",
    "ground_single",
    "ground_inner_left",
    "ground_inner_right",
    "ground_fill_deep",
    "ground_fill_stones",
    "ground_bottom_left",
    "ground_bottom",
    "ground_bottom_right",
    "ground_bottom_single",
    "brick",
    "brick_dark",
    "stone_block",
    "stone_block_alt",
    "pipe_top_left",
    "pipe_top_right",
    "pipe_left",
    "pipe_right",
    "pipe_side_mouth_top",
    "pipe_side_body_top",
    "pipe_side_mouth_bottom",
    "pipe_side_body_bottom",
    "water_surface",
    "water_body",
    "water_surface_alt",
    "cloud_left",
    "cloud",
    "cloud_right",
    "castle_stone",
    "castle_battlement",
    "castle_window",
    "castle_dark",
    "bush_left",
    "bush",
    "bush_right",
    "fence",
    "flower_a",
    "flower_b",
    "grass_tuft",
    "rock",
    "sign",
    "plant_tall",
    "plant_tall_top",
    "cloud_deco_left",
    "cloud_deco",
    "cloud_deco_right",
    "column_top",
    "column",
    "column_base",
    "chain",
    "torch",
    "spikes",
    "water_deep",
    "ground_fill_moss",
};

/// The tileset looks, in tileset order: "tiles_<look>.png" / ".tsx".
inline constexpr std::array<std::string_view, 8> kLooks{"world1", "world2",      "world3", "world4",
                                                        "castle", "underground", "water",  "clouds"};

}  // namespace hq::art::tiles
