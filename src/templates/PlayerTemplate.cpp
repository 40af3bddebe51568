#include "content/art/GameArt.h"
#include "content/sound/SoundBank.h"
#include "player/PlayerController.h"
#include "player/PlayerFeetController.h"
#include "player/PlayerTriggerController.h"
#include "registry/Tags.h"
#include "templates/TemplateKit.h"
#include "templates/Templates.h"

namespace hq {
namespace {

FrameSets frameSets(std::string_view anim) {
  FrameSets sets(2);
  sets[0].array = content::frames("player/normal/" + std::string(anim));
  sets[1].array = content::frames("player/fire/" + std::string(anim));
  // Every colour set must be as long as set 0.
  if (sets[1].array.size() != sets[0].array.size()) sets[1] = sets[0];
  return sets;
}

// The player stands with its origin at its feet: about one unit wide and two tall. Gravity scale 5
// with the movement rules' drag of 3 gives a tapped jump of about 3 units and a held one of about 8.
constexpr float kGravityScale = 5.f;
constexpr Vec2 kBodySize{0.8f, 1.8f};

GameObject* makePlayer(World& w, Vec3, Quat) {
  GameObject& p = kit::object(w, "Player", Tags::Player, kit::kLayerPlayer);
  Rigidbody2D& rb = kit::body(p, BodyType::Dynamic, kGravityScale);
  rb.setMass(1);
  BoxCollider2D& c = kit::box(p, kBodySize, {0, kBodySize.y / 2});
  c.setFriction(0);

  GameObject& spriteObj = kit::object(w, "Sprite", "", kit::kLayerPlayer, &p.transform());
  SpriteRenderer& r = kit::sprite(spriteObj, "player/normal/idle/0", kit::kOrderPlayer);
  (void)r;

  GameObject& feet = kit::object(w, "Feet", Tags::PlayerFeet, kit::kLayerPlayer, &p.transform());
  kit::box(feet, {kBodySize.x * 0.85f, 0.2f}, {0, 0}, true);

  GameObject& head = kit::object(w, "Head", Tags::PlayerHead, kit::kLayerPlayer, &p.transform());
  kit::box(head, {kBodySize.x * 0.6f, 0.2f}, {0, kBodySize.y}, true);

  // The body trigger: the player's own box again, as a trigger that sees pickups, enemies and markers.
  GameObject& bodyTrigger = kit::object(w, "BodyTrigger", "", kit::kLayerPlayer, &p.transform());
  kit::box(bodyTrigger, kBodySize, {0, kBodySize.y / 2}, true);

  auto* pc = p.addComponent<PlayerController>();
  pc->idleFrames = frameSets("idle");
  pc->walkFrames = frameSets("walk");
  pc->jumpFrames = frameSets("jump");
  pc->squatFrames = frameSets("squat");
  pc->shotFrames = frameSets("shot");
  pc->dieFrames = frameSets("die");
  pc->swimFrames = frameSets("swim");
  pc->spriteObject = Ref<GameObject>(&spriteObj);
  pc->DiamondClip = LazyClip([] { return content::lazySound("diamond"); });

  auto* fc = feet.addComponent<PlayerFeetController>();
  fc->parent = Ref<GameObject>(&p);
  auto* tc = bodyTrigger.addComponent<PlayerTriggerController>();
  tc->parent = Ref<GameObject>(&p);
  return &p;
}

// The invisible left wall: its right face stands at its x.
GameObject* makeCameraCollider(World& w, Vec3, Quat) {
  GameObject& o = kit::object(w, "LeftWall", "", kit::kLayerWall);
  kit::box(o, {1, 60}, {-0.5f, 0});
  return &o;
}

}  // namespace

void registerPlayerTemplates() {
  World::registerTemplate("player", makePlayer);
  World::registerTemplate("camera collider", makeCameraCollider);
  // "bubble", the swim stroke's air, is one of the world's small behaviours (WorldTemplates.cpp).
}

}  // namespace hq
