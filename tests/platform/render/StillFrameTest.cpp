// A screen where nothing moves is drawn once and then left alone; any change draws it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestUtil.h"
#include "platform/render/RenderContext.h"

using namespace hq;
using namespace hq::test;

namespace {

// With 30 frames, one drawn and 29 skipped is clearly different from a screen redrawn at
// intervals.
constexpr int kIdleFrames = 30;

// A scene with one sprite and one overlay, with skipping switched on. The overlay lambda holds the
// this pointer and reads overlayColor and caption when it runs, so a test changes the picture just
// by assigning a field, with no call to tell the system. The same pointer means a StillScene must
// stay at its address: the overlay of a copied or moved scene would still read the old object.
struct StillScene : Scene {
  SpriteRenderer* box = nullptr;
  Color overlayColor = Color::white();
  std::string caption = "Get ready";
  StillScene() {
    box = sprite(Sprite::fromImage(solid(8, 8, kGreen)), {0, 0, 0});
    system->addOverlay([this](RenderContext& ctx) {
      ctx.fillRect({4, 4, 20, 10}, overlayColor);
      ctx.drawText(caption, {30, 4}, TextStyle{}, Color::white());
    });
    system->skipUnchangedFrames = true;
  }
  void idle(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(1.f / 60.f);
  }
};

}  // namespace

TEST(StillFrames, NothingChangedPresentsNothingNewAndAnyChangePresentsOnce) {
  const std::vector<std::pair<const char*, std::function<void(StillScene&)>>> changes = {
      {"sprite moved",
       [](StillScene& s) {
         s.box->transform().setPosition({0.5f, 0, 0});
       }},
      {"sprite tinted",
       [](StillScene& s) {
         s.box->color = Color{1, 0, 0, 1};
       }},
      {"sprite hidden", [](StillScene& s) { s.box->setEnabled(false); }},
      {"overlay recoloured",
       [](StillScene& s) {
         s.overlayColor = Color{0, 0, 1, 1};
       }},
      {"text changed", [](StillScene& s) { s.caption = "Paused"; }},
      {"camera moved",
       [](StillScene& s) {
         s.camera->transform().setPosition({1, 0, 0});
       }},
      {"redraw asked", [](StillScene& s) { s.system->invalidate(); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // A new scene for each change starts the counters at zero and keeps one change from hiding the
    // next.
    StillScene s;
    s.idle(kIdleFrames);
    EXPECT_EQ(s.system->presentedFrames(), 1);
    EXPECT_EQ(s.system->skippedFrames(), kIdleFrames - 1);
    change(s);
    s.idle(kIdleFrames);
    EXPECT_EQ(s.system->presentedFrames(), 2);
    // 60 frames less the two drawn ones gives 58. A change that kept causing redraws would push
    // presentedFrames above 2.
    EXPECT_EQ(s.system->skippedFrames(), 2 * kIdleFrames - 2);
  }
}

TEST(StillFrames, ARepaintedPictureIsDrawnAgain) {
  StillScene s;
  Image img = solid(8, 8, kRed);
  const Sprite pic = Sprite::fromImage(img);
  s.sprite(pic, {-1, 0, 0}, "picture");
  s.idle(kIdleFrames);
  ASSERT_EQ(s.system->presentedFrames(), 1);
  paint(img, 0, 0, 4, 4, kBlue);
  // No object in the scene changes here, only the pixels behind a handle it already uses, so the
  // texture update alone must trigger the redraw.
  TextureStore::update(pic.texture, img);
  s.idle(1);
  EXPECT_EQ(s.system->presentedFrames(), 2);
}

TEST(StillFrames, TheFrameDrawnIsTheFrameThatWouldHaveBeenDrawn) {
  StillScene s;
  s.idle(kIdleFrames);
  const Image still = s.window->readPixels();
  s.system->skipUnchangedFrames = false;
  // Skipping is off by now, so this picture is newly drawn and can be compared byte for byte with
  // the one left standing.
  const Image fresh = s.draw();
  ASSERT_EQ(still.width, fresh.width);
  EXPECT_EQ(still.rgba, fresh.rgba);
  EXPECT_TRUE(near(pixel(fresh, 95, 55), kGreen));
}

TEST(StillFrames, ACaptureIsAlwaysDrawn) {
  StillScene s;
  s.idle(kIdleFrames);
  const std::string path = ::testing::TempDir() + "still_capture.png";
  s.system->captureNextFrame(path);
  s.idle(1);
  // One frame from the idle run and one from the capture request, as nothing in the scene changed.
  EXPECT_EQ(s.system->presentedFrames(), 2);
  EXPECT_TRUE(std::filesystem::exists(path));
}
