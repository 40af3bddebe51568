/*
 * Keeps one process-wide list of named panels and answers lookups by walking it. Each access goes
 * through a helper that first drops entries whose object is gone, so the loops can dereference a
 * panel without a null check.
 */
#include "flow/MenuPanels.h"

#include <algorithm>
#include <utility>

namespace hq {
namespace {

struct Entry {
  std::string name;
  Ref<GameObject> panel;
};

std::vector<Entry>& entries() {
  static std::vector<Entry> list;
  // Panels of an unloaded scene read as null: drop them so the list never grows across scenes.
  std::erase_if(list, [](const Entry& e) { return !e.panel; });
  return list;
}

}  // namespace

void MenuPanels::add(const std::string& name, GameObject& panel) {
  auto& list = entries();
  // Removing by address first turns a second add into a rename, which also moves the panel to the
  // end of the order.
  std::erase_if(list, [&](const Entry& e) { return e.panel.get() == &panel; });
  list.push_back({name, Ref<GameObject>(&panel)});
}

std::vector<std::string> MenuPanels::open() {
  std::vector<std::string> out;
  for (const Entry& e : entries())
    if (e.panel->activeInHierarchy() && std::find(out.begin(), out.end(), e.name) == out.end()) out.push_back(e.name);
  return out;
}

bool MenuPanels::isOpen(const std::string& name) {
  const GameObject* p = find(name);
  return p && p->activeInHierarchy();
}

GameObject* MenuPanels::find(const std::string& name) {
  // If two panels share a name, the earliest added wins even while hidden, so isOpen can be false
  // for a name that open() lists.
  for (const Entry& e : entries())
    if (e.name == name) return e.panel.get();
  return nullptr;
}

}  // namespace hq
