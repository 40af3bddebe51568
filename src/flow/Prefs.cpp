/*
 * Owns the process's single key-value store. Callers reach it through store(), which creates an
 * in-memory one when none exists, and a flag hands out its notice once per opening.
 */
#include "flow/Prefs.h"

#include <memory>

namespace hq {
namespace {
std::unique_ptr<KeyValueStore>& slot() {
  static std::unique_ptr<KeyValueStore> s;
  return s;
}
bool gNoticeTaken = false;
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
  // Replaces the old store even when opening failed, so references obtained earlier from store()
  // must not be kept.
  slot() = std::move(s);
  gNoticeTaken = false;
  return ok;
}

void Prefs::resetToMemory() {
  slot().reset();
  store();
  gNoticeTaken = false;
}

bool Prefs::cannotSave() { return !store().notice().empty(); }

std::string Prefs::takeNotice() {
  if (gNoticeTaken) return {};
  gNoticeTaken = true;
  return store().notice();
}

}  // namespace hq
