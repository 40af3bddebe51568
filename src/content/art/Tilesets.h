#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/art/SpriteSheet.h"
#include "platform/render/Image.h"

namespace hq::art {

/// The tileset picture of a look ("world1" … "clouds"): its 64 tiles of 32×32 in rows of 8, in TileIds order.
/// An unknown look gives an empty image.
Image tilesetImage(std::string_view look);
/// The same picture made from the tiles of that look in a given table (e.g. the look drawn alone).
Image tilesetImage(std::string_view look, const std::vector<SpriteDef>& sprites);
/// The Tiled tileset XML (.tsx) for a look, naming "tiles_<look>.png" as its image.
std::string tilesetXml(std::string_view look);
/// Writes tiles_<look>.png and tiles_<look>.tsx for every look into mapsDir (created if missing).
bool exportTilesets(const std::string& mapsDir, std::string* error);

}  // namespace hq::art
