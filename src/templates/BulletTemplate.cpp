#include "content/art/GameArt.h"
#include "platform/render/ParticleBurst.h"
#include "player/BulletController.h"
#include "registry/Tags.h"
#include "templates/TemplateKit.h"
#include "templates/Templates.h"

namespace hq {
namespace {

// Five times the world's gravity: each hop of 8 units a second rises about two thirds of a tile, so a
// fireball at the top of its hop still meets the shortest walker, then drops fast with the extra fall
// speed. The box is the picture's size.
constexpr float kGravityScale = 5.f;
constexpr Vec2 kBoxSize{0.5f, 0.5f};

GameObject* makeBullet(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "Bullet", Tags::Bullet, kit::kLayerBullet);
  Rigidbody2D& rb = kit::body(o, BodyType::Dynamic, kGravityScale);
  rb.setMass(0.05f);
  BoxCollider2D& c = kit::box(o, kBoxSize, {0, 0});
  // No friction: only a real obstacle may take speed away, which is what bursts it.
  c.setFriction(0);
  SpriteRenderer& r = kit::sprite(o, "bullet/fire/0", kit::kOrderPlayer - 1);
  kit::animate(o, r, "bullet/fire", 0.05f);

  GameObject& burst = kit::object(w, "Burst", "", kit::kLayerBullet, &o.transform());
  SpriteRenderer& flash = kit::sprite(burst, "bullet/burst/0", kit::kOrderPlayer + 1);
  flash.color = Color{1, 1, 1, 0};
  auto* sparks = burst.addComponent<ParticleBurst>();
  sparks->orderInLayer = kit::kOrderPlayer + 1;
  ParticleSettings& s = sparks->settings;
  s.speedMin = 3.f;
  s.speedMax = 7.f;
  s.gravity = {0, -20.f};
  s.lifetimeMin = 0.2f;
  s.lifetimeMax = 0.35f;
  s.sizeStart = 0.3f;
  s.sizeEnd = 0.05f;
  s.colorStart = Color::hex(0xffd54a);
  s.colorEnd = Color{0.9f, 0.3f, 0.1f, 0.f};
  s.sprite = content::sprite("bullet/fire/1");

  auto* bc = o.addComponent<BulletController>();
  bc->burstFrames = content::frames("bullet/burst");
  bc->burstRenderer = Ref<SpriteRenderer>(&flash);
  return &o;
}

}  // namespace

void registerBulletTemplates() { World::registerTemplate("bullet", makeBullet); }

}  // namespace hq
