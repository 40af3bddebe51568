#pragma once
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace hq {

/// The recipe of a burst.
struct ParticleSettings {
  float speedMin = 2.f, speedMax = 5.f;         ///< world units per second
  float angle = 90.f;                           ///< mean direction in degrees, counter-clockwise from +x
  float spread = 360.f;                         ///< full width of the cone of directions in degrees
  Vec2 gravity{0, -9.81f};                      ///< world units per second squared
  float lifetimeMin = 0.5f, lifetimeMax = 1.f;  ///< seconds
  float sizeStart = 0.25f, sizeEnd = 0.f;       ///< world units, over each particle's life
  Color colorStart = Color::white();
  Color colorEnd{1, 1, 1, 0};
  Sprite sprite;          ///< drawn per particle; invalid draws squares
  bool realtime = false;  ///< ignores the time scale
};

/// One live particle, in world space.
struct Particle {
  /// World units and world units per second.
  Vec2 position, velocity;
  /// Seconds lived and seconds it lives.
  float age = 0, lifetime = 1;
};

/// Emits particles and moves them itself every frame. Directions, speeds and lifetimes come from the game's
/// shared Random generator, so a seeded run repeats exactly.
class ParticleBurst : public Renderer {
 public:
  /// Recipe used by every emit.
  ParticleSettings settings;
  int emitOnStart = 0;           ///< particles emitted when the object starts
  bool destroyWhenDone = false;  ///< destroys the object once everything emitted has died

  /// Emits `count` particles at the object's position, or at `at`.
  void emit(int count);
  void emit(int count, Vec2 at);
  /// Advances every particle by dt seconds (update() does this each frame).
  void simulate(float dt);
  /// The live particles.
  const std::vector<Particle>& particles() const { return particles_; }
  /// How many particles are alive.
  size_t aliveCount() const { return particles_.size(); }
  /// Size and colour of a particle at its age.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  /// Emits emitOnStart particles.
  void start() override;
  /// Moves the particles by the frame time and cleans up when done.
  void update() override;
  /// Box around the live particles.
  Rect boundsAt(Vec3 position) const override;
  /// Draws each particle as its sprite or a square.
  void draw(DrawState& state) override;

 private:
  std::vector<Particle> particles_;
  bool emitted_ = false;
};

}  // namespace hq
