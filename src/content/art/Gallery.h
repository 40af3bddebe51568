#pragma once
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace hq::art {

/// Lays out the palette, every sprite and animation frame (name under each, grouped by category) and every
/// background look on a dark checkered sheet.
Image renderGallery();
/// A small made-up stretch of level in one look (tiles, scenery, backgrounds, the player), to judge the art together.
Image previewScene(std::string_view look);
/// Renders the gallery and writes it as a PNG; on failure returns false and says why in *error (if given).
bool writeGallery(const std::string& pngPath, std::string* error);

}  // namespace hq::art
