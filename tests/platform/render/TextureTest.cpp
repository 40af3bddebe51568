/*
 * Follows pictures from the shared texture store through sprites and atlases to pixels read back
 * from a window. The store hands out handles and answers size questions without a renderer; a
 * renderer makes its own copy when it first draws a texture and gives it up when its window goes
 * away. Deferred textures add a drawing function that runs once pixels are needed, and can run
 * again if those pixels were dropped after upload. The store's counts and its drop setting are
 * shared by all tests in the process, so tests compare with a starting count and put the setting
 * back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "RenderTestUtil.h"
#include "platform/app/Log.h"

using namespace hq;
using namespace hq::test;

TEST(TextureStore, KnowsSizesWithoutAnyRenderer) {
  // Other tests may leave textures behind, so the checks are relative to these counts and not to
  // zero.
  const size_t before = TextureStore::count();
  const size_t uploadedBefore = TextureStore::uploadedCount();
  const TextureHandle h = TextureStore::create(solid(48, 20, kRed));
  ASSERT_TRUE(h.valid());
  EXPECT_EQ(TextureStore::size(h), (TextureSize{48, 20}));
  EXPECT_EQ(TextureStore::count(), before + 1);
  EXPECT_EQ(TextureStore::uploadedCount(), uploadedBefore);
  ASSERT_NE(TextureStore::image(h), nullptr);
  EXPECT_EQ(TextureStore::image(h)->at(3, 3)[0], 255);
  const Sprite s = Sprite::whole(h, {0, 1});
  EXPECT_EQ(s.rect, (PixelRect{0, 0, 48, 20}));
  // The default scale is 32 pixels per unit: 48 / 32 = 1.5 and 20 / 32 = 0.625.
  EXPECT_FLOAT_EQ(s.worldSize().x, 1.5f);
  EXPECT_FLOAT_EQ(s.worldSize().y, 0.625f);

  EXPECT_FALSE(TextureStore::create(Image{}).valid());
  Image broken(4, 4);
  // The buffer is now too short for the declared 4 x 4 size, and create refuses it with an invalid
  // handle.
  broken.rgba.resize(3);
  EXPECT_FALSE(TextureStore::create(broken).valid());
  TextureStore::release(h);
  EXPECT_FALSE(TextureStore::contains(h));
  // A released handle can still be asked about: its size is the default one and an update reports
  // failure.
  EXPECT_EQ(TextureStore::size(h), (TextureSize{}));
  EXPECT_FALSE(TextureStore::update(h, solid(2, 2, kRed)));
}

TEST(TextureStore, UploadsLazilyAndAgainForEachNewRenderer) {
  const TextureHandle h = TextureStore::create(solid(32, 32, kRed));
  const size_t base = TextureStore::uploadedCount();
  {
    Scene s;
    s.sprite(Sprite::whole(h), {0, 0, 0});
    EXPECT_EQ(TextureStore::uploadedCount(), base);  // nothing drawn yet
    EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kRed));
    EXPECT_EQ(TextureStore::uploadedCount(), base + 1);
    s.draw();
    EXPECT_EQ(TextureStore::uploadedCount(), base + 1);  // reused, not uploaded again
    // New pixels reach the renderer on the next draw.
    ASSERT_TRUE(TextureStore::update(h, solid(32, 32, kBlue)));
    EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kBlue));
    // So does a different size, with the sprite's rectangle kept.
    ASSERT_TRUE(TextureStore::update(h, solid(64, 64, kGreen)));
    // The sprite still cuts the 32 x 32 rectangle it was made with, now from a 64 x 64 picture, so
    // it keeps its size on screen.
    EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kGreen));
  }
  EXPECT_EQ(TextureStore::uploadedCount(), base);  // the window took its copies with it
  Scene again;
  again.sprite(Sprite::whole(h), {0, 0, 0});
  // The new window has no copy yet and uploads the store's current pixels, which are the green
  // ones from the last update.
  EXPECT_TRUE(near(pixel(again.draw(), 95, 55), kGreen));
  EXPECT_EQ(TextureStore::uploadedCount(), base + 1);
  TextureStore::release(h);
  // Release drops the renderer's copy at once, without waiting for another draw or for the window
  // to close.
  EXPECT_EQ(TextureStore::uploadedCount(), base);
  EXPECT_TRUE(near(pixel(again.draw(), 95, 55), kBack));  // a released texture draws nothing
}

TEST(SpriteAtlas, CutsNamedRectanglesFromPages) {
  Image page0(64, 32), page1(16, 16);
  paint(page0, 32, 0, 32, 32, kBlue);
  // Each rectangle reads page, x, y, width, height, then the pivot as fractions of the size.
  std::unordered_map<std::string, AtlasRect> rects = {
      {"hero/idle/0", {0, 32, 0, 32, 32, 0.5f, 0.f}},
      {"coin", {1, 0, 0, 16, 16, 0.5f, 0.5f}},
      {"lost", {7, 0, 0, 4, 4, 0.5f, 0.5f}},  // no such page
  };
  SpriteAtlas atlas({page0, page1}, rects);
  // The entry naming page 7 is dropped while the atlas is built, as there are only two pages, so
  // later lookups treat it like an unknown name.
  EXPECT_EQ(atlas.size(), 2u);
  EXPECT_FALSE(atlas.contains("lost"));
  EXPECT_FALSE(atlas.get("nope").valid());
  const Sprite* hero = atlas.find("hero/idle/0");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->texture, atlas.pages()[0]);
  EXPECT_EQ(hero->rect, (PixelRect{32, 0, 32, 32}));
  EXPECT_FLOAT_EQ(hero->pivot.y, 0);
  EXPECT_EQ(atlas.get("coin").texture, atlas.pages()[1]);
  // Names come back sorted, whatever order the unordered map gives them.
  EXPECT_EQ(atlas.names(), (std::vector<std::string>{"coin", "hero/idle/0"}));
  // Drawn with its bottom pivot: the blue square stands on the position.
  Scene s;
  s.sprite(*hero, {0, 0, 0});
  const Image img = s.draw();
  // World origin is pixel (95, 55) at 22 pixels per unit. The one-unit square therefore covers
  // rows 33 to 54: row 50 is inside it and row 60 is below.
  EXPECT_TRUE(near(pixel(img, 95, 50), kBlue));
  EXPECT_TRUE(near(pixel(img, 95, 60), kBack));
}

TEST(WindowTest, DesktopWindowFallsBackToSoftwareWithoutAcceleration) {
  // The last argument 0 keeps a video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Capture must be on before the window is created, because the renderer line is logged during
  // creation. It goes off again before the first assertion, so a failed one cannot leave it on.
  Log::setCapture(true);
  Log::clearCaptured();
  WindowOptions o;
  o.width = 95;
  o.height = 55;
  auto w = Window::create(o);
  Log::setCapture(false);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->offscreen());
  bool logged = false;
  for (const auto& l : Log::captured())
    if (l.text.rfind("Renderer: ", 0) == 0) logged = true;
  EXPECT_TRUE(logged);
  EXPECT_EQ(w->width(), 95);
  EXPECT_EQ(w->height(), 55);
  w->setIcon(solid(16, 16, kRed));
  w->setTitle("test");
  w->context().clear(Color{0, 1, 0, 1});
  // Pixels are read before present, since SDL does not promise the back buffer's contents
  // afterwards.
  EXPECT_TRUE(near(pixel(w->readPixels(), 10, 10), kGreen));
  w->present();
}

TEST(WindowTest, OffscreenScreenshotWritesThePicture) {
  auto w = Window::createOffscreen(20, 10);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->offscreen());
  EXPECT_EQ(w->windowId(), 0u);
  w->context().clear(Color{0, 0, 1, 1});
  w->context().fillRect({0, 0, 5, 10}, Color{1, 0, 0, 1});
  const Image img = w->readPixels();
  ASSERT_EQ(img.width, 20);
  EXPECT_TRUE(near(pixel(img, 4, 9), kRed));
  // The filled rectangle is 5 wide and covers columns 0 to 4, so column 5 already shows the clear
  // colour.
  EXPECT_TRUE(near(pixel(img, 5, 0), kBlue));
  const std::string path = ::testing::TempDir() + "hq_render_shot.png";
  ASSERT_TRUE(w->screenshot(path));
  EXPECT_EQ(encodePng(img).size(), static_cast<size_t>(std::filesystem::file_size(path)));
  std::remove(path.c_str());
  EXPECT_EQ(Window::createOffscreen(0, 5), nullptr);
}

TEST(TextureStore, DeferredPictureIsDrawnOnlyWhenARendererFirstNeedsIt) {
  int draws = 0;
  // The function refers to a local counter, so the texture is released before the test ends.
  const TextureHandle h = TextureStore::createDeferred({32, 32}, [&draws] {
    ++draws;
    return solid(32, 32, kBlue);
  });
  ASSERT_TRUE(h.valid());
  // Everything a headless run asks of it is answered without drawing.
  EXPECT_EQ(TextureStore::size(h), (TextureSize{32, 32}));
  EXPECT_FLOAT_EQ(Sprite::whole(h).worldSize().x, 1.f);
  EXPECT_TRUE(TextureStore::contains(h));
  EXPECT_FALSE(TextureStore::isDrawn(h));
  EXPECT_EQ(draws, 0);
  {
    Scene s;
    s.sprite(Sprite::whole(h), {0, 0, 0});
    EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kBlue));
    EXPECT_TRUE(TextureStore::isDrawn(h));
    s.draw();
  }
  Scene again;  // a second renderer uploads the kept pixels, it does not draw them again
  again.sprite(Sprite::whole(h), {0, 0, 0});
  EXPECT_TRUE(near(pixel(again.draw(), 95, 55), kBlue));
  EXPECT_EQ(draws, 1);
  TextureStore::release(h);
}

TEST(TextureStore, DeferredPictureOfTheWrongSizeTurnsTransparentAtTheRightSize) {
  const TextureHandle h = TextureStore::createDeferred({16, 8}, [] { return solid(8, 8, kRed); });
  // Asking for the image runs the drawing function. It returns 8 x 8 where 16 x 8 was promised, so
  // the result is replaced by clear pixels of the promised size, and sizes given out earlier stay
  // true.
  const Image* img = TextureStore::image(h);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width, 16);
  EXPECT_EQ(img->height, 8);
  EXPECT_EQ(pixel(*img, 3, 3), (Rgba{0, 0, 0, 0}));
  EXPECT_FALSE(TextureStore::createDeferred({0, 8}, [] { return solid(1, 1, kRed); }).valid());
  EXPECT_FALSE(TextureStore::createDeferred({8, 8}, nullptr).valid());
  TextureStore::release(h);
}

TEST(TextureStore, UpdatingADeferredPictureReplacesItsDrawing) {
  int draws = 0;
  const TextureHandle h = TextureStore::createDeferred({4, 4}, [&draws] {
    ++draws;
    return solid(4, 4, kRed);
  });
  ASSERT_TRUE(TextureStore::update(h, solid(6, 2, kGreen)));
  EXPECT_TRUE(TextureStore::isDrawn(h));
  EXPECT_EQ(TextureStore::size(h), (TextureSize{6, 2}));
  EXPECT_EQ(pixel(*TextureStore::image(h), 1, 1), kGreen);
  // The update came before anything needed pixels, so the drawing function is never run, and the
  // new size replaces the declared 4 x 4.
  EXPECT_EQ(draws, 0);
  TextureStore::release(h);
}

TEST(TextureStore, UploadedPixelsCanBeLetGoAndDrawnAgainWhenNeeded) {
  int draws = 0;
  const TextureHandle h = TextureStore::createDeferred({32, 32}, [&draws] {
    ++draws;
    return solid(32, 32, kGreen);
  });
  // This setting is global to the store and is switched back at the end of the test.
  TextureStore::setDropUploadedPixels(true);
  constexpr float kScenePixelsPerUnit = 22.f;  // drawn unscaled: the software renderer's scaled copies need pixels
  {
    Scene s;
    // At 22 pixels per unit the 32-pixel picture covers 32 screen pixels. The default scale would
    // shrink it to 22.
    s.sprite(Sprite::whole(h, {0.5f, 0.5f}, kScenePixelsPerUnit), {0, 0, 0});
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kGreen));
    EXPECT_FALSE(TextureStore::isDrawn(h));  // the renderer holds the only copy
    EXPECT_EQ(draws, 1);                     // drawing from the upload needs no pixels
    EXPECT_EQ(TextureStore::size(h), (TextureSize{32, 32}));
  }
  // Anything asking for the pixels again gets them drawn again, the same.
  const Image* img = TextureStore::image(h);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(pixel(*img, 3, 3), kGreen);
  EXPECT_EQ(draws, 2);
  // A picture replaced by hand has no drawer to fall back on: its pixels stay.
  TextureStore::update(h, solid(32, 32, kRed));
  {
    Scene s;
    s.sprite(Sprite::whole(h), {0, 0, 0});
    EXPECT_TRUE(near(pixel(s.draw(), 95, 55), kRed));
  }
  // Dropping is still switched on here, yet the pixels remain.
  EXPECT_TRUE(TextureStore::isDrawn(h));
  TextureStore::setDropUploadedPixels(false);
  TextureStore::release(h);
}
