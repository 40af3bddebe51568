#pragma once
#include <string_view>

#include "content/art/Palette.h"
#include "platform/render/Image.h"

namespace hq::art {

/// Width of one glyph cell of the built-in 5×7 font, spacing included.
inline constexpr int kGlyphAdvance = 6;
/// Height of a glyph.
inline constexpr int kGlyphHeight = 7;

/// Draws text in the built-in 5×7 pixel font (letters shown upper-case); unknown characters draw a box.
void drawText(Image& img, int x, int y, std::string_view text, Color c, int scale = 1);
/// Pixel width of the text at scale 1.
int textWidth(std::string_view text);
/// True when the font has a glyph for the character.
bool hasGlyph(char ch);

}  // namespace hq::art
