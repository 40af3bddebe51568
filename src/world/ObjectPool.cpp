/*
 * Lends out objects by template name and takes them back. Spawn pops the template's idle list from
 * the back until it meets a live object, and instantiates a new one when the list runs out; Return
 * files the object under its own templateName and switches it off.
 */
#include "world/ObjectPool.h"

#include <algorithm>
#include <memory>

#include "platform/physics/Rigidbody2D.h"

namespace hq {

ObjectPool& ObjectPool::of(World& w) {
  auto* p = w.system<ObjectPool>();
  if (!p) p = static_cast<ObjectPool*>(&w.addSystem(std::make_unique<ObjectPool>()));
  p->world_ = &w;
  return *p;
}

std::vector<Ref<GameObject>>& ObjectPool::idleOf(std::string_view templateName) {
  auto it = idle_.find(std::string(templateName));
  if (it == idle_.end()) it = idle_.emplace(std::string(templateName), std::vector<Ref<GameObject>>{}).first;
  return it->second;
}

GameObject* ObjectPool::Spawn(std::string_view templateName, Vec3 position, Quat rotation) {
  World* w = world_;
  if (!w) return nullptr;
  auto& idle = idleOf(templateName);
  while (!idle.empty()) {
    GameObject* o = idle.back().get();
    idle.pop_back();
    // A scene change or someone else may have destroyed it meanwhile.
    if (!o || o->isDestroyed()) continue;
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    // Clears any speed left from the previous use, before the object is switched on.
    if (auto* rb = o->getComponent<Rigidbody2D>()) rb->setVelocity({0, 0});
    o->setActive(true);
    ++reused_;
    return o;
  }
  GameObject* o = w->instantiate(templateName, position, rotation);
  // A failed instantiate returns null and is not counted.
  if (o) ++created_;
  return o;
}

void ObjectPool::Return(GameObject& o) {
  if (o.isDestroyed()) return;
  auto& idle = idleOf(o.templateName);
  // A second entry would let two Spawns hand out the same object.
  if (std::any_of(idle.begin(), idle.end(), [&](const Ref<GameObject>& r) { return r.get() == &o; })) return;
  o.world().tweens().stop(o);
  idle.emplace_back(&o);
  if (o.activeSelf()) o.setActive(false);
}

size_t ObjectPool::idleCount(std::string_view templateName) const {
  auto it = idle_.find(std::string(templateName));
  if (it == idle_.end()) return 0;
  // Destroyed objects stay listed until Spawn pops them, so the list's size could be too high.
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                           [](const Ref<GameObject>& r) { return r.get() && !r->isDestroyed(); }));
}

}  // namespace hq
