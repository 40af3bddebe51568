#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace hq {

/// Draws the world through the main camera into a window once per frame, then the overlays (UI), then presents.
class RenderSystem : public WorldSystem {
 public:
  /// Counts from the last drawn frame.
  struct FrameStats {
    int drawn = 0;      ///< renderers drawn
    int culled = 0;     ///< renderers skipped as outside the view
    int drawCalls = 0;  ///< calls made to the renderer backend
  };

  /// A system drawing into `window`, which must outlive it.
  explicit RenderSystem(Window& window);
  /// Adds a render system for this window to the world and returns it.
  static RenderSystem& install(World& world, Window& window);

  /// Draws the frame, saves a requested capture, presents.
  void render(World& world) override;
  /// Draws the frame into the window without presenting it.
  void drawFrame(World& world);

  /// Tells where each object is drawn (e.g. bodies between physics steps); empty uses the transforms.
  void setPositionProvider(std::function<Vec3(const GameObject&)> provider);
  /// Adds something drawn over the world each frame (lower order first); returns an id for removeOverlay.
  int addOverlay(std::function<void(RenderContext&)> draw, int order = 0);
  /// Stops drawing an overlay added by addOverlay.
  void removeOverlay(int id);
  /// Saves the next frame (before it is presented) as a PNG file.
  void captureNextFrame(std::string path);

  Color letterboxColor = Color::black();  ///< colour of the bars outside the camera's viewport
  bool presentEachFrame = true;           ///< false leaves presenting to the caller
  /// True draws and presents a frame only when it would differ from the one on screen (a dry pass
  /// compares the draw calls first), so a still screen costs almost nothing.
  bool skipUnchangedFrames = false;
  /// Makes the next frame draw even if unchanged (the window was uncovered or resized).
  void invalidate() { drawnValid_ = false; }
  /// Frames drawn and presented by render(), and frames it left out as unchanged.
  long long presentedFrames() const { return presented_; }
  long long skippedFrames() const { return skipped_; }

  /// The window drawn into.
  Window& window() const { return window_; }
  /// The camera viewport of the last frame, in output pixels.
  const Rect& viewport() const { return viewport_; }
  /// Counts from the last frame drawn.
  const FrameStats& lastFrame() const { return stats_; }

 private:
  struct Overlay {
    int id;
    int order;
    std::function<void(RenderContext&)> draw;
  };
  /// Draws the world's renderers (or only the scenery) through this state; returns how many.
  int drawQueue(World& world, DrawState& st, bool sceneryOnly);
  void drawMargins(World& world, const Camera& cam, const View& view);
  Window& window_;
  std::function<Vec3(const GameObject&)> positions_;
  std::vector<Overlay> overlays_;
  std::vector<Renderer*> queue_;
  int nextOverlay_ = 1;
  std::string capturePath_;
  Rect viewport_;
  FrameStats stats_;
  std::uint64_t drawnPrint_ = 0;
  bool drawnValid_ = false;
  long long presented_ = 0;
  long long skipped_ = 0;
};

}  // namespace hq
