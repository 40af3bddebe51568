/*
 * Launches a brick piece with the given look and motion, then removes it once it drops to the
 * floor limit.
 */
#include "world/DestroyBlockTile.h"

#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "registry/WorldFrame.h"

namespace hq {

void DestroyBlockTile::begin(Vec2 vel, float angVel, const Sprite& spr) {
  // A missing renderer or body skips just that part.
  if (auto* r = gameObject().getComponentInChildren<SpriteRenderer>()) r->sprite = spr;
  if (auto* rb = getComponent<Rigidbody2D>()) {
    rb->setVelocity(vel);
    rb->setAngularVelocity(angVel);
  }
}

void DestroyBlockTile::update() {
  if (transform().position().y <= WorldFrame::kFloorY) world().destroy(gameObject());
}

}  // namespace hq
