// The house network's settings. Each is a word in the store; anything else falls back to the default.
#include <array>
#include <string>
#include <utility>
#include <variant>

#include "platform/app/Log.h"
#include "services/Ads.h"
#include "settings/Prefs.h"

namespace hq {
namespace {

// Looks up the stored word and returns the value paired with it. The first pair is the default, so
// the order of each table matters.
template <class T, size_t N>
T readWord(const char* key, const std::array<std::pair<const char*, T>, N>& words) {
  // Starting from the default word makes a missing key match without a warning.
  std::string value = words[0].first;
  if (auto stored = Prefs::store().get(key)) {
    const std::string* word = std::get_if<std::string>(&*stored);
    // Stands for a stored value that is not text; it matches no word in the tables below, so the
    // warning follows.
    value = word ? *word : "a number";
  }
  for (const auto& [word, v] : words)
    if (value == word) return v;
  // For a stored "full" under kFill the warning lists "fill, empty" and names "fill" as the value
  // used.
  std::string known;
  for (const auto& [word, v] : words) known += (known.empty() ? "" : ", ") + std::string(word);
  Log::warning(std::string(key) + ": '" + value + "' is not one of " + known + "; using " + words[0].first);
  return words[0].second;
}

constexpr std::array<std::pair<const char*, bool>, 2> kFill{{{"fill", true}, {"empty", false}}};
constexpr std::array<std::pair<const char*, AdOutcome>, 3> kOutcome{
    {{"finished", AdOutcome::Finished}, {"skipped", AdOutcome::Skipped}, {"failed", AdOutcome::Failed}}};
constexpr std::array<std::pair<const char*, bool>, 2> kConnection{{{"online", true}, {"offline", false}}};

}  // namespace

// The networks are read separately, so the primary can be empty while the fallback still fills.
HouseAdConfig readHouseAdConfig() {
  HouseAdConfig c;
  c.primary.fills = readWord("HouseAdsPrimary", kFill);
  c.primary.outcome = readWord("HouseAdsPrimaryVideo", kOutcome);
  c.fallback.fills = readWord("HouseAdsFallback", kFill);
  c.fallback.outcome = readWord("HouseAdsFallbackVideo", kOutcome);
  return c;
}

bool readAdsOnline() { return readWord("HouseAdsConnection", kConnection); }

}  // namespace hq
