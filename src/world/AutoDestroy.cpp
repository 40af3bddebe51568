/*
 * Rearms a deadline on each enable, with isDestroy letting one return through per use.
 */
#include "world/AutoDestroy.h"

#include "platform/core/Time.h"
#include "world/ObjectPool.h"

namespace hq {

void AutoDestroy::onEnable() {
  _temp_del = Time::time() + DelTime;
  isDestroy = false;
}

void AutoDestroy::update() {
  if (isDestroy || Time::time() <= _temp_del) return;
  // Set first, so an onDisable raised inside Return exits early.
  isDestroy = true;
  ObjectPool::of(world()).Return(gameObject());
}

void AutoDestroy::onDisable() {
  if (isDestroy) return;
  isDestroy = true;
  ObjectPool::of(world()).Return(gameObject());
}

}  // namespace hq
