#include "Pieces.h"

#include <algorithm>
#include <utility>

#include "content/art/TileIds.h"

namespace hq::levelgen {
namespace t = hq::art::tiles;

namespace {
constexpr int kFeet = LevelBuilder::kGroundRow - 1;  // the row a walker or the player stands in
constexpr int kBlockRow = 13;                        // blocks a standing jump reaches
constexpr int kAreaWidth = 44;                       // columns of a bonus area
constexpr int kHintRow = 15;                         // coins a hop on flat ground takes

bool walksOnGround(const std::string& kind) {
  return kind == "worm" || kind == "snail" || kind == "turtle" || kind == "hedgehog" || kind == "crab" ||
         kind == "frog";
}
}  // namespace

void Course::lay(int len, Op op, bool solid) {
  if (solid) floor(x_, x_ + len - 1);
  ops_.push_back(std::move(op));
  x_ += len;
}

void Course::floor(int x0, int x1) {
  // Touching stretches become one box: a seam between two boxes can catch the player's feet.
  if (!floors_.empty() && floors_.back().second + 1 == x0)
    floors_.back().second = x1;
  else
    floors_.emplace_back(x0, x1);
}

Course& Course::start(int len) {
  const int x = x_;
  lay(len, [=](LevelBuilder& b) {
    b.player(x + 3).bush(x + 6, 3);
    b.deco(x + 1, kFeet, t::kSign);
  });
  return *this;
}

Course& Course::run(int len) {
  const int x = x_;
  lay(len, [=](LevelBuilder& b) {
    if (len >= 6) b.bush(x + 1, 3);
    if (len >= 8) b.deco(x + len - 3, kFeet, (x % 2) ? t::kFlowerA : t::kGrassTuft);
  });
  return *this;
}

Course& Course::trail(int len) {
  const int x = x_;
  lay(len, [=](LevelBuilder& b) { b.coins(x + 2, x + len - 3, kFeet).coins(x + 2, x + len - 3, kFeet - 1); });
  return *this;
}

Course& Course::pit(int w) {
  const int x = x_;
  lay(
      w, [=](LevelBuilder& b) { b.coins(x, x + w - 1, 13); }, false);
  return *this;
}

Course& Course::ledges() {
  const int x = x_;
  lay(18, [=](LevelBuilder& b) {
    b.ledge(x + 3, x + 7, 13).ledge(x + 9, x + 13, 10);
    b.coins(x + 3, x + 7, 12).coins(x + 9, x + 13, 9);
  });
  return *this;
}

Course& Course::spring() {
  const int x = x_;
  lay(12, [=](LevelBuilder& b) {
    b.trampoline(x + 5);
    b.coins(x + 5, x + 5, 8).coins(x + 5, x + 5, 6).coins(x + 5, x + 5, 4);
  });
  return *this;
}

Course& Course::spikes(int w) {
  const int x = x_;
  lay(w + 10, [=](LevelBuilder& b) { b.spikes(x + 5, x + 4 + w).coins(x + 5, x + 4 + w, 12); });
  return *this;
}

Course& Course::checkpoint() {
  const int x = x_;
  lay(8, [=](LevelBuilder& b) { b.checkpoint(x + 4); });
  return *this;
}

Course& Course::stairsUp(int steps) {
  const int x = x_;
  lay(2 * steps + 6, [=](LevelBuilder& b) {
    b.stairs(x + 2, steps, true).stairs(x + 2 + steps, steps, false);
    b.coins(x + 2 + steps - 1, x + 2 + steps, LevelBuilder::kGroundRow - steps - 2);
  });
  return *this;
}

Course& Course::meet(const std::string& kind) {
  run(6);
  hazard(kind);
  return run(4);
}

Course& Course::walkers(const std::string& kind, int n, int len) {
  const int x = x_;
  lay(len, [=](LevelBuilder& b) {
    b.marker(x + 1, kFeet).marker(x + len - 2, kFeet);
    const int step = std::max(2, (len - 6) / std::max(1, n));
    for (int i = 0; i < n; ++i) b.enemy(x + 4 + i * step, kind);
  });
  return *this;
}

Course& Course::gapWalker(int w, const std::string& kind) {
  pit(w);
  const int x = x_;
  lay(12, [=](LevelBuilder& b) { b.enemy(x + 6, kind); });
  return *this;
}

Course& Course::pipes(int n, int h, const std::string& kind) {
  const int x = x_;
  lay(8 * n + 4, [=](LevelBuilder& b) {
    for (int i = 0; i < n; ++i) {
      b.pipe(x + 2 + 8 * i, h);
      if (i + 1 < n) b.enemy(x + 7 + 8 * i, kind);
    }
  });
  return *this;
}

Course& Course::shellCorridor(int n) {
  const int x = x_, len = 18 + 2 * n;
  lay(len, [=](LevelBuilder& b) {
    b.pipe(x + 2, 2).pipe(x + len - 4, 2);
    b.enemy(x + 8, "turtle");
    for (int i = 0; i < n; ++i) b.enemy(x + 12 + 2 * i, "worm");
  });
  return *this;
}

Course& Course::hazard(const std::string& kind) {
  const int x = x_;
  if (kind == "fireball" || kind == "ffish") {
    // Both live in a pit: jump it while they are down.
    floor(x, x + 5);
    lay(
        15, [=](LevelBuilder& b) { b.enemy(x + 7, kind, kind == "ffish" ? LevelBuilder::kRows - 1 : kFeet); }, false);
    floor(x + 9, x + 14);
    return *this;
  }
  lay(16, [=](LevelBuilder& b) {
    if (kind == "chain" || kind == "chain2") {
      b.ledge(x + 8, x + 8, 8).object("enemies", x + 8.5, 8, 1, 1, kind);
    } else if (kind == "fblock") {
      b.ledge(x + 4, x + 12, 8).object("enemies", x + 6, 10, 1, 1, kind).object("enemies", x + 10, 10, 1, 1, kind);
    } else if (kind == "cactus") {
      b.object("enemies", x + 9, 17.8, 1, 1, kind);  // hides below the surface until he comes near
    } else if (walksOnGround(kind) || kind == "snowman" || kind == "bee") {
      b.enemy(x + 11, kind);
    } else {
      // Fliers: the bird patrols high, the vertical bird rises, the spider rests at head height, the
      // saw and the sea bomb hang over the path to walk under.
      const int row = kind == "spider" ? 15 : kind == "vbird" ? 11 : 12;
      b.enemy(x + 9, kind, row);
    }
  });
  return *this;
}

Course& Course::bricks(int sprite, const std::string& reward) {
  const int x = x_;
  lay(14, [=](LevelBuilder& b) {
    b.brick(x + 4, kBlockRow, sprite).brick(x + 5, kBlockRow, sprite, "coin").brick(x + 6, kBlockRow, sprite);
    b.brick(x + 7, kBlockRow, sprite, reward).brick(x + 8, kBlockRow, sprite);
  });
  return *this;
}

Course& Course::blocks(const std::vector<std::string>& rewards) {
  const int x = x_, n = static_cast<int>(rewards.size());
  lay(8 + 2 * n, [=](LevelBuilder& b) {
    for (int i = 0; i < n; ++i) b.bonusBlock(x + 4 + 2 * i, kBlockRow, rewards[static_cast<size_t>(i)]);
  });
  return *this;
}

Course& Course::secret(const std::string& reward) {
  const int x = x_;
  // The hint hangs at hop height: above the block it could only be reached from the block itself, once found.
  lay(12, [=](LevelBuilder& b) { b.coins(x + 4, x + 8, kHintRow).hiddenBlock(x + 6, kBlockRow, reward); });
  return *this;
}

Course& Course::crumble(int w) {
  const int x = x_;
  lay(
      w,
      [=](LevelBuilder& b) {
        for (int i = 0; i < w; ++i) b.object("stand_destroy_blocks", x + i, LevelBuilder::kGroundRow, 1, 1);
        b.coins(x, x + w - 1, 14);
      },
      false);
  return *this;
}

Course& Course::lift(const std::string& kind, int w) {
  const int x = x_;
  lay(
      w,
      [=](LevelBuilder& b) {
        const std::string layer = "platform_" + kind;
        if (kind == "horizontal") {
          b.object(layer, x, 15, 3, 1, std::to_string(std::max(1, w - 3)));
        } else if (kind == "vertical") {
          b.object(layer, x + 1, kFeet, 3, 1);
        } else if (kind == "zigzag") {
          b.object(layer, x + w / 2, LevelBuilder::kGroundRow, 3, 1);
        } else if (kind == "gravity") {
          for (int px = x + 1; px + 3 <= x + w; px += 4) b.object(layer, px, 15, 3, 1);
        } else if (kind == "vertical_multiple") {
          b.object(layer, x + w / 2 - 1, 14, 3, 1);
        } else {
          b.object(layer, x + 4, 13, 3, 1).object(layer, x + 10, 11, 3, 1);
        }
      },
      false);
  return run(10);
}

Course& Course::wheel() {
  const int x = x_;
  lay(
      15, [=](LevelBuilder& b) { b.object("platform_motor_big", x + 7, 10, 1, 1); }, false);
  // The coins wait where the ride sets him down, not high above the wheel where no jump goes.
  const int landing = x_;
  run(10);
  ops_.emplace_back([=](LevelBuilder& b) { b.coins(landing + 2, landing + 7, kHintRow); });
  return *this;
}

Course& Course::bonusPipe(const std::string& type) {
  const int x = x_;
  bonus_ = type;
  bonusReturn_ = x + 15;
  lay(22, [=](LevelBuilder& b) {
    b.pipe(x + 4, 2).pipe(x + 15, 2);
    b.object("hidden_bonus_level", x + 4, 15, 1, 1, "enter");
    b.object("hidden_bonus_level", x + 15, 15, 1, 1, "spawn");
  });
  return *this;
}

Course& Course::balloon() {
  const int x = x_;
  bonus_ = "cloud";
  bonusReturn_ = x + 20;
  lay(24, [=](LevelBuilder& b) {
    // Caught by a jump from the used block or the ledge beside it.
    b.bonusBlock(x + 6, kBlockRow, "baloon").ledge(x + 9, x + 12, kBlockRow);
    b.coins(x + 9, x + 12, 12);
    b.object("hidden_bonus_level", x + 20, 14, 1, 1, "clouds_finish");
  });
  return *this;
}

Course& Course::flag() {
  const int x = x_;
  lay(32, [=](LevelBuilder& b) { b.stairs(x + 4, 8, true).finish(x + 18).castle(x + 25); });
  return *this;
}

Course& Course::bossArena(int k) {
  const int x = x_;
  lay(52, [=](LevelBuilder& b) {
    b.bonusBlock(x + 6, kBlockRow, "flower");
    b.ledge(x + 14, x + 18, kBlockRow).coins(x + 14, x + 18, 12);
    // The swooping one hangs high; the bottom of its U just clears the floor.
    b.enemy(x + 40, "skeleton", k == 6 ? 5 : kFeet, std::to_string(k));
    b.stairs(x + 48, 4, true);  // the hall's far wall
  });
  return *this;
}

// An area pays a fair share of its level, not a third of it: the stars are earned on the main path, the
// trip below (or above) is a bonus on top.
void Course::bonusArea(LevelBuilder& b, int a) const {
  const int end = a + kAreaWidth - 1;
  b.object("hidden_bonus_level", a, 0, 1, 1, "isHiddenBonus", bonus_);
  // A wall up to the sky: the area's floor must not lead back behind the flag.
  b.ground(a, a, 0);
  if (bonus_ == "cloud") {
    b.object("hidden_bonus_level", a + 4, 6, 1, 1, "clouds_enter");
    b.ledge(a + 2, end - 4, 12);
    b.coins(a + 5, a + 9, 10).coins(a + 23, a + 27, 10);
    b.object("hidden_bonus_level", end - 3, 4, 3, 8, "clouds_exit");
    return;
  }
  b.object("hidden_bonus_level", a + 4, 4, 1, 1, "fall");
  // And one at the far end: the stairs there must not lead off the map.
  b.ground(a + 1, end - 1).stairs(end - 4, 4, true).ground(end, end, 0);
  b.coins(a + 10, a + 19, 12);
  if (bonus_ == "water") {
    b.enemy(a + 18, "sea_fish", 10).enemy(a + 28, "sea_fish", 13);
    b.enemy(a + 14, "octopus", 14).enemy(a + 24, "sea_bomb", 9);
  } else {
    b.ledge(a + 12, a + 20, 9).coins(a + 14, a + 18, 8);
    b.enemy(a + 24, "worm");
  }
  b.pipe(end - 8, 2);
  b.object("hidden_bonus_level", end - 8, 15, 1, 1, "exit");
}

LevelBuilder Course::build() const {
  const int width = x_ + (bonus_.empty() ? 0 : 1 + kAreaWidth);
  LevelBuilder b(width, look_);
  for (const auto& [x0, x1] : floors_) b.ground(x0, x1);
  for (const Op& op : ops_) op(b);
  if (!bonus_.empty()) bonusArea(b, x_ + 1);
  return b;
}

}  // namespace hq::levelgen
