#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hq {

/// An RGBA8 picture in memory, row 0 at the top; the currency of generated art.
struct Image {
  int width = 0;                   ///< pixels
  int height = 0;                  ///< pixels
  std::vector<std::uint8_t> rgba;  ///< width*height*4 bytes, non-premultiplied

  Image() = default;
  /// A picture of the given size filled with transparent black.
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

  /// Pointer to the 4 bytes of pixel (x, y); no bounds check.
  std::uint8_t* at(int x, int y) {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

/// Writes the picture as a PNG file; returns false (and leaves no partial file) on failure.
bool savePng(const Image& image, const std::string& path);
/// Encodes the picture as PNG bytes.
std::vector<std::uint8_t> encodePng(const Image& image);

}  // namespace hq
