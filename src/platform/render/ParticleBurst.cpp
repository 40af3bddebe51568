/*
 * Spawns short-lived particles, moves them with the frame time and draws them as tinted sprites or
 * squares. emit appends to particles_; update ages, moves and removes them through simulate, then
 * may destroy the owning object. boundsAt and draw read the same vector, so culling and drawing
 * follow the last simulated step. Size and colour are not stored but worked out from age over
 * lifetime.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace hq {
namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ParticleBurst::emit(int count) { emit(count, transform().position().xy()); }

void ParticleBurst::emit(int count, Vec2 at) {
  const ParticleSettings& s = settings;
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float deg = s.angle + Random::range(-s.spread / 2, s.spread / 2);
    const float speed = Random::range(s.speedMin, s.speedMax);
    // sizeOf and colorOf divide by the lifetime, so it is kept above zero even when the settings
    // allow 0.
    p.lifetime = std::max(1e-3f, Random::range(s.lifetimeMin, s.lifetimeMax));
    p.position = at;
    p.velocity = Vec2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)} * speed;
    particles_.push_back(p);
  }
  // Lets update tell a burst that has died out from one that has not emitted yet; emitting 0
  // particles leaves the object alive.
  if (count > 0) emitted_ = true;
}

void ParticleBurst::simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position: from rest, gravity -9.81 and dt 0.1 give -0.981, so the
    // first step already falls 0.0981.
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleBurst::sizeOf(const Particle& p) const {
  return lerp(settings.sizeStart, settings.sizeEnd, clamp01(p.age / p.lifetime));
}

Color ParticleBurst::colorOf(const Particle& p) const {
  return mul(Color::lerp(settings.colorStart, settings.colorEnd, clamp01(p.age / p.lifetime)), color);
}

void ParticleBurst::start() {
  if (emitOnStart > 0) emit(emitOnStart);
}

void ParticleBurst::update() {
  simulate(settings.realtime ? Time::unscaledDeltaTime() : Time::deltaTime());
  if (destroyWhenDone && emitted_ && particles_.empty()) world().destroy(gameObject());
}

Rect ParticleBurst::boundsAt(Vec3 position) const {
  if (particles_.empty()) return {position.x, position.y, 0, 0};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Particle& p : particles_) {
    x0 = std::min(x0, p.position.x);
    x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y);
    y1 = std::max(y1, p.position.y);
  }
  float r = std::max(settings.sizeStart, settings.sizeEnd) / 2;
  if (settings.sprite.valid()) {
    const Vec2 ws = settings.sprite.worldSize();
    // draw makes a particle size high and size times aspect wide. A 2x1 sprite of size 0.25 is 0.5
    // wide, and r becomes 0.125 * 2 = 0.25, just half of that.
    r *= std::max(ws.x, ws.y) / std::max(1e-6f, std::min(ws.x, ws.y));
  }
  return {x0 - r, y0 - r, x1 - x0 + 2 * r, y1 - y0 + 2 * r};
}

void ParticleBurst::draw(DrawState& st) {
  const bool sprite = settings.sprite.valid();
  const Vec2 ws = sprite ? settings.sprite.worldSize() : Vec2{1, 1};
  const float aspect = ws.y > 0 ? ws.x / ws.y : 1.f;
  for (const Particle& p : particles_) {
    const Color c = colorOf(p);
    const float size = sizeOf(p);
    if (c.a <= 0 || size <= 0) continue;
    const Vec2 centre = st.view.worldToPixel(p.position);
    const float h = size * st.view.scaleY(), w = size * aspect * st.view.scaleX();
    // At least one pixel each way, so a shrinking particle stays visible until its size or alpha
    // reaches zero.
    const Rect dst{std::round(centre.x - w / 2), std::round(centre.y - h / 2), std::max(1.f, std::round(w)),
                   std::max(1.f, std::round(h))};
    if (sprite)
      st.ctx.drawSprite(settings.sprite, dst, c);
    else
      st.ctx.fillRect(dst, c);
  }
}

}  // namespace hq
