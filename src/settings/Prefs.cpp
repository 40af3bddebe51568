#include "settings/Prefs.h"

#include <memory>

namespace hq {
namespace {
std::unique_ptr<KeyValueStore>& slot() {
  static std::unique_ptr<KeyValueStore> s;
  return s;
}
}  // namespace

KeyValueStore& Prefs::store() {
  auto& s = slot();
  if (!s) {
    s = std::make_unique<KeyValueStore>();
    s->open(":memory:");
  }
  return *s;
}

bool Prefs::open(const std::string& path) {
  auto s = std::make_unique<KeyValueStore>();
  const bool ok = s->open(path);
  slot() = std::move(s);
  return ok;
}

void Prefs::resetToMemory() {
  slot().reset();
  store();
}

}  // namespace hq
