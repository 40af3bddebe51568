#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "platform/render/Window.h"

using namespace hq;

namespace {

std::pair<int, int> sizeOf(const Window& w) { return {w.width(), w.height()}; }

}  // namespace

// The picture follows the window into full screen and back out to the size it had, whichever way the window
// started. (Any video driver: SDL_VIDEODRIVER=x11 runs it against a real X server.)
TEST(WindowTest, FullScreenCoversTheDisplayAndGoingBackRestoresTheWindow) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  for (const bool startFull : {false, true}) {
    SCOPED_TRACE(startFull ? "started full screen" : "started in a window");
    WindowOptions o;
    o.width = 640;
    o.height = 360;
    o.fullScreen = startFull;
    auto w = Window::create(o);
    ASSERT_NE(w, nullptr);
    if (!startFull) {
      EXPECT_EQ(sizeOf(*w), std::make_pair(640, 360));
      ASSERT_TRUE(w->setFullScreen(true));
    }
    EXPECT_TRUE(w->fullScreen());
    const auto full = sizeOf(*w);
    EXPECT_TRUE(full.first > 640 || full.second > 360) << full.first << "x" << full.second;
    EXPECT_TRUE(w->setFullScreen(true));  // already there: nothing changes
    EXPECT_EQ(sizeOf(*w), full);

    ASSERT_TRUE(w->setFullScreen(false));
    EXPECT_FALSE(w->fullScreen());
    EXPECT_EQ(sizeOf(*w), std::make_pair(640, 360));
    ASSERT_TRUE(w->setFullScreen(true));
    EXPECT_EQ(sizeOf(*w), full);
  }
}
