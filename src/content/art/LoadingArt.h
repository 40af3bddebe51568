#pragma once
#include <vector>

// The loading pictures (640×360, drawn at twice that size on the 1280×720 canvas) leave a clear place for the
// game's "LOADING..." line: the world's locals strolling along the front keep out of it.
namespace hq::art {

/// A rectangle of picture pixels, x0/y0 inclusive, x1/y1 exclusive, y down.
struct PixelBox {
  int x0, y0, x1, y1;
  bool overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

inline constexpr int kLoadingPictureWidth = 640;
inline constexpr int kLoadingPictureHeight = 360;
/// Where the loading line is written, centred in this box.
inline constexpr PixelBox kLoadingTextBox{200, 300, 440, 360};

/// Where the strolling locals of world 1–4 stand in its loading picture.
std::vector<PixelBox> loadingCameoBoxes(int world);

}  // namespace hq::art
