// The enemy, boss and interface art: every kind the level maps name has what its template needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/art/Painter.h"
#include "content/art/SpriteSheet.h"

namespace hq::art {
namespace {

const SpriteDef& need(const std::string& name) {
  const SpriteDef* s = findSprite(name);
  if (!s) ADD_FAILURE() << "missing sprite " << name;
  static const SpriteDef empty{"", Image(1, 1)};
  return s ? *s : empty;
}

bool sameImage(const Image& a, const Image& b) {
  return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

bool bottomRowUsed(const Image& img) {
  for (int x = 0; x < img.width; ++x)
    if (get(img, x, img.height - 1).a > 0) return true;
  return false;
}

// Opaque pixels in a row, and the width of the opaque part of the whole picture.
int rowCover(const Image& img, int y) {
  int n = 0;
  for (int x = 0; x < img.width; ++x) n += get(img, x, y).a > 0 ? 1 : 0;
  return n;
}
int opaqueWidth(const Image& img) {
  int lo = img.width, hi = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (get(img, x, y).a > 0) lo = std::min(lo, x), hi = std::max(hi, x);
  return hi < lo ? 0 : hi - lo + 1;
}

// What each enemy value of the level maps needs from the art. Walkers stand on their pivot; hazards that only
// spin or flicker have frames of their own instead of a walk; shell kinds have one die sprite, the stunned
// shell, plus spinning shell frames for the slide.
struct KindNeeds {
  const char* kind;
  int minWalk;
  bool grounded;  // pivot at the bottom centre, feet on the bottom row
  bool die;
  bool shell;
  std::vector<const char*> pieces;
};

const std::vector<KindNeeds>& kinds() {
  static const std::vector<KindNeeds> k = {
      {"cactus", 2, true, true, false, {}},
      {"snowman", 2, true, true, false, {"enemy/snowman/shot/0", "enemy/snowman/shot/1", "enemy/cannon/ball"}},
      {"worm", 2, true, true, false, {}},
      {"snail", 2, true, true, true, {}},
      {"turtle", 2, true, true, true, {}},
      {"frog", 2, true, true, false, {"enemy/frog/jump/0", "enemy/frog/jump/1"}},
      {"hedgehog", 2, true, true, false, {}},
      {"spider", 2, false, true, false, {"enemy/spider/web"}},
      {"bird", 2, false, true, false, {}},
      {"vbird", 2, false, true, false, {}},
      {"bee", 2, false, true, false, {}},
      {"chain",
       0,
       false,
       false,
       false,
       {"enemy/chain/link", "enemy/chain/ball", "enemy/chain/anchor", "enemy/chain/full"}},
      {"chain2", 0, false, false, false, {"enemy/chain/link", "enemy/chain2/full"}},
      {"fireball", 0, false, false, false, {"enemy/fireball/0", "enemy/fireball/1"}},
      {"saw", 0, false, false, false, {"enemy/saw/0", "enemy/saw/1"}},
      {"ffish", 2, false, true, false, {}},
      {"fblock", 0, false, false, false, {"enemy/fblock/idle", "enemy/fblock/angry"}},
      {"sea_bomb", 2, false, true, false, {}},
      {"sea_fish", 2, false, true, false, {}},
      {"octopus", 0, false, true, false, {"enemy/octopus/a", "enemy/octopus/b"}},
      {"crab", 2, true, true, false, {}},
  };
  return k;
}

TEST(EnemyArt, EveryMapKindHasItsWalkDieAndSpecialSprites) {
  for (const KindNeeds& k : kinds()) {
    SCOPED_TRACE(k.kind);
    const std::string base = std::string("enemy/") + k.kind + "/";
    const auto walk = animationFrames(base + "walk");
    if (k.minWalk > 0) {
      EXPECT_GE(walk.size(), static_cast<size_t>(k.minWalk));
      EXPECT_LE(walk.size(), 4u);
    } else {
      EXPECT_TRUE(walk.empty()) << "a static hazard should not carry a walk";
    }
    for (size_t i = 0; i < walk.size(); ++i) {
      const SpriteDef& s = need(walk[i]);
      EXPECT_GE(s.image.width, 24);
      EXPECT_GE(s.image.height, 24);
      if (k.grounded) {
        EXPECT_EQ(s.pivotX, 0.5f) << walk[i];
        EXPECT_EQ(s.pivotY, 0.f) << walk[i];
        EXPECT_TRUE(bottomRowUsed(s.image)) << walk[i] << " does not stand on its pivot";
      }
      // Frames of one animation share a size, so the sprite does not jump while it plays.
      EXPECT_EQ(s.image.width, need(walk[0]).image.width);
      EXPECT_EQ(s.image.height, need(walk[0]).image.height);
    }
    if (walk.size() >= 2) {
      EXPECT_FALSE(sameImage(need(walk[0]).image, need(walk[1]).image)) << "the walk does not move";
    }
    const auto die = animationFrames(base + "die");
    EXPECT_EQ(!die.empty(), k.die);
    if (!die.empty() && !walk.empty()) {
      EXPECT_FALSE(sameImage(need(die[0]).image, need(walk[0]).image));
    }
    const auto shell = animationFrames(base + "shell");
    EXPECT_EQ(!shell.empty(), k.shell);
    if (k.shell) {
      // The stun shows the die sprite only when there is exactly one: it must be the shell picture.
      EXPECT_EQ(die.size(), 1u);
      for (const auto& s : shell) EXPECT_TRUE(bottomRowUsed(need(s).image)) << s;
    }
    for (const char* piece : k.pieces) need(piece);
  }
}

// Crawlers glide on their whole foot: a foot rounded at the ends read as hovering over the ground.
TEST(EnemyArt, CrawlersRestOnAFlatFoot) {
  for (const char* kind : {"snail"}) {
    for (int i = 0;; ++i) {
      const SpriteDef* s = findSprite(std::string("enemy/") + kind + "/walk/" + std::to_string(i));
      if (!s) {
        EXPECT_GT(i, 0) << kind;
        break;
      }
      SCOPED_TRACE(s->name);
      EXPECT_GE(rowCover(s->image, s->image.height - 1) * 2, opaqueWidth(s->image));
    }
  }
}

TEST(EnemyArt, FramesOfSpinningAndFlickeringPiecesDiffer) {
  for (const char* prefix : {"enemy/saw", "enemy/fireball", "enemy/ghost", "enemy/stone", "enemy/snail/shell",
                             "enemy/turtle/shell", "enemy/frog/jump"}) {
    SCOPED_TRACE(prefix);
    const auto frames = animationFrames(prefix);
    ASSERT_GE(frames.size(), 2u);
    for (size_t i = 1; i < frames.size(); ++i)
      EXPECT_FALSE(sameImage(need(frames[i - 1]).image, need(frames[i]).image)) << frames[i];
  }
  EXPECT_FALSE(sameImage(need("enemy/fblock/idle").image, need("enemy/fblock/angry").image));
  // The two looks of the falling block share a size: it swaps pictures in place when it lands.
  EXPECT_EQ(need("enemy/fblock/idle").image.width, need("enemy/fblock/angry").image.width);
  EXPECT_EQ(need("enemy/fblock/idle").image.height, need("enemy/fblock/angry").image.height);
  EXPECT_FALSE(sameImage(need("enemy/octopus/a").image, need("enemy/octopus/b").image));
}

TEST(EnemyArt, ChainsTurnAboutTheAnchorAtTheirFoot) {
  for (const char* name : {"enemy/chain/full", "enemy/chain2/full"}) {
    SCOPED_TRACE(name);
    const SpriteDef& s = need(name);
    EXPECT_EQ(s.pivotX, 0.5f);
    // The pivot row (counted from the bottom) lies inside the anchor bolt, which is opaque at the centre.
    const int row = s.image.height - 1 - static_cast<int>(s.pivotY * static_cast<float>(s.image.height));
    EXPECT_GT(get(s.image, s.image.width / 2, row).a, 0);
  }
  EXPECT_GT(need("enemy/chain2/full").image.height, need("enemy/chain/full").image.height);
}

TEST(BossArt, EightBossesWithEveryAnimationTwoToFourUnitsTall) {
  std::set<std::vector<std::uint8_t>> looks;
  for (int n = 1; n <= 8; ++n) {
    const std::string base = "boss/" + std::to_string(n) + "/";
    SCOPED_TRACE(base);
    const struct {
      const char* anim;
      size_t min;
    } anims[] = {{"walk", 2}, {"attack", 2}, {"hurt", 1}, {"die", 3}, {"shot", 1}};
    for (const auto& a : anims) EXPECT_GE(animationFrames(base + a.anim).size(), a.min) << a.anim;
    const auto walk = animationFrames(base + "walk");
    ASSERT_FALSE(walk.empty());
    const SpriteDef& w = need(walk[0]);
    EXPECT_GE(w.image.height, 64);
    EXPECT_LE(w.image.height, 128);
    EXPECT_TRUE(looks.insert(w.image.rgba).second) << "two bosses look the same";
    for (const auto& f : animationFrames(base + "die")) {
      EXPECT_EQ(need(f).image.width, w.image.width);
      EXPECT_EQ(need(f).image.height, w.image.height);
    }
    EXPECT_FALSE(sameImage(need(base + "hurt/0").image, w.image));
    // A projectile is small next to its boss.
    EXPECT_LT(need(base + "shot/0").image.height, w.image.height / 2);
  }
  // The leaping boss crouches before it jumps.
  EXPECT_GE(animationFrames("boss/2/jump").size(), 2u);
  EXPECT_EQ(findSprite("boss/9/walk/0"), nullptr);
}

TEST(InterfaceArt, ButtonsAndPadHaveANormalAndAPressedLookOfOneSize) {
  std::vector<std::string> names;
  for (const char* b : {"play", "pause", "resume", "restart", "next", "menu", "sound_on", "sound_off", "close", "shop",
                        "boost", "yes", "no", "video"})
    names.push_back(std::string("ui/button/") + b);
  for (const char* p : {"left", "right", "down", "a", "b"}) names.push_back(std::string("ui/pad/") + p);
  for (const auto& n : names) {
    SCOPED_TRACE(n);
    const SpriteDef& up = need(n + "/normal");
    const SpriteDef& down = need(n + "/pressed");
    EXPECT_EQ(up.image.width, down.image.width);
    EXPECT_EQ(up.image.height, down.image.height);
    EXPECT_FALSE(sameImage(up.image, down.image));
    EXPECT_GE(std::max(up.image.width, up.image.height), 80);
    EXPECT_LE(std::max(up.image.width, up.image.height), 160);
  }
  // Each arrow points its own way: the dark arrow ends in a point on that side and in a flat tail on the other.
  struct Ends {
    int left = 0, right = 0, top = 0, bottom = 0;  // dark pixels in the outermost column or row
  };
  auto ends = [](const Image& img) {
    int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (get(img, x, y) == pal::kNight) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    Ends e;
    for (int y = 0; y < img.height; ++y) {
      e.left += get(img, x0, y) == pal::kNight;
      e.right += get(img, x1, y) == pal::kNight;
    }
    for (int x = 0; x < img.width; ++x) {
      e.top += get(img, x, y0) == pal::kNight;
      e.bottom += get(img, x, y1) == pal::kNight;
    }
    return e;
  };
  const Ends left = ends(need("ui/pad/left/normal").image);
  const Ends right = ends(need("ui/pad/right/normal").image);
  const Ends down = ends(need("ui/pad/down/normal").image);
  EXPECT_LT(left.left * 4, left.right);
  EXPECT_LT(right.right * 4, right.left);
  EXPECT_LT(down.bottom * 4, down.top);
}

// A nine-slice frame stretches its middle: every middle row must equal the others, and every middle column.
void expectRepeatingMiddle(const Image& img, int x0, int x1, int y0, int y1) {
  for (int y = y0 + 1; y < y1; ++y)
    for (int x = 0; x < img.width; ++x) ASSERT_EQ(get(img, x, y), get(img, x, y0)) << "row " << y << " column " << x;
  for (int x = x0 + 1; x < x1; ++x)
    for (int y = 0; y < img.height; ++y) ASSERT_EQ(get(img, x, y), get(img, x0, y)) << "column " << x << " row " << y;
}

TEST(InterfaceArt, PanelsStretchWithoutSeams) {
  const Image& frame = need("ui/panel/frame").image;
  ASSERT_EQ(frame.width, 96);
  ASSERT_EQ(frame.height, 96);
  expectRepeatingMiddle(frame, 32, 64, 32, 64);
  const Image& inset = need("ui/panel/inset").image;
  expectRepeatingMiddle(inset, 16, 48, 16, 48);
  // The ribbon stretches sideways only.
  const Image& rib = need("ui/panel/ribbon").image;
  for (int x = 120; x < 264; ++x)
    for (int y = 0; y < rib.height; ++y) ASSERT_EQ(get(rib, x, y), get(rib, 120, y)) << x << "," << y;
  // The frame's paper is opaque where the game writes on it.
  EXPECT_EQ(get(frame, 48, 48).a, 255);
}

TEST(InterfaceArt, StarsLockLevelTilesHudAndBoostIcons) {
  EXPECT_FALSE(sameImage(need("ui/star/lit").image, need("ui/star/unlit").image));
  EXPECT_EQ(need("ui/star/lit").image.width, need("ui/star/unlit").image.width);
  for (const char* n : {"ui/lock/closed", "ui/levelbutton/normal", "ui/levelbutton/castle", "ui/hud/coin",
                        "ui/hud/clock", "ui/hud/score", "ui/boost/mushroom", "ui/boost/bullet", "ui/boost/star",
                        "ui/roulette/frame", "ui/roulette/active", "ui/roulette/arrow"})
    need(n);
  EXPECT_FALSE(sameImage(need("ui/levelbutton/normal").image, need("ui/levelbutton/castle").image));
  EXPECT_FALSE(sameImage(need("ui/roulette/frame").image, need("ui/roulette/active").image));
  // Lit stars are gold: the lit one has more warm pixels than the unlit one.
  auto gold = [](const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += get(img, x, y) == pal::kGold || get(img, x, y) == pal::kYellow;
    return n;
  };
  EXPECT_GT(gold(need("ui/star/lit").image), 100);
  EXPECT_EQ(gold(need("ui/star/unlit").image), 0);
}

TEST(InterfaceArt, LoadingPicturesCoverTheScreenAndTheIconComesInTwoSizes) {
  std::set<std::vector<std::uint8_t>> seen;
  for (int w = 1; w <= 4; ++w) {
    const Image& img = need("ui/loading/world" + std::to_string(w)).image;
    SCOPED_TRACE(w);
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 360);
    int holes = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) holes += img.rgba[i] != 255;
    EXPECT_EQ(holes, 0);
    EXPECT_TRUE(seen.insert(img.rgba).second);
  }
  EXPECT_EQ(findSprite("ui/loading/world5"), nullptr);
  const Image& small = need("ui/icon/64").image;
  const Image& big = need("ui/icon/256").image;
  ASSERT_EQ(small.width, 64);
  ASSERT_EQ(small.height, 64);
  ASSERT_EQ(big.width, 256);
  ASSERT_EQ(big.height, 256);
  EXPECT_TRUE(sameImage(scaleDown(big, 4), small));
  // Rounded corners: the very corner is clear, the middle is not.
  EXPECT_EQ(get(small, 0, 0).a, 0);
  EXPECT_EQ(get(small, 32, 32).a, 255);
}

}  // namespace
}  // namespace hq::art
