/*
 * Owns the process's single key-value store and swaps it whole when another is opened. Callers
 * reach it through store(), which creates an in-memory one if the slot is empty. A reference from
 * store() dangles after open() or resetToMemory(), so fetch it again rather than keep it.
 */
#include "settings/Prefs.h"

#include <charconv>
#include <memory>

#include "platform/app/Log.h"

namespace hq {
namespace {
std::unique_ptr<KeyValueStore>& slot() {
  static std::unique_ptr<KeyValueStore> s;
  return s;
}
bool gNoticeTaken = false;
// A bad stored value is quoted in the log up to this many characters.
constexpr size_t kQuotedValueChars = 40;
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
  // The new store takes the slot even when ok is false; the old one is destroyed here, after the
  // new one's open.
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

std::optional<int> Prefs::parseStoredInt(std::string_view text, std::string_view key) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that doesn't fit, so "12x" yields 12 with stop before
  // end and is refused, as are " 5" and "+5"; "-5" passes.
  if (ec == std::errc() && stop == end && !text.empty()) return value;
  Log::warning("Stored " + std::string(key) + " holds '" + std::string(text.substr(0, kQuotedValueChars)) +
               (ec == std::errc::result_out_of_range ? "', out of range" : "', not a whole number") +
               "; using the default");
  return std::nullopt;
}

}  // namespace hq
