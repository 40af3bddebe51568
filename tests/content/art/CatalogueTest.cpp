/*
 * Checks that the recorded shapes, which hold names, sizes and pivots without pixels, agree with
 * the art as it is drawn. The digest ties the record to the pixels as well, and the later tests
 * show that frame lists and the atlas layout worked out from shapes match those worked out from
 * drawn sprites. A change to the art that is not recorded again makes the first test fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/art/ArtCatalogue.h"
#include "content/art/SpriteSheet.h"

using namespace hq;
using namespace hq::art;

namespace {

// Compares by position, so the order must match too. The size check comes first because a shorter
// record would be read past its end.
void expectSameShapes(std::span<const SpriteShape> recorded, const std::vector<SpriteDef>& drawn) {
  ASSERT_EQ(recorded.size(), drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(drawn[i].name);
    EXPECT_EQ(recorded[i].name, drawn[i].name);
    EXPECT_EQ(recorded[i].width, drawn[i].image.width);
    EXPECT_EQ(recorded[i].height, drawn[i].image.height);
    EXPECT_EQ(recorded[i].pivotX, drawn[i].pivotX);  // bit for bit, not nearly
    EXPECT_EQ(recorded[i].pivotY, drawn[i].pivotY);
  }
}

}  // namespace

TEST(ArtCatalogue, RecordedShapesAreThoseOfTheDrawnArt) {
  expectSameShapes(spriteShapes(), allSprites());
  expectSameShapes(backgroundShapes(), allBackgrounds());
  // The digest of the sprites is passed in when the backgrounds are digested, so one value covers
  // both sets in this order.
  EXPECT_EQ(recordedArtDigest(), artDigest(allBackgrounds(), artDigest(allSprites())));
  ASSERT_NE(findShape("background/world1/far"), nullptr);
  // Compares addresses: the lookup must return the table's own first entry, not an equal one
  // elsewhere. The next line shows that a name without its frame number finds nothing.
  EXPECT_EQ(findShape("player/normal/idle/0"), &spriteShapes()[0]);
  EXPECT_EQ(findShape("player/normal/idle"), nullptr);
}

TEST(ArtCatalogue, DigestNoticesAnyChangeOfPixelNameOrPivot) {
  std::vector<SpriteDef> art = {{"a/0", Image(2, 2), 0.5f, 0.f}, {"b/0", Image(3, 1), 0.5f, 0.5f}};
  const std::uint64_t base = artDigest(art);
  // Each edit works on a fresh copy, so one change can't hide or add to another.
  auto changed = [&](auto edit) {
    std::vector<SpriteDef> copy = art;
    edit(copy);
    return artDigest(copy);
  };
  // The control case: an untouched copy must give the same digest, or the differences below would
  // prove nothing.
  EXPECT_EQ(changed([](auto&) {}), base);
  // With four bytes a pixel, byte 5 is the green of the second pixel (4 + 1).
  EXPECT_NE(changed([](auto& c) { c[1].image.rgba[5] = 1; }), base);
  EXPECT_NE(changed([](auto& c) { c[0].name = "a/1"; }), base);
  EXPECT_NE(changed([](auto& c) { c[0].pivotY = 0.25f; }), base);
  EXPECT_NE(changed([](auto& c) { std::swap(c[0], c[1]); }), base);
}

TEST(ArtCatalogue, FramesComeInOrderWithoutDrawing) {
  for (const char* prefix :
       {"player/normal/walk", "player/fire/idle", "bullet/burst", "block/ice", "enemy/worm/walk", "nothing/here"}) {
    SCOPED_TRACE(prefix);
    EXPECT_EQ(shapeFrames(prefix), animationFrames(prefix));
  }
  // Two empty lists would also be equal, so this makes sure that real frames were compared.
  EXPECT_GT(shapeFrames("player/normal/walk").size(), 1u);
}

TEST(ArtCatalogue, LayoutFromShapesIsTheDrawnAtlasPageForPage) {
  const Atlas drawn = buildAtlas(allSprites());
  const AtlasLayout layout = packAtlas(spriteShapes());
  ASSERT_EQ(layout.pages.size(), drawn.pages.size());
  ASSERT_EQ(layout.entries.size(), drawn.entries.size());
  // With equal counts checked above, finding each drawn name in the layout means that both hold
  // the same names.
  for (const auto& [name, e] : drawn.entries) {
    const auto it = layout.entries.find(name);
    ASSERT_NE(it, layout.entries.end()) << name;
    EXPECT_EQ(std::tie(it->second.page, it->second.x, it->second.y, it->second.w, it->second.h),
              std::tie(e.page, e.x, e.y, e.w, e.h))
        << name;
  }
  for (int p = 0; p < static_cast<int>(drawn.pages.size()); ++p) {
    const Image page = paintAtlasPage(layout, p, allSprites());
    EXPECT_EQ(page.width, layout.pages[static_cast<size_t>(p)].width);
    EXPECT_EQ(page.height, layout.pages[static_cast<size_t>(p)].height);
    EXPECT_TRUE(page.rgba == drawn.pages[static_cast<size_t>(p)].rgba) << "page " << p;
  }
  // An index one past the last page gives an image of width 0.
  EXPECT_EQ(paintAtlasPage(layout, static_cast<int>(layout.pages.size()), allSprites()).width, 0);
}

TEST(ArtCatalogue, OneBackgroundLookDrawnAloneIsThatLookOfTheWholeSet) {
  for (const char* look : {"world1", "world2", "world3", "world4", "castle", "underground", "water", "clouds"}) {
    SCOPED_TRACE(look);
    const std::vector<SpriteDef> alone = drawBackgroundLook(look);
    ASSERT_EQ(alone.size(), 3u);  // far, mid, near
    for (const auto& layer : alone) {
      // The look drawn alone is held against the full set by name, so its layers must carry the
      // same names there.
      const SpriteDef* whole = findSprite(layer.name);
      ASSERT_NE(whole, nullptr) << layer.name;
      EXPECT_TRUE(layer.image.rgba == whole->image.rgba) << layer.name;
      EXPECT_EQ(layer.pivotY, whole->pivotY);
    }
  }
  EXPECT_TRUE(drawBackgroundLook("nowhere").empty());
}
