#include "platform/render/Window.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/render/SdlInternal.h"

namespace hq {
namespace {

std::uint64_t nextSerial() {
  static std::uint64_t n = 0;
  return ++n;
}

void pixelArtHints() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0"); }

// Full screen is the window manager's to grant; with none (a bare X server) the window keeps its size while
// SDL reports the display's, and the picture is drawn for the display into the smaller window. Covering the
// display first makes the two agree with or without one. `windowed` keeps the geometry to go back to.
bool enterFullScreen(SDL_Window* w, SDL_Rect& windowed) {
  SDL_GetWindowPosition(w, &windowed.x, &windowed.y);
  SDL_GetWindowSize(w, &windowed.w, &windowed.h);
  SDL_Rect d{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &d) == 0) {
    SDL_SetWindowPosition(w, d.x, d.y);
    SDL_SetWindowSize(w, d.w, d.h);
  }
  return SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

bool leaveFullScreen(SDL_Window* w, const SDL_Rect& windowed) {
  if (SDL_SetWindowFullscreen(w, 0) != 0) return false;
  if (windowed.w > 0 && windowed.h > 0) {
    SDL_SetWindowSize(w, windowed.w, windowed.h);
    SDL_SetWindowPosition(w, windowed.x, windowed.y);
  }
  return true;
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // off-screen target
  SDL_Renderer* renderer = nullptr;
  bool accelerated = false;
  bool vsync = false;
  bool videoStarted = false;
  std::uint64_t serial = 0;
  std::string name;
  SDL_Rect windowed{};  // where the window was before full screen

  ~Impl() {
    sdl::forgetRenderer(serial);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  auto c = std::make_unique<RenderContext::Impl>();
  c->renderer = impl_->renderer;
  c->serial = impl_->serial;
  SDL_RendererInfo info{};
  c->software = SDL_GetRendererInfo(impl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  context_ = std::make_unique<RenderContext>(std::move(c));
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

Window::~Window() {
  context_.reset();  // its text textures belong to the renderer
  impl_.reset();
}

std::unique_ptr<Window> Window::create(const WindowOptions& o) {
  pixelArtHints();
  auto impl = std::make_unique<Impl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("Cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  impl->videoStarted = true;
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl->window =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!impl->window) {
    Log::error(std::string("Cannot open window: ") + SDL_GetError());
    return nullptr;
  }
  std::string why;
  if (o.accelerated) {
    impl->renderer =
        SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!impl->renderer) why = SDL_GetError();
  } else {
    why = "not requested";
    // Otherwise SDL opens a hidden OpenGL window to decide how to show a software frame, which loads the
    // whole GL driver (tens of megabytes, and time) for a run that asked not to use it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!impl->renderer) {
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
      Log::error(std::string("Cannot create a renderer: ") + SDL_GetError());
      return nullptr;
    }
  }
  // After the renderer: an OpenGL one may make the window anew, where SDL last had it.
  if (o.fullScreen && !enterFullScreen(impl->window, impl->windowed))
    Log::error(std::string("Cannot change full screen: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl->renderer, &info);
  impl->accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  impl->name = info.name ? info.name : "";
  impl->serial = nextSerial();
  if (impl->accelerated)
    Log::info("Renderer: accelerated (" + impl->name + (impl->vsync ? ", vsync)" : ", no vsync)"));
  else
    Log::info("Renderer: software (" + impl->name + ", accelerated renderer unavailable: " + why + ")");
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

std::unique_ptr<Window> Window::createOffscreen(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  pixelArtHints();
  auto impl = std::make_unique<Impl>();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!impl->surface) {
    Log::error(std::string("Cannot create an off-screen surface: ") + SDL_GetError());
    return nullptr;
  }
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) {
    Log::error(std::string("Cannot create a software renderer: ") + SDL_GetError());
    return nullptr;
  }
  impl->name = "software";
  impl->serial = nextSerial();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

RenderContext& Window::context() { return *context_; }

void Window::present() {
  if (impl_->window)
    SDL_RenderPresent(impl_->renderer);
  else
    SDL_RenderFlush(impl_->renderer);  // off screen: run the queued draws now, as a window's present would
}

int Window::width() const { return context_->width(); }
int Window::height() const { return context_->height(); }
bool Window::offscreen() const { return impl_->window == nullptr; }
bool Window::accelerated() const { return impl_->accelerated; }
bool Window::vsync() const { return impl_->vsync; }
bool Window::fullScreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}
bool Window::setFullScreen(bool on) {
  if (!impl_->window) return false;
  if (on == fullScreen()) return true;
  if (!(on ? enterFullScreen(impl_->window, impl_->windowed) : leaveFullScreen(impl_->window, impl_->windowed))) {
    Log::error(std::string("Cannot change full screen: ") + SDL_GetError());
    return false;
  }
  return true;
}
bool Window::setVsync(bool on) {
  if (!impl_->window || !impl_->renderer || !impl_->accelerated) return false;
  if (SDL_RenderSetVSync(impl_->renderer, on ? 1 : 0) != 0) {
    Log::warning(std::string("Cannot change vsync: ") + SDL_GetError());
    return false;
  }
  impl_->vsync = on;
  return true;
}
int Window::refreshRate() const {
  if (!impl_->window) return 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}
std::string Window::rendererName() const { return impl_->name; }
std::uint32_t Window::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

void Window::setTitle(const std::string& title) {
  if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Window::setIcon(const Image& icon) {
  if (!impl_->window || icon.width <= 0 || icon.height <= 0) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                      icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(impl_->window, s);
  SDL_FreeSurface(s);
}

Image Window::readPixels() const {
  Image img(width(), height());
  if (img.width <= 0 || img.height <= 0) return {};
  // A band at a time: the renderer reads into a copy of its own (flipped, converted) of what is asked for.
  constexpr int kBand = 64;
  for (int y = 0; y < img.height; y += kBand) {
    const SDL_Rect band{0, y, img.width, std::min(kBand, img.height - y)};
    if (SDL_RenderReadPixels(impl_->renderer, &band, SDL_PIXELFORMAT_RGBA32, img.at(0, y), img.width * 4) != 0) {
      Log::error(std::string("Cannot read pixels: ") + SDL_GetError());
      return {};
    }
  }
  return img;
}

bool Window::screenshot(const std::string& path) const {
  const Image img = readPixels();
  return img.width > 0 && savePng(img, path);
}

}  // namespace hq
