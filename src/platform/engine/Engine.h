#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Window.h"

namespace hq {

class RenderSystem;

/// How the game runs: in a desktop window, or headless (no window, no sound, fixed 1/60 s frames).
struct EngineOptions {
  bool headless = false;
  WindowOptions window;
  std::uint64_t seed = 0;    ///< seeds hq::Random; headless runs are reproducible with the same seed
  bool sound = true;         ///< open the sound device (windowed only)
  bool fixedFrames = false;  ///< windowed: every frame advances exactly 1/60 s, as headless runs do (replays)
};

/// Owns the world and the devices, and runs the frame loop.
class Engine {
 public:
  static constexpr float kHeadlessFrame = 1.f / 60.f;

  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  bool headless() const { return options_.headless; }
  /// The desktop window, or null when headless (or when no window could be opened).
  Window* window() { return window_.get(); }
  RenderSystem* renderSystem() { return render_; }

  /// One frame of `dt` real seconds: input edges, device events (windowed), then the world's frame.
  void frame(float dt);
  /// Headless: runs `frames` frames of exactly 1/60 s, calling `beforeEach(frameIndex)` first.
  void runHeadless(int frames, const std::function<void(int)>& beforeEach = {});
  /// Windowed: runs until quit is requested or the window closes; returns the exit code.
  int run();
  /// Called once per frame in windowed mode after the frame (screenshots, automation).
  std::function<void(Engine&)> afterFrame;
  /// Called after F11 or Alt+Enter switched the window in or out of full screen, with the new state.
  std::function<void(bool)> fullScreenChanged;

 private:
  void pumpEvents();
  void toggleFullScreen();
  EngineOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  RenderSystem* render_ = nullptr;
  struct Devices;
  std::unique_ptr<Devices> devices_;
};

}  // namespace hq
