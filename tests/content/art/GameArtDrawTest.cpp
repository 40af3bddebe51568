/*
 * Checks that sprites, backgrounds and tilesets requested through the content functions reach
 * their textures with the same pixels as the pictures in the art catalogue. The tests ask for a
 * sprite or a texture handle, fetch the image behind it from TextureStore and compare it with what
 * findSprite or tilesetImage returns. Names that match nothing must give invalid handles or empty
 * lists. The loading picture test compares boxes rather than pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/art/ArtCatalogue.h"
#include "content/art/GameArt.h"
#include "content/art/LoadingArt.h"
#include "content/art/SpriteSheet.h"
#include "content/art/Tilesets.h"

using namespace hq;

namespace {

// True when the sprite's rectangle of its page holds exactly the drawn picture.
bool pageHolds(const Sprite& s, const Image& want) {
  const Image* page = TextureStore::image(s.texture);
  // With equal sizes the compare below stays inside the sprite's own rectangle and never reaches a
  // neighbour on the page.
  if (!page || s.rect.w != want.width || s.rect.h != want.height) return false;
  // Rows are compared one by one, at four bytes per pixel, because the page can be wider than the
  // sprite and its rows then do not follow each other in memory.
  for (int y = 0; y < want.height; ++y)
    if (std::memcmp(page->at(s.rect.x, s.rect.y + y), want.at(0, y), static_cast<size_t>(want.width) * 4) != 0)
      return false;
  return true;
}

}  // namespace

TEST(GameArt, NamedSpritesDrawTheirOwnPicturesWhenFirstNeeded) {
  for (const char* name : {"player/normal/idle/0", "player/fire/walk/2", "ui/icon/64", "block/used/0",
                           "enemy/worm/walk/1", "bullet/fire/1", "ui/loading/world4"}) {
    SCOPED_TRACE(name);
    const art::SpriteDef* def = art::findSprite(name);
    ASSERT_NE(def, nullptr);
    const Sprite s = content::sprite(name);
    EXPECT_EQ(s.pivot.x, def->pivotX);
    EXPECT_EQ(s.pivot.y, def->pivotY);
    EXPECT_TRUE(pageHolds(s, def->image));
  }
  const std::vector<Sprite> walk = content::frames("player/normal/walk");
  const std::vector<std::string> names = art::animationFrames("player/normal/walk");
  ASSERT_EQ(walk.size(), names.size());
  for (size_t i = 0; i < walk.size(); ++i)
    EXPECT_TRUE(pageHolds(walk[i], art::findSprite(names[i])->image)) << names[i];
}

// Each page is painted from its own sheet's recipes alone; a sprite left to the wrong recipe would stay blank.
TEST(GameArt, EverySpriteIsPaintedWithItsSheetAlone) {
  int missing = 0;
  for (const art::SpriteShape& shape : art::spriteShapes()) {
    const art::SpriteDef* def = art::findSprite(shape.name);
    ASSERT_NE(def, nullptr) << shape.name;
    if (!pageHolds(content::sprite(shape.name), def->image)) {
      ADD_FAILURE() << shape.name << " differs on its page";
      // The eleventh mismatch ends the loop, so one broken sheet does not fill the log with a
      // failure for each of its sprites.
      if (++missing > 10) break;
    }
  }
  const Image icon = content::spriteImage("ui/icon/64");
  EXPECT_TRUE(icon.rgba == art::findSprite("ui/icon/64")->image.rgba);
  // "ui/icon" is only the front part of "ui/icon/64" and names no picture, so the image comes back
  // with width 0.
  EXPECT_EQ(content::spriteImage("ui/icon").width, 0);
}

TEST(GameArt, BackgroundsAndTilesetsDrawTheirOwnPictures) {
  const Sprite far = content::background("background/world3/far");
  const Image* img = TextureStore::image(far.texture);
  ASSERT_NE(img, nullptr);
  // The whole image is compared without a rectangle, since a background fills its texture alone.
  EXPECT_TRUE(img->rgba == art::findSprite("background/world3/far")->image.rgba);
  for (const char* look : {"world2", "castle", "clouds"}) {
    const Image* tiles = TextureStore::image(content::tilesetTexture(look));
    ASSERT_NE(tiles, nullptr) << look;
    EXPECT_TRUE(tiles->rgba == art::tilesetImage(look).rgba) << look;
  }
}

TEST(GameArt, UnknownNamesGiveNothingToDraw) {
  // This names an animation; a sprite needs the frame number too, as in "player/normal/idle/0".
  EXPECT_FALSE(content::sprite("player/normal/idle").valid());
  EXPECT_TRUE(content::frames("no/such/animation").empty());
  EXPECT_FALSE(content::background("background/nowhere/far").valid());
  EXPECT_FALSE(content::tilesetTexture("nowhere").valid());
}

// The loading line is written in a box the loading pictures keep clear: no local of any world stands in it.
TEST(LoadingArt, TheLocalsKeepOutOfTheLoadingLine) {
  for (int world = 1; world <= 4; ++world) {
    SCOPED_TRACE(world);
    const auto boxes = hq::art::loadingCameoBoxes(world);
    ASSERT_EQ(boxes.size(), 3u);
    for (const hq::art::PixelBox& b : boxes) {
      EXPECT_FALSE(b.overlaps(hq::art::kLoadingTextBox)) << b.x0 << "," << b.y0 << " " << b.x1 << "," << b.y1;
      EXPECT_GE(b.x0, 0);
      EXPECT_LE(b.x1, hq::art::kLoadingPictureWidth);
    }
  }
}
