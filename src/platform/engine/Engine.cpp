#include "platform/engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/app/App.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/DrawPositions.h"
#include "platform/engine/FrameLimiter.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiSystem.h"

namespace hq {

struct Engine::Devices {
  std::unique_ptr<SdlInput> input;
  UiSystem* ui = nullptr;
  bool sdlVideo = false;
};

Engine::Engine(EngineOptions options) : options_(std::move(options)), devices_(std::make_unique<Devices>()) {
  Random::seed(options_.seed);
  Input::reset();
  App::clearQuit();
  if (!options_.headless) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) {
      devices_->sdlVideo = true;
      window_ = Window::create(options_.window);
    }
    if (!window_) Log::error(std::string("Could not open a window: ") + SDL_GetError());
    if (options_.sound) Audio::openDevice();
    devices_->input = std::make_unique<SdlInput>();
    if (window_) devices_->input->setWindowSize(window_->width(), window_->height());
  } else {
    Audio::set(std::make_unique<SilentAudio>());
  }
  world_ = std::make_unique<World>();
  PhysicsSystem& physics = PhysicsSystem::install(*world_);
  if (window_) {
    render_ = &RenderSystem::install(*world_, *window_);
    // Bodies move in 50 Hz steps; draw them between their last two states so motion stays smooth.
    (void)physics;
    DrawPositions::set([](const GameObject& o) {
      // The nearest body up the hierarchy moves the object between physics states; a camera's view
      // offset moves what hangs under it.
      Vec3 p = o.transform().position();
      bool bodyDone = false;
      for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (!bodyDone)
          if (const auto* rb = g.getComponent<Rigidbody2D>(); rb && rb->bodyType() != BodyType::Static) {
            const Vec2 cur = rb->position();
            const Vec2 drawn = rb->interpolatedPosition(Time::fixedAlpha());
            p += Vec3{drawn.x - cur.x, drawn.y - cur.y, 0};
            bodyDone = true;
          }
        if (&g != &o)
          if (const auto* cam = g.getComponent<Camera>()) p += Vec3{cam->viewOffset.x, cam->viewOffset.y, 0};
      }
      return p;
    });
    render_->setPositionProvider([](const GameObject& o) { return DrawPositions::of(o); });
  }
  // The accelerated renderer keeps pictures on the GPU; the software one scales from the pixels in memory.
  TextureStore::setDropUploadedPixels(window_ && window_->accelerated() && !window_->offscreen());
  if (render_) {
    devices_->ui = &UiSystem::install(*world_, *render_);
  } else {
    devices_->ui = &UiSystem::install(*world_);
    devices_->ui->setScreenSize(options_.window.width, options_.window.height);
  }
}

Engine::~Engine() {
  TextureStore::setDropUploadedPixels(false);
  DrawPositions::set({});
  world_.reset();
  devices_->input.reset();
  Audio::set(nullptr);
  window_.reset();
  if (devices_->sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void Engine::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        App::requestQuit();
        break;
      case SDL_KEYDOWN:
        // Full screen belongs to the window, wherever the game is: F11, or Alt+Enter as elsewhere.
        if (e.key.repeat == 0 &&
            (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
          toggleFullScreen();
          continue;
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) App::notifyBackground(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) App::notifyBackground(false);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_)
          devices_->input->setWindowSize(window_->width(), window_->height());
        // What was on screen may be gone: draw the next frame even if nothing in it changed.
        if (render_ && (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED))
          render_->invalidate();
        break;
      default:
        break;
    }
    devices_->input->handle(e);
  }
}

void Engine::toggleFullScreen() {
  if (!window_ || window_->offscreen()) return;
  if (window_->setFullScreen(!window_->fullScreen()) && fullScreenChanged) fullScreenChanged(window_->fullScreen());
}

void Engine::frame(float dt) {
  Input::beginFrame();
  if (devices_->input) pumpEvents();
  if (devices_->ui)
    for (const PointerInput& p : Input::takePointerEvents()) {
      const int id = p.id == 0 ? UiSystem::kMouse : p.id;
      const Vec2 px{p.x, p.y};
      switch (p.kind) {
        case PointerInput::Kind::Down:
          devices_->ui->pointerDown(id, px);
          break;
        case PointerInput::Kind::Move:
          devices_->ui->pointerMove(id, px);
          break;
        case PointerInput::Kind::Up:
          devices_->ui->pointerUp(id, px);
          break;
      }
    }
  world_->frame(dt);
  Audio::get().update(dt);
}

void Engine::runHeadless(int frames, const std::function<void(int)>& beforeEach) {
  for (int i = 0; i < frames; ++i) {
    Input::beginFrame();
    if (beforeEach) beforeEach(i);
    world_->frame(kHeadlessFrame);
    Audio::get().update(kHeadlessFrame);
  }
}

int Engine::run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // A still screen is left as it is rather than drawn again; frames are paced by the limiter either way,
  // since a vsync the driver reports is not always one it honours.
  if (render_) render_->skipUnchangedFrames = true;
  FrameLimiter limiter;
  while (!App::quitRequested()) {
    const auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // A stall (a dragged window, a debugger) must not become one giant step.
    dt = std::clamp(dt, 0.0f, 0.1f);
    if (options_.fixedFrames) dt = kHeadlessFrame;
    frame(dt);
    if (afterFrame) afterFrame(*this);
    App::reapLaunched();
    const int display = window_ && window_->vsync() ? window_->refreshRate() : 0;
    limiter.setRate(display > 0 ? display : App::targetFrameRate());
    limiter.wait();
  }
  return 0;
}

}  // namespace hq
