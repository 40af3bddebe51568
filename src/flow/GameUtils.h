#pragma once
#include <string>
#include <vector>

#include "platform/app/Random.h"

namespace hq {

class UiText;
class UiImage;

/// Small animation helpers of the panels.
class GameUtils {
 public:
  /// Counts `text` from `start` to `end` over `duration` seconds, writing prefix + the whole value.
  /// Runs on the real clock, so it counts while play is frozen.
  static void ChangeText(UiText& text, float start, float end, float duration, const std::string& prefix);
  /// Animates an image's fill amount.
  static void ChangeImageFill(UiImage& image, float start, float end, float duration);
  /// In-place shuffle.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n >= 2; --n) {
      const size_t i = static_cast<size_t>(Random::rangeInt(0, static_cast<int>(n)));
      std::swap(list[i], list[n - 1]);
    }
  }
};

}  // namespace hq
