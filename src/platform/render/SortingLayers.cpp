/*
 * Holds one global list of layer names whose order decides what is drawn first, with a version
 * number that goes up on each replacement.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace hq {
namespace {

std::vector<std::string> defaults() { return {"Background", "Default", "Foreground", "UI"}; }
std::vector<std::string> gNames = defaults();
unsigned gVersion = 1;

}  // namespace

void SortingLayers::set(std::vector<std::string> names) {
  gNames = names.empty() ? defaults() : std::move(names);
  ++gVersion;
}

const std::vector<std::string>& SortingLayers::names() { return gNames; }

// Searches linearly, and the first of any duplicate names wins. With the default list, an unknown
// name gives 1, the place of "Default".
int SortingLayers::index(std::string_view name) {
  auto it = std::find(gNames.begin(), gNames.end(), name);
  if (it != gNames.end()) return static_cast<int>(it - gNames.begin());
  auto def = std::find(gNames.begin(), gNames.end(), "Default");
  return def != gNames.end() ? static_cast<int>(def - gNames.begin()) : 0;
}

unsigned SortingLayers::version() { return gVersion; }

}  // namespace hq
