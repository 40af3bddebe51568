#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// Writes level maps in the level vocabulary: tile layers over the shared tileset layout plus the named
// object layers the loader reads. Coordinates are in tiles, row 0 at the top of a 20-row map.
namespace hq::levelgen {

class LevelBuilder {
 public:
  static constexpr int kRows = 20;
  static constexpr int kGroundRow = 17;  ///< the usual ground surface: world y = -7

  LevelBuilder(int width, std::string look);

  int width() const { return width_; }

  // ---- terrain (tiles plus the matching "physics" boxes) ---------------------------------
  /// Solid ground from column x0 to x1 inclusive, surface at row `top`, down to the bottom.
  LevelBuilder& ground(int x0, int x1, int top = kGroundRow);
  /// A two-wide pipe standing on the ground at column x, `height` tiles tall above `base` (the surface row).
  LevelBuilder& pipe(int x, int height, int base = kGroundRow);
  /// A row of solid brick-looking tiles (decorative masonry with a physics box).
  LevelBuilder& ledge(int x0, int x1, int row);
  /// A staircase of stone blocks rising to the right (up = true) or falling.
  LevelBuilder& stairs(int x0, int steps, bool up, int base = kGroundRow);
  /// Decorations on the ground surface: bushes, flowers, fences; not solid.
  LevelBuilder& bush(int x, int width, int row = kGroundRow - 1);
  LevelBuilder& deco(int x, int row, int tile);
  /// A castle drawn at the end of the level, its door at column x.
  LevelBuilder& castle(int x, int base = kGroundRow);
  /// Spikes on the ground surface from x0 to x1 (a "trap" box over them).
  LevelBuilder& spikes(int x0, int x1, int row = kGroundRow - 1);

  // ---- objects ------------------------------------------------------------------------------
  LevelBuilder& player(int x, int row = kGroundRow - 1);
  LevelBuilder& coins(int x0, int x1, int row);
  LevelBuilder& enemy(int x, const std::string& kind, int row = kGroundRow - 1, const std::string& p2 = "");
  LevelBuilder& bonusBlock(int x, int row, const std::string& reward);
  LevelBuilder& hiddenBlock(int x, int row, const std::string& reward);
  LevelBuilder& brick(int x, int row, int spriteType = 0, const std::string& reward = "");
  LevelBuilder& checkpoint(int x, int row = kGroundRow - 2);
  LevelBuilder& finish(int x);
  LevelBuilder& trampoline(int x, int row = kGroundRow - 1);
  LevelBuilder& marker(int x, int row);
  /// Any object on a named layer, with properties "1" and "2".
  LevelBuilder& object(const std::string& layer, double x, double y, double w, double h, const std::string& p1 = "",
                       const std::string& p2 = "");

  /// The TMX text.
  std::string tmx() const;

 private:
  struct Obj {
    int id;
    double x, y, w, h;  // tiles
    std::string p1, p2;
  };
  int& tile(std::vector<int>& layer, int x, int row);
  void box(int x0, int row0, int x1, int row1);  // inclusive tiles → a "physics" object
  int width_;
  std::string look_;
  std::vector<int> back_, main_, front_;
  std::map<std::string, std::vector<Obj>> layers_;
  int nextId_ = 1;
};

/// Every level the game ships, by number.
std::vector<std::pair<int, LevelBuilder>> allLevels();

}  // namespace hq::levelgen
