#pragma once
#include "platform/services/HouseAds.h"
#include "platform/ui/UiGraphic.h"

namespace hq {

/// Draws the house network's banners and its full-screen panel; put it on a full-size element of a canvas
/// that draws above every other.
class HouseAdView : public UiGraphic {
 public:
  HouseAdView() { raycastTarget = false; }
  HouseAds* ads = nullptr;
  void drawUi(UiDrawState& st) override;

 private:
  int shownCreative_ = -1;  // the banner whose motion is running, -1 for none
  double shownAt_ = 0;
};

}  // namespace hq
