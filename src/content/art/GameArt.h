#pragma once
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

// The generated art as sprites that templates and scenes ask for by name.
namespace hq::content {

/// Draws and packs the sprites every screen shows (the cast and the interface) ahead of the first frame; pure
/// work that may run on another thread. Nothing else needs it: every picture is drawn the first time a renderer
/// asks for it.
void prepareArt();
/// The packed atlas of every sprite, laid out from the recorded sizes in sheets (one look's tiles, one boss, one
/// loading picture, the icon, the rest of the interface, the cast); a sheet's pages are drawn when first needed.
const SpriteAtlas& atlas();
/// The pixels of one named sprite, drawn with its sheet alone (e.g. the window icon); empty when unknown.
Image spriteImage(std::string_view name);
/// The named sprite; an invalid sprite (which draws nothing) when there is none of that name.
Sprite sprite(std::string_view name);
/// The frames "prefix/0", "prefix/1", … in order.
std::vector<Sprite> frames(std::string_view prefix);
/// The tileset texture of a terrain look ("world1" … "clouds"); invalid for an unknown look.
TextureHandle tilesetTexture(std::string_view look);
/// A scrolling background layer ("background/<look>/<layer>") on a texture of its own; its look is drawn
/// when one of its layers is first shown.
Sprite background(std::string_view name);

}  // namespace hq::content
