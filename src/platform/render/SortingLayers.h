#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hq {

/// The ordered sorting-layer names shared by every drawable; earlier layers are drawn first.
class SortingLayers {
 public:
  /// Replaces the list (an empty list restores the default one).
  static void set(std::vector<std::string> names);
  /// The current list; by default {"Background", "Default", "Foreground", "UI"}.
  static const std::vector<std::string>& names();
  /// Position of a layer in the list; unknown names sort as "Default" (or 0 when that is missing).
  static int index(std::string_view name);
  /// Bumped whenever the list changes, so drawables can cache their index.
  static unsigned version();
};

}  // namespace hq
