/*
 * Checks the complete set of drawn art, how it is found by name and how it is packed into atlas
 * pages. Most tests walk the shared tables from allSprites and allBackgrounds, or look names up
 * with findSprite and animationFrames, and then check sizes, pivots, colours and frame counts. The
 * atlas tests give those sprites, or a few made by hand, to buildAtlas; expectAtlasValid then
 * compares the packed pixels with their sources. The slash-separated name ties it together, since
 * lookups, frame order and atlas entries all go by it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/art/ArtParts.h"
#include "content/art/Gallery.h"
#include "content/art/Painter.h"
#include "content/art/SpriteSheet.h"

namespace hq::art {
namespace {

// Runs the drawing functions afresh into a new list, apart from the shared table. The order of the
// calls matters, because the test below compares both lists index by index: swapping two calls
// would fail it even with every picture unchanged.
std::vector<SpriteDef> drawAgain() {
  std::vector<SpriteDef> out;
  addPlayerArt(out);
  addTerrainArt(out);
  addWorldArt(out);
  addEnemyArt(out);
  addBossArt(out);
  addInterfaceArt(out);
  return out;
}

TEST(SpriteSheet, DrawingTwiceGivesTheSamePixels) {
  const auto& first = allSprites();
  const auto second = drawAgain();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i].name);
    EXPECT_EQ(first[i].name, second[i].name);
    EXPECT_EQ(first[i].image.width, second[i].image.width);
    EXPECT_EQ(first[i].image.height, second[i].image.height);
    EXPECT_TRUE(first[i].image.rgba == second[i].image.rgba);
    EXPECT_EQ(first[i].pivotX, second[i].pivotX);
    EXPECT_EQ(first[i].pivotY, second[i].pivotY);
  }
}

TEST(SpriteSheet, NamesAreUniqueAndFindable) {
  std::set<std::string> seen;
  for (const auto* table : {&allSprites(), &allBackgrounds()})
    for (const auto& s : *table) {
      // The insert reports false when the name is already there. One set serves both tables, so a
      // background cannot share a name with a sprite either.
      EXPECT_TRUE(seen.insert(s.name).second) << "duplicate " << s.name;
      // Comparing addresses shows that the lookup returns the table's own entry and not just an
      // equal one.
      EXPECT_EQ(findSprite(s.name), &s);
      EXPECT_EQ(std::count(s.name.begin(), s.name.end(), '/') >= 2, true) << s.name << " is not category/thing/...";
    }
  EXPECT_EQ(findSprite("player/normal/walk/999"), nullptr);
  EXPECT_EQ(findSprite(""), nullptr);
}

TEST(SpriteSheet, EverySpriteIsVisibleWithPivotInRangeAndPaletteColours) {
  for (const auto* table : {&allSprites(), &allBackgrounds()})
    for (const auto& s : *table) {
      SCOPED_TRACE(s.name);
      ASSERT_GT(s.image.width, 0);
      ASSERT_GT(s.image.height, 0);
      // Four bytes per pixel with no padding between rows; the pixel loop below needs the buffer
      // to be this large.
      ASSERT_EQ(s.image.rgba.size(), static_cast<size_t>(s.image.width) * static_cast<size_t>(s.image.height) * 4);
      EXPECT_FALSE(fullyTransparent(s.image));
      EXPECT_GE(s.pivotX, 0.f);
      EXPECT_LE(s.pivotX, 1.f);
      EXPECT_GE(s.pivotY, 0.f);
      EXPECT_LE(s.pivotY, 1.f);
      int foreign = 0;
      for (int y = 0; y < s.image.height; ++y)
        for (int x = 0; x < s.image.width; ++x) {
          const Color c = get(s.image, x, y);
          // Fully transparent pixels are skipped, since their colour is never seen and need not
          // come from the palette.
          if (c.a > 0 && !pal::contains(c)) ++foreign;
        }
      EXPECT_EQ(foreign, 0) << "pixels outside the palette";
    }
}

TEST(SpriteSheet, PlayerHasEveryFrameArrayInBothColourSetsWithEqualLengths) {
  // The standing and walking cycles skip their last sprite, so they need at least two.
  const struct {
    const char* anim;
    size_t minFrames;
    // When set, every frame of the animation needs a visible pixel in its bottom row. Jumping,
    // dying and swimming frames are free of this.
    bool grounded;
  } arrays[] = {{"idle", 2, true}, {"walk", 2, true}, {"jump", 1, false}, {"squat", 1, true},
                {"shot", 1, true}, {"die", 1, false}, {"swim", 1, false}};
  for (const auto& a : arrays) {
    SCOPED_TRACE(a.anim);
    const auto normal = animationFrames(std::string("player/normal/") + a.anim);
    const auto fire = animationFrames(std::string("player/fire/") + a.anim);
    EXPECT_GE(normal.size(), a.minFrames);
    EXPECT_EQ(normal.size(), fire.size());
    for (size_t i = 0; i < normal.size(); ++i) {
      // Frame numbers must run from 0 without a gap: the third entry has to end in "/2".
      EXPECT_EQ(normal[i], std::string("player/normal/") + a.anim + "/" + std::to_string(i));
      const SpriteDef* n = findSprite(normal[i]);
      const SpriteDef* f = findSprite(fire[i]);
      ASSERT_NE(n, nullptr);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(n->image.width, 32);
      EXPECT_EQ(n->image.height, 64);
      EXPECT_EQ(f->image.width, 32);
      EXPECT_EQ(f->image.height, 64);
      EXPECT_EQ(n->pivotX, 0.5f);
      EXPECT_EQ(n->pivotY, 0.f);
      EXPECT_FALSE(n->image.rgba == f->image.rgba) << "fire look must differ from the normal look";
      // On the ground the feet stand on the bottom row, where the pivot is.
      bool bottomUsed = false;
      // Image rows count down from the top, so 63 is the last of 64, whereas a pivotY of 0 means
      // the bottom edge.
      for (int x = 0; x < 32; ++x) bottomUsed |= get(n->image, x, 63).a > 0;
      if (a.grounded) {
        EXPECT_TRUE(bottomUsed);
      }
    }
  }
  // Walking frames really move.
  const auto walk = animationFrames("player/normal/walk");
  // One frame more than the table above asks for: with the last one skipped, two are left to
  // alternate.
  ASSERT_GE(walk.size(), 3u);
  EXPECT_FALSE(findSprite(walk[0])->image.rgba == findSprite(walk[1])->image.rgba);
}

TEST(SpriteSheet, WorldObjectsHaveTheirFrames) {
  const struct {
    const char* prefix;
    size_t minFrames;
  } anims[] = {
      {"block/bonus", 2},         {"block/used", 1},          {"block/hidden", 1},        {"block/ice", 4},
      {"block/brick/normal", 3},  {"reward/coin", 4},         {"reward/diamond", 2},      {"reward/mushroom", 1},
      {"reward/flower", 2},       {"reward/star", 2},         {"reward/balloon", 2},      {"trampoline/spring", 3},
      {"platform/horizontal", 1}, {"platform/vertical", 1},   {"platform/zigzag", 1},     {"platform/gravity", 1},
      {"platform/collapsing", 3}, {"platform/multiple", 1},   {"platform/motor", 1},      {"platform/wheel", 1},
      {"platform/wheel_hub", 1},  {"platform/wheel_line", 1}, {"checkpoint/inactive", 1}, {"checkpoint/active", 2},
      {"finish/pole", 1},         {"finish/flag", 4},         {"finish/castle", 1},       {"bullet/fire", 2},
      {"bullet/burst", 3},        {"bubble/air", 1}};
  // These are minimums, so an animation may gain frames without failing here, but a renamed prefix
  // finds none and does fail.
  for (const auto& a : anims) EXPECT_GE(animationFrames(a.prefix).size(), a.minFrames) << a.prefix;
  // Each brick sprite set has its intact look, its used look and its flying piece.
  const auto normal = animationFrames("block/brick/normal");
  // The three lists must be equally long so that one index finds the intact, used and flying look
  // of the same brick set.
  EXPECT_EQ(animationFrames("block/brick/used").size(), normal.size());
  EXPECT_EQ(animationFrames("block/brick/piece").size(), normal.size());
  for (auto look : {"world1", "castle", "water"}) {
    EXPECT_NE(findSprite(std::string("pipe/") + look + "/entrance"), nullptr);
    EXPECT_NE(findSprite(std::string("pipe/") + look + "/side"), nullptr);
  }
}

TEST(SpriteSheet, TrampolinePadSinksFrameByFrame) {
  // Finds the first row from the top with a visible pixel, or the image height if there is none. A
  // larger result means a lower pad.
  auto topRow = [](const Image& img) {
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (get(img, x, y).a > 0) return y;
    return img.height;
  };
  const auto frames = animationFrames("trampoline/spring");
  ASSERT_GE(frames.size(), 2u);
  for (size_t i = 1; i < frames.size(); ++i)
    EXPECT_GT(topRow(findSprite(frames[i])->image), topRow(findSprite(frames[i - 1])->image));
}

TEST(Backgrounds, EveryLookHasThreeStripsThatRepeatWithoutASeam) {
  for (const char* look : {"world1", "world2", "world3", "world4", "castle", "underground", "water", "clouds"})
    for (const char* layer : {"far", "mid", "near"}) {
      const std::string name = std::string("background/") + look + "/" + layer;
      SCOPED_TRACE(name);
      const SpriteDef* s = findSprite(name);
      ASSERT_NE(s, nullptr);
      const Image& img = s->image;
      EXPECT_EQ(img.height, 640);
      EXPECT_EQ(img.width % 32, 0);
      EXPECT_GE(img.width, 512);
      // The far strip is the sky: nothing may show through it.
      if (std::string(layer) == "far") {
        // Index 3 is the alpha byte of the first pixel, and each step of 4 leads to the next
        // pixel's alpha.
        for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255);
      }
      // Across the wrap the last and first columns differ no more than neighbouring columns inside do.
      auto columnDiff = [&](int a, int b) {
        // Counts the rows in which the two columns differ, from 0 for equal columns up to the full
        // height of 640.
        int d = 0;
        for (int y = 0; y < img.height; ++y) d += !(get(img, a, y) == get(img, b, y));
        return d;
      };
      // The strip's own detail sets the limit. If its most different pair of neighbouring columns
      // differs in 40 rows, the join may differ in 40 as well, but not in 41.
      int worstInside = 0;
      for (int x = 0; x + 1 < img.width; ++x) worstInside = std::max(worstInside, columnDiff(x, x + 1));
      EXPECT_LE(columnDiff(img.width - 1, 0), worstInside);
    }
}

TEST(SpriteSheet, AnimationFramesAreInNumericOrderAndIgnoreLookalikes) {
  std::vector<SpriteDef> t;
  for (const char* n : {"a/b/10", "a/b/2", "a/b/0", "a/bc/1", "a/b/x", "a/b/1/extra", "a/b", "a/b/1"})
    t.push_back({n, Image(1, 1)});
  // Sorted as text, "10" would come before "2". The other four names are left out: "a/bc/1" has
  // another prefix, "x" is no number, "a/b/1/extra" goes deeper and "a/b" has no frame part.
  EXPECT_EQ(animationFrames(t, "a/b"), (std::vector<std::string>{"a/b/0", "a/b/1", "a/b/2", "a/b/10"}));
  EXPECT_TRUE(animationFrames(t, "a/z").empty());
}

// Checks an atlas against exactly the sprites it was built from: all are packed, sizes and pivots
// are kept, pixels match and no two cells share space. A failed ASSERT returns from this function
// only, and the calling test carries on after it.
void expectAtlasValid(const std::vector<SpriteDef>& sprites, const Atlas& atlas, int maxSize) {
  ASSERT_TRUE(atlas.unpacked.empty());
  ASSERT_EQ(atlas.entries.size(), sprites.size());
  // A sprite's place on its page including the one pixel border; x1 and y1 lie one past the last
  // pixel.
  struct R {
    int page, x0, y0, x1, y1;
  };
  std::vector<R> cells;
  for (const auto& s : sprites) {
    SCOPED_TRACE(s.name);
    const AtlasEntry* e = atlas.find(s.name);
    ASSERT_NE(e, nullptr);
    ASSERT_GE(e->page, 0);
    ASSERT_LT(e->page, static_cast<int>(atlas.pages.size()));
    const Image& page = atlas.pages[static_cast<size_t>(e->page)];
    EXPECT_LE(page.width, maxSize);
    EXPECT_LE(page.height, maxSize);
    EXPECT_EQ(e->w, s.image.width);
    EXPECT_EQ(e->h, s.image.height);
    EXPECT_EQ(e->pivotX, s.pivotX);
    EXPECT_EQ(e->pivotY, s.pivotY);
    // The padding ring must fit on the page too.
    ASSERT_GE(e->x, 1);
    ASSERT_GE(e->y, 1);
    // The extra 1 is the border on the far side. A sprite 62 wide at x 1 needs 1 + 62 + 1 = 64
    // columns and just fits a page of 64.
    ASSERT_LE(e->x + e->w + 1, page.width);
    ASSERT_LE(e->y + e->h + 1, page.height);
    // Both loops start one pixel before the sprite and end one after it, to take in the border.
    // Clamping maps a border pixel to the nearest edge pixel: for a width of 8, x -1 reads source
    // column 0 and x 8 reads column 7. The border thus repeats the edge colours, which keeps
    // filtered sampling at the edge from mixing in a neighbour.
    for (int y = -1; y <= e->h; ++y)
      for (int x = -1; x <= e->w; ++x) {
        const int sx = std::clamp(x, 0, e->w - 1), sy = std::clamp(y, 0, e->h - 1);
        ASSERT_EQ(std::memcmp(page.at(e->x + x, e->y + y), s.image.at(sx, sy), 4), 0) << "at " << x << "," << y;
      }
    cells.push_back({e->page, e->x - 1, e->y - 1, e->x + e->w + 1, e->y + e->h + 1});
  }
  // Sorted by page and left edge, the cells that can overlap cell i follow it directly. The inner
  // loop may stop at the first one that starts at or beyond x1 or lies on another page, since all
  // later ones do too.
  std::sort(cells.begin(), cells.end(),
            [](const R& a, const R& b) { return std::tie(a.page, a.x0) < std::tie(b.page, b.x0); });
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size() && cells[j].page == cells[i].page && cells[j].x0 < cells[i].x1; ++j) {
      // The ends are exclusive, so cells that merely touch, such as rows 0 to 10 and 10 to 20, do
      // not overlap.
      const bool overlap = cells[i].y0 < cells[j].y1 && cells[j].y0 < cells[i].y1;
      ASSERT_FALSE(overlap) << "cells " << i << " and " << j << " overlap";
    }
}

TEST(Atlas, PacksEverySpriteWithoutOverlapAndWithExtrudedBorders) {
  const auto& sprites = allSprites();
  const Atlas atlas = buildAtlas(sprites);
  expectAtlasValid(sprites, atlas, 2048);
}

TEST(Atlas, SmallPagesSpillOntoMorePages) {
  const auto& sprites = allSprites();
  const Atlas atlas = buildAtlas(sprites, 256);
  EXPECT_GT(atlas.pages.size(), 1u);
  std::vector<SpriteDef> fitting;
  for (const auto& s : sprites)
    if (s.image.width + 2 <= 256 && s.image.height + 2 <= 256) fitting.push_back(s);
  expectAtlasValid(fitting, buildAtlas(fitting, 256), 256);
}

TEST(Atlas, ReportsSpritesLargerThanAPage) {
  std::vector<SpriteDef> sprites = {
      {"x/big/0", Image(100, 10)}, {"x/small/0", Image(8, 8)}, {"x/exact/0", Image(62, 62)}};
  sprites[1].image.rgba[3] = 255;
  const Atlas atlas = buildAtlas(sprites, 64);
  // With its border the big sprite needs 102 columns and the page has 64, so it is reported by
  // name and gets no entry.
  EXPECT_EQ(atlas.unpacked, std::vector<std::string>{"x/big/0"});
  EXPECT_NE(atlas.find("x/small/0"), nullptr);
  EXPECT_NE(atlas.find("x/exact/0"), nullptr);  // 62 + 2 px of border is exactly one page
  EXPECT_EQ(atlas.find("x/big/0"), nullptr);
  // The exact sprite fills a page by itself, so the small one needs a second.
  EXPECT_EQ(atlas.pages.size(), 2u);
}

TEST(Atlas, LayoutIsTheSameEveryTime) {
  const Atlas a = buildAtlas(allSprites()), b = buildAtlas(allSprites());
  ASSERT_EQ(a.pages.size(), b.pages.size());
  for (size_t i = 0; i < a.pages.size(); ++i) EXPECT_TRUE(a.pages[i].rgba == b.pages[i].rgba);
}

TEST(Gallery, WritesAPngAndReportsAnUnwritablePath) {
  const auto path = std::filesystem::temp_directory_path() / "hq_art_gallery_test.png";
  std::string error;
  ASSERT_TRUE(writeGallery(path.string(), &error)) << error;
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file starts with a fixed signature of eight bytes.
  EXPECT_EQ(std::memcmp(sig, "\x89PNG\r\n\x1a\n", 8), 0);
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  std::filesystem::remove(path);
  EXPECT_FALSE(writeGallery("/nonexistent-dir/x/gallery.png", &error));
  // The message has to contain the path, so that a user can see which file could not be written.
  EXPECT_NE(error.find("/nonexistent-dir/x/gallery.png"), std::string::npos);
}

}  // namespace
}  // namespace hq::art
