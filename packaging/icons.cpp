// Writes the application icon in the hicolor theme's sizes, drawn by the game's own art code:
//   hq-icons DIR  →  DIR/<n>x<n>/apps/com.brastow.hopquill.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/art/SpriteSheet.h"
#include "platform/render/Image.h"

namespace {

// Turns two drawings of the icon into one PNG for each entry of kSizes. main chooses the drawing
// for a size, sends it through resample unless its width already matches, and saves the result in
// that size's folder. A missing drawing or a failed write ends the run with 1, leaving the files
// written so far; a wrong argument count gives 2.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Area-weighted resampling with alpha-weighted colour, so small sizes keep the outline's weight
// instead of dropping every other pixel.
hq::Image resample(const hq::Image& src, int size) {
  hq::Image out(size, size);
  const double sx = static_cast<double>(src.width) / size;
  const double sy = static_cast<double>(src.height) / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double acc[4] = {0, 0, 0, 0};
      double area = 0;
      for (int py = static_cast<int>(y * sy); py < src.height && py < (y + 1) * sy; ++py)
        for (int px = static_cast<int>(x * sx); px < src.width && px < (x + 1) * sx; ++px) {
          // wx and wy are the parts of this source pixel inside the output pixel. Going from 64 to
          // 24, output pixel 1 spans 2.667 to 5.333, so source pixels 2 to 5 weigh 0.333, 1, 1 and
          // 0.333.
          const double wx = std::min<double>(px + 1, (x + 1) * sx) - std::max<double>(px, x * sx);
          const double wy = std::min<double>(py + 1, (y + 1) * sy) - std::max<double>(py, y * sy);
          const double w = wx * wy;
          const std::uint8_t* p = src.at(px, py);
          const double a = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) acc[c] += p[c] * a * w;
          acc[3] += a * w;
          area += w;
        }
      std::uint8_t* q = out.at(x, y);
      // Dividing by the summed alpha undoes the weighting above. A fully transparent pixel would
      // divide by zero, so its colour is left as it was. Adding 0.5 rounds to nearest.
      if (acc[3] > 0)
        for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(acc[c] / acc[3] + 0.5);
      q[3] = static_cast<std::uint8_t>(area > 0 ? acc[3] / area * 255 + 0.5 : 0);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hq-icons DIR\n");
    return 2;
  }
  const hq::art::SpriteDef* big = hq::art::findSprite("ui/icon/256");
  const hq::art::SpriteDef* small = hq::art::findSprite("ui/icon/64");
  if (!big || !small) {
    std::fprintf(stderr, "hq-icons: the art has no application icon\n");
    return 1;
  }
  for (int size : kSizes) {
    // With drawings 64 and 256 wide, 16 to 48 shrink from the small one, 128 shrinks from the big
    // one, and 64 and 256 are saved unscaled.
    const hq::Image& from = size <= small->image.width ? small->image : big->image;
    const std::string s = std::to_string(size);
    const auto dir = std::filesystem::path(argv[1]) / (s + "x" + s) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto file = dir / "com.brastow.hopquill.png";
    const hq::Image img = from.width == size ? from : resample(from, size);
    if (!hq::savePng(img, file.string())) {
      std::fprintf(stderr, "hq-icons: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
