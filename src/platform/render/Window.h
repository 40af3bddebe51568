#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderContext.h"

namespace hq {

/// How to open a desktop window.
struct WindowOptions {
  /// Window title.
  std::string title = "Hopquill";
  int width = 1280;  ///< pixels
  int height = 720;  ///< pixels
  bool resizable = true;
  bool fullScreen = false;  ///< cover the desktop instead of a framed window
  bool vsync = true;        ///< ask the accelerated renderer to pace frames with the display
  bool accelerated = true;  ///< false goes straight to the software renderer
};

/// A window (or an off-screen surface) with its renderer. All drawing goes through context().
class Window {
 public:
  /// The SDL side, defined inside the module.
  struct Impl;
  /// Opens a desktop window: accelerated renderer with vsync first, software as a fallback. Null on failure.
  static std::unique_ptr<Window> create(const WindowOptions& options = {});
  /// A software-rendered picture of w × h pixels with no window: tests and screenshots.
  static std::unique_ptr<Window> createOffscreen(int w, int h);
  /// Frees the renderer, its textures and the window.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The drawing surface of this window.
  RenderContext& context();
  /// Shows what was drawn (no-op off screen).
  void present();
  /// Output size in pixels (the drawable size, which can exceed the window size on high-DPI screens).
  int width() const;
  int height() const;
  /// True for a window made by createOffscreen.
  bool offscreen() const;
  /// True when the renderer is hardware accelerated; whether it waits for vsync.
  bool accelerated() const;
  bool vsync() const;
  /// Whether the window covers the desktop (false off screen).
  bool fullScreen() const;
  /// Covers the desktop or goes back to a framed window; false when the system refused.
  bool setFullScreen(bool on);
  /// Starts or stops waiting for the display's refresh on present; false when the renderer cannot.
  bool setVsync(bool on);
  /// Refresh rate of the display the window is on, 0 when unknown (or off screen).
  int refreshRate() const;
  /// The name SDL gives the renderer ("software", "opengl", ...).
  std::string rendererName() const;
  /// SDL's id of the window (0 off screen), for matching window events.
  std::uint32_t windowId() const;
  void setTitle(const std::string& title);
  /// Sets the window icon.
  void setIcon(const Image& icon);
  /// Reads what has been drawn so far this frame (call before present for a desktop window).
  Image readPixels() const;
  /// readPixels() saved as a PNG file.
  bool screenshot(const std::string& path) const;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<RenderContext> context_;
};

}  // namespace hq
