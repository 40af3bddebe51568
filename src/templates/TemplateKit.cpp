/*
 * The helpers create an object or add one configured component, returning a reference for further
 * tuning. FrameAnimation lends its frames to a SpriteRenderer instead of swapping sprites itself:
 * run() fills the renderer's flipbook fields, while hold() empties them and remembers the frame
 * for the next enable.
 */
#include "templates/TemplateKit.h"

#include "content/art/GameArt.h"
#include "platform/core/Time.h"

namespace hq::kit {

GameObject& object(World& w, std::string name, std::string_view tag, int layer, Transform* parent) {
  GameObject& o = w.createObject(std::move(name), parent);
  o.tag = std::string(tag);
  o.layer = layer;
  return o;
}

SpriteRenderer& sprite(GameObject& o, std::string_view spriteName, int order, std::string_view layer) {
  auto* r = o.addComponent<SpriteRenderer>(content::sprite(spriteName));
  r->orderInLayer = order;
  r->sortingLayer = std::string(layer);
  return *r;
}

BoxCollider2D& box(GameObject& o, Vec2 size, Vec2 offset, bool trigger) {
  auto* c = o.addComponent<BoxCollider2D>(size);
  c->setOffset(offset);
  c->setTrigger(trigger);
  return *c;
}

Rigidbody2D& body(GameObject& o, BodyType type, float gravityScale) {
  auto* b = o.addComponent<Rigidbody2D>();
  b->setBodyType(type);
  b->setGravityScale(gravityScale);
  // A body meant to turn, like the motor plank, must undo this.
  b->setFreezeRotation(true);
  return *b;
}

void FrameAnimation::start() {
  if (!target) target = Ref<SpriteRenderer>(getComponent<SpriteRenderer>());
  started_ = true;
  run(0);
}

void FrameAnimation::onEnable() {
  // Before start() the target may still be unset, so the first run is left to start().
  if (started_) run(heldFrame_);
}

void FrameAnimation::onDisable() { hold(); }

void FrameAnimation::onDestroy() { hold(); }

// Hands the frames to the renderer, timed so that `fromFrame` shows now.
void FrameAnimation::run(size_t fromFrame) {
  SpriteRenderer* r = target.get();
  if (!r || frames.size() < 2 || secondsPerFrame <= 0) return;
  r->flipbook = frames;
  r->flipSeconds = secondsPerFrame;
  // Resuming frame 3 at 0.1 s per frame puts the start 0.3 s back.
  r->flipStart = Time::time() - static_cast<double>(fromFrame) * secondsPerFrame;
}

// Takes the frames back, leaving the renderer on the one it shows now.
void FrameAnimation::hold() {
  SpriteRenderer* r = target.get();
  // An empty flipbook means nothing is running, so a second hold keeps heldFrame_.
  if (!r || r->flipbook.empty()) return;
  // The frame must be read before clear() empties the flipbook.
  heldFrame_ = r->turnFlipbook(Time::time());
  r->flipbook.clear();
}

FrameAnimation& animate(GameObject& o, SpriteRenderer& r, std::string_view prefix, float secondsPerFrame) {
  auto* a = o.addComponent<FrameAnimation>();
  a->frames = content::frames(prefix);
  a->secondsPerFrame = secondsPerFrame;
  a->target = Ref<SpriteRenderer>(&r);
  if (!a->frames.empty()) r.sprite = a->frames.front();
  return *a;
}

}  // namespace hq::kit
